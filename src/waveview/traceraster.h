#ifndef TRACERASTER_H
#define TRACERASTER_H

#include <QColor>
#include <QImage>
#include <QLine>
#include <QPainter>
#include <QPen>
#include <QRect>
#include <QSize>
#include <QVector>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

// Draws the lines of one trace on screen without the painter's line
// rasteriser, which costs about a tenth of a microsecond per pixel.
//
// The pixels of a cosmetic line with integer ends depend only on the
// difference of its ends (dx, dy) as long as the line lies inside the device,
// so each difference is drawn once by the painter into a scratch image and
// the pixels it covered are kept as a stamp of vertical runs. A trace's lines
// and column runs are then written into a transparent layer the size of the
// pane, which is drawn with one image blend. The pen is opaque and solid, so
// overlapping lines give the same pixels in any order and the result is the
// painter's own, pixel for pixel.
//
// The layer is not the size of the pane: it is a window of rows the width of
// the pane that follows the trace being drawn, as tall as the tallest trace
// met so far. Fresh memory is costly to touch the first time, and a pane of
// many bands draws traces a band tall, so the first paint touches a band's
// worth of rows instead of the whole pane. Writes that fall outside the
// window draw what is written, move the window and go on; a run taller than
// the window and than kDirectRows is filled by the painter directly (the
// cursors' full-height lines).
//
// With write-through on, a painter on an image of 32-bit pixels whose only
// clip is one rectangle (or none) gets the pen's colour written straight
// into its image, cut to that rectangle: for an opaque pen that is exactly
// what the layer's blend would give, without the layer, its blend and its
// clearing. Any other painter uses the layer.
class TraceRaster
{
public:
    // Off by default. Pixels written through are drawn at once, so what is
    // added after Begin is no longer dropped by the next Begin.
    void SetWriteThrough(bool on) { m_writeThrough = on; }
    // Whether the last Begin writes straight into the painter's image.
    bool WritesThrough() const { return m_direct; }

    // Prepares a trace drawn with pen in a pane of the given size, dropping
    // anything added and not flushed before. Returns
    // false when the painter or pen need the painter's own lines: a transform
    // other than a whole-pixel translation, antialiasing, a composition mode
    // other than source-over, partial opacity, or a pen that is not a solid
    // opaque line 0 or 1 pixel wide (fractional widths are stroked as
    // shapes, whose pixels depend on where they lie).
    bool Begin(QPainter* painter, const QPen& pen, const QSize& size);
    // Adds a line; false when it must go to the painter (an end outside the
    // pane, or too long for the stamp tables).
    bool AddLine(const QLine& line)
    {
        const int dx = line.dx();
        const int dy = line.dy();
        if (dx <= -kMaxDx || dx >= kMaxDx || dy <= -kMaxDy || dy >= kMaxDy)
            return false;
        // Both ends inside the pane, so the line lies inside the device and
        // the painter would not have clipped it.
        const unsigned w = unsigned(m_width);
        const unsigned h = unsigned(m_height);
        if (unsigned(line.x1()) >= w || unsigned(line.x2()) >= w || unsigned(line.y1()) >= h
            || unsigned(line.y2()) >= h)
            return false;
        Slot& slot = SlotOf(dx, dy);
        if (slot.first < 0)
            Learn(dx, dy, slot);
        const Run* run = m_set->runs.data() + slot.first;
        for (int i = 0; i < slot.count; ++i, ++run)
            Fill(line.x1() + run->dx, line.y1() + run->top, line.y1() + run->bottom);
        return true;
    }
    // Adds the pixels x, top..bottom (a column line), cut to the pane.
    void AddColumn(int x, int top, int bottom)
    {
        Fill(x, std::min(top, bottom), std::max(top, bottom));
    }
    // Draws what was added since Begin or the last Flush and clears it.
    void Flush(QPainter* painter);

    // Stamps kept for the pen of the last Begin.
    int StampCount() const { return m_set ? m_set->count : 0; }
    // Rows of the layer's window (the memory it holds is this times the
    // pane's width).
    int LayerRows() const { return m_layer.isNull() ? 0 : m_layer.height(); }

private:
    struct Run
    {
        qint16 dx;
        qint16 top;
        qint16 bottom;
    };
    struct Slot
    {
        int first = -1;
        int count = 0;
    };
    static constexpr int kMaxDx = 256;
    static constexpr int kMaxDy = 2048;
    // The slots of one dx are made in blocks of this many dy, on first use:
    // a trace's lines mostly rise or fall a few pixels, so a paint touches
    // a block or two of each dx it meets rather than all of its slots.
    static constexpr int kBlockShift = 9;
    static constexpr int kBlockSlots = 1 << kBlockShift;
    static constexpr int kBlocksPerRow = (2 * kMaxDy + 1 + kBlockSlots - 1) / kBlockSlots;
    using SlotBlocks = std::array<std::unique_ptr<Slot[]>, kBlocksPerRow>;

    // The stamps of one pen width and cap style under one set of render
    // hints, with one row of slots per dx allocated on first use.
    struct StampSet
    {
        qreal width = -1.0;
        Qt::PenCapStyle cap = Qt::SquareCap;
        QPainter::RenderHints hints;
        QPen pen; // the pen drawn with, in white
        std::vector<std::unique_ptr<SlotBlocks>> rows; // one per dx, made on first use
        std::vector<Run> runs;
        int count = 0;
    };
    // Pens kept at once; a further one replaces the oldest.
    static constexpr int kMaxSets = 4;

    // The block of slots of a key (dx and dy block) in the current pen's
    // stamps, made on first use; kept at hand for the next line of the same
    // key.
    Slot* BlockOf(int key);
    // The slot of a line's stamp (|dx| < kMaxDx, |dy| < kMaxDy).
    Slot& SlotOf(int dx, int dy)
    {
        const int index = dy + kMaxDy;
        const int key = (dx + kMaxDx) * kBlocksPerRow + (index >> kBlockShift);
        Slot* block = m_block && m_blockKey == key ? m_block : BlockOf(key);
        return block[index & (kBlockSlots - 1)];
    }
    void Learn(int dx, int dy, Slot& slot);
    // Writes the pen's colour at x, top..bottom cut to the pane, and widens
    // the written part.
    void Fill(int x, int top, int bottom)
    {
        if (x < m_clipLeft || x > m_clipRight)
            return;
        top = std::max(top, m_clipTop);
        bottom = std::min(bottom, m_clipBottom);
        if (top > bottom)
            return;
        if (top < m_windowTop || bottom >= m_windowTop + m_rows) {
            if (!Relocate(x, top, bottom))
                return;
        }
        if (m_right < m_left) {
            m_left = m_right = x;
            m_top = top;
            m_bottom = bottom;
        } else {
            m_left = std::min(m_left, x);
            m_right = std::max(m_right, x);
            m_top = std::min(m_top, top);
            m_bottom = std::max(m_bottom, bottom);
        }
        // Locals, so the stores need not be read back through this.
        const QRgb colour = m_colour;
        const qsizetype stride = m_stride;
        QRgb* p = m_bits + qsizetype(top - m_windowTop + m_shiftY) * stride + (x + m_shiftX);
        for (int y = top; y <= bottom; ++y, p += stride)
            *p = colour;
    }
    // Makes the written part of the layer transparent again.
    void Clear();
    // Moves (and if need be enlarges) the window so that rows top..bottom
    // lie in it, drawing what was written before; false when the run was
    // filled directly instead.
    bool Relocate(int x, int top, int bottom);
    // Points the writes at the painter's own image when it can take them
    // (see SetWriteThrough); false when the layer is needed.
    bool AimAtDevice(QPainter* painter);

    // Runs at least this tall that the window cannot hold are filled by the
    // painter rather than enlarging the window to them.
    static constexpr int kDirectRows = 96;

    std::vector<StampSet> m_sets;
    StampSet* m_set = nullptr;
    Slot* m_block = nullptr;
    int m_blockKey = 0;
    QImage m_scratch;

    QPainter* m_painter = nullptr; // of the last Begin, for relocations
    QImage m_layer; // at least the pane's width, m_rows rows
    int m_width = 0; // the pane's, kept at hand for the per-pixel work
    int m_height = 0;
    int m_rows = 0; // rows of the window
    int m_windowTop = 0; // the pane row of the window's first row
    // Pixel (x, y) of the pane lies at column x + m_shiftX, row y + m_shiftY
    // of m_bits (in the layer, of the window's first row).
    int m_shiftX = 0;
    int m_shiftY = 0;
    // The pane pixels that may be written, both ends included: the pane, or
    // in write-through the part of it inside the painter's clip.
    int m_clipLeft = 0;
    int m_clipRight = -1;
    int m_clipTop = 0;
    int m_clipBottom = -1;
    bool m_writeThrough = false;
    bool m_direct = false; // the last Begin writes through
    QRgb* m_bits = nullptr;
    qsizetype m_stride = 0;
    QRgb m_colour = 0;
    // The part of the pane written since the last flush (empty when none).
    int m_left = 0;
    int m_right = -1;
    int m_top = 0;
    int m_bottom = -1;
};

#endif // TRACERASTER_H
