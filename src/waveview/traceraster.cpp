#include "traceraster.h"

#include <QPaintEngine>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// Runs kept before the stamps start afresh (about 6 MB).
constexpr size_t kMaxRuns = size_t(1) << 20;

bool WholePixelTranslation(const QTransform& t)
{
    return t.type() <= QTransform::TxTranslate && t.dx() == std::floor(t.dx())
        && t.dy() == std::floor(t.dy());
}

} // namespace

bool TraceRaster::Begin(QPainter* painter, const QPen& pen, const QSize& size)
{
    // Whatever was added and never flushed is dropped.
    Clear();
    m_direct = false;
    if (size.isEmpty() || size.width() > 32767 || size.height() > 32767)
        return false;
    if (pen.style() != Qt::SolidLine || pen.brush().style() != Qt::SolidPattern
        || pen.color().alpha() != 255 || (pen.widthF() != 0.0 && pen.widthF() != 1.0))
        return false;
    const QPaintEngine* engine = painter->paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster)
        return false;
    if (painter->testRenderHint(QPainter::Antialiasing)
        || painter->compositionMode() != QPainter::CompositionMode_SourceOver
        || painter->opacity() != 1.0 || !WholePixelTranslation(painter->deviceTransform()))
        return false;

    // Stamps belong to the pen's width and caps and the painter's hints.
    m_set = nullptr;
    for (StampSet& set : m_sets) {
        if (set.width == pen.widthF() && set.cap == pen.capStyle()
            && set.hints == painter->renderHints())
            m_set = &set;
    }
    if (!m_set) {
        if (int(m_sets.size()) >= kMaxSets)
            m_sets.erase(m_sets.begin());
        StampSet set;
        set.width = pen.widthF();
        set.cap = pen.capStyle();
        set.hints = painter->renderHints();
        set.pen = pen;
        set.pen.setColor(Qt::white);
        m_sets.push_back(std::move(set));
        m_set = &m_sets.back();
    }
    if (m_set->runs.size() > kMaxRuns) {
        // Start afresh rather than grow without bound.
        m_set->rows.clear();
        m_set->runs.clear();
        m_set->count = 0;
    }
    m_block = nullptr;
    m_painter = painter;
    m_width = size.width();
    m_height = size.height();
    m_colour = pen.color().rgba();
    m_direct = m_writeThrough && AimAtDevice(painter);
    if (m_direct)
        return true;
    m_clipLeft = 0;
    m_clipRight = m_width - 1;
    m_clipTop = 0;
    m_clipBottom = m_height - 1;
    m_shiftX = 0;
    m_shiftY = 0;
    m_rows = m_layer.isNull() ? 0 : m_layer.height();
    m_bits = m_layer.isNull() ? nullptr : reinterpret_cast<QRgb*>(m_layer.bits());
    m_stride = m_layer.bytesPerLine() / qsizetype(sizeof(QRgb));
    // A narrower pane keeps the layer (and its pages); a wider one or a
    // shorter one than the window needs a new one, made on the first write.
    if (m_layer.width() < m_width || m_rows > m_height) {
        m_layer = QImage();
        m_bits = nullptr;
        m_rows = 0;
    }
    m_windowTop = 0;
    return true;
}

bool TraceRaster::AimAtDevice(QPainter* painter)
{
    QPaintEngine* engine = painter->paintEngine();
    QPaintDevice* device = engine ? engine->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image || painter->hasClipping())
        return false;
    QImage* image = static_cast<QImage*>(device);
    const QImage::Format format = image->format();
    if (format != QImage::Format_ARGB32_Premultiplied && format != QImage::Format_ARGB32
        && format != QImage::Format_RGB32)
        return false;
    // Begin has checked the transform is a whole-pixel translation.
    const QTransform t = painter->deviceTransform();
    const QPoint shift(int(t.dx()), int(t.dy()));
    QRect area = QRect(shift, QSize(m_width, m_height)) & image->rect();
    const QRegion clip = engine->systemClip();
    if (!clip.isEmpty()) {
        if (clip.rectCount() != 1)
            return false;
        area &= clip.boundingRect();
    }
    if (area.isEmpty())
        return false;
    area.translate(-shift);
    m_clipLeft = area.left();
    m_clipRight = area.right();
    m_clipTop = area.top();
    m_clipBottom = area.bottom();
    // The painter writes into the image's own pixels even while the image
    // is shared, so these are written the same way, without detaching.
    m_stride = image->bytesPerLine() / qsizetype(sizeof(QRgb));
    m_bits = reinterpret_cast<QRgb*>(const_cast<uchar*>(image->constBits()));
    // One window over the whole pane, which never moves.
    m_windowTop = 0;
    m_rows = m_height;
    m_shiftX = shift.x();
    m_shiftY = shift.y();
    return true;
}

bool TraceRaster::Relocate(int x, int top, int bottom)
{
    const int runRows = bottom - top + 1;
    if (runRows > m_rows && runRows >= kDirectRows) {
        // Exactly the pixels of the run: an opaque fill of whole pixels.
        m_painter->fillRect(QRect(x, top, 1, runRows), QColor::fromRgba(m_colour));
        return false;
    }
    // The window is to hold what this trace has written so far as well, so
    // that a trace moving back and forth does not move it every time.
    int from = top;
    int to = bottom;
    if (m_right >= m_left) {
        from = std::min(from, m_top);
        to = std::max(to, m_bottom);
        Flush(m_painter);
    }
    const int need = to - from + 1;
    if (need > m_rows) {
        // Room to grow by half again, so a trace that widens step by step
        // moves the window a few times only.
        const int rows = std::min(m_height, std::max({need + need / 2, 32, m_rows + m_rows / 2}));
        m_layer = QImage(std::max(m_width, m_layer.width()), rows,
                         QImage::Format_ARGB32_Premultiplied);
        if (m_layer.isNull()) {
            m_rows = 0;
            m_bits = nullptr;
            m_painter->fillRect(QRect(x, top, 1, runRows), QColor::fromRgba(m_colour));
            return false;
        }
        m_layer.fill(0);
        m_rows = rows;
        m_bits = reinterpret_cast<QRgb*>(m_layer.bits());
        m_stride = m_layer.bytesPerLine() / qsizetype(sizeof(QRgb));
    }
    // Centred on what it must hold, inside the pane.
    const int centre = (from + to) / 2;
    m_windowTop = std::max(0, std::min(centre - m_rows / 2, m_height - m_rows));
    if (to >= m_windowTop + m_rows)
        m_windowTop = to - m_rows + 1;
    m_windowTop = std::min(m_windowTop, from);
    return true;
}

TraceRaster::Slot* TraceRaster::BlockOf(int key)
{
    StampSet& set = *m_set;
    if (set.rows.empty())
        set.rows.resize(2 * kMaxDx + 1);
    std::unique_ptr<SlotBlocks>& row = set.rows[size_t(key / kBlocksPerRow)];
    if (!row)
        row = std::make_unique<SlotBlocks>();
    std::unique_ptr<Slot[]>& block = (*row)[size_t(key % kBlocksPerRow)];
    if (!block)
        block.reset(new Slot[kBlockSlots]);
    m_blockKey = key;
    m_block = block.get();
    return m_block;
}

void TraceRaster::Learn(int dx, int dy, Slot& slot)
{
    // A vertical line covers one column, every row between its ends and
    // what its caps add at each end, whatever its length. A long one (the
    // cursors' full-height lines) is learned from a short one of the same
    // direction, so its scratch image need not be as tall as the pane.
    constexpr int kShortRows = 8;
    if (dx == 0 && std::abs(dy) > kShortRows) {
        const int shortDy = dy < 0 ? -kShortRows : kShortRows;
        Slot& shortSlot = SlotOf(0, shortDy);
        if (shortSlot.first < 0)
            Learn(0, shortDy, shortSlot);
        std::vector<Run>& runs = m_set->runs;
        if (shortSlot.count == 1 && runs[size_t(shortSlot.first)].dx == 0) {
            const Run r = runs[size_t(shortSlot.first)];
            // The rows the cap adds above the upper end and below the
            // lower one stay as they are.
            const int above = std::min(0, shortDy) - r.top;
            const int below = r.bottom - std::max(0, shortDy);
            slot.first = int(runs.size());
            runs.push_back(Run{0, qint16(std::min(0, dy) - above), qint16(std::max(0, dy) + below)});
            slot.count = 1;
            ++m_set->count;
            return;
        }
    }
    // The line drawn by the painter away from the scratch image's edges, so
    // nothing of it is clipped.
    constexpr int kMargin = 3;
    const int w = std::abs(dx) + 2 * kMargin + 1;
    const int h = std::abs(dy) + 2 * kMargin + 1;
    if (m_scratch.width() < w || m_scratch.height() < h)
        m_scratch = QImage(std::max(w, m_scratch.width()), std::max(h, m_scratch.height()),
                           QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < h; ++y)
        std::memset(m_scratch.scanLine(y), 0, size_t(w) * sizeof(QRgb));
    const QPoint origin(kMargin + (dx < 0 ? -dx : 0), kMargin + (dy < 0 ? -dy : 0));
    {
        QPainter painter(&m_scratch);
        painter.setRenderHints(m_set->hints);
        painter.setPen(m_set->pen);
        const QLine line(origin, origin + QPoint(dx, dy));
        painter.drawLines(&line, 1);
    }
    std::vector<Run>& runs = m_set->runs;
    slot.first = int(runs.size());
    for (int x = 0; x < w; ++x) {
        int y = 0;
        while (y < h) {
            if (qAlpha(reinterpret_cast<const QRgb*>(m_scratch.constScanLine(y))[x]) == 0) {
                ++y;
                continue;
            }
            const int top = y;
            while (y < h
                   && qAlpha(reinterpret_cast<const QRgb*>(m_scratch.constScanLine(y))[x]) != 0)
                ++y;
            runs.push_back(Run{qint16(x - origin.x()), qint16(top - origin.y()),
                                 qint16(y - 1 - origin.y())});
        }
    }
    slot.count = int(runs.size()) - slot.first;
    ++m_set->count;
}

void TraceRaster::Flush(QPainter* painter)
{
    if (m_right < m_left)
        return;
    if (m_direct) {
        m_left = 0;
        m_right = -1;
        return;
    }
    const QRect written(QPoint(m_left, m_top), QPoint(m_right, m_bottom));
    painter->drawImage(written.topLeft(), m_layer, written.translated(0, -m_windowTop));
    Clear();
}

void TraceRaster::Clear()
{
    if (m_right >= m_left && !m_direct) {
        const size_t bytes = size_t(m_right - m_left + 1) * sizeof(QRgb);
        for (int y = m_top; y <= m_bottom; ++y)
            std::memset(m_bits + qsizetype(y - m_windowTop) * m_stride + m_left, 0, bytes);
    }
    m_left = 0;
    m_right = -1;
}
