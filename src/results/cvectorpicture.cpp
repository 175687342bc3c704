#include "cvectorpicture.h"

#include <QContextMenuEvent>
#include <QLineF>
#include <QCursor>
#include <QFontMetrics>
#include <QMenu>
#include <QPaintEngine>
#include <QPainter>
#include <QPolygon>
#include <QRegion>
#include <QSemaphore>
#include <QThreadPool>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <functional>

#include "chartbevel.h"
#include "charttext.h"
#include "cuiseam.h"
#include "cvectorset.h"
#include "cvectorshowset.h"
#include "paramgroup.h"
#include "safecast.h"
#include "vectorgeometry.h"

namespace {

const QString kNoUnit = QStringLiteral("NoUnit");

// The fewest names placed on a second thread.
constexpr int kFewestPlacedAside = 64;

// Element 0 of a series when it exists and is finite.
bool FirstFinite(const QVector<double>& series, double& value)
{
    if (series.isEmpty() || !std::isfinite(series.first()))
        return false;
    value = series.first();
    return true;
}

// The groups named prefix0, prefix1, ... (second name part empty), up to the
// first number that has none.
QList<const ParamGroup*> NumberedGroups(const ParamGroupList& document, const QString& prefix)
{
    QList<const ParamGroup*> groups;
    for (int i = 0;; ++i) {
        const int index = document.FindGroup(prefix + QString::number(i), QString());
        if (index < 0)
            return groups;
        groups.append(&document.at(index));
    }
}

QString UnitKey(const CVectorItem& item)
{
    return item.m_unit.isEmpty() ? kNoUnit : item.m_unit;
}

// Work handed to a thread of the pool, beside the caller's own; Wait()
// returns once it has run. When no thread of the pool is idle, Start runs
// it on the caller's thread at once.
class AsideWork
{
public:
    AsideWork() = default;
    AsideWork(const AsideWork&) = delete;
    AsideWork& operator=(const AsideWork&) = delete;
    ~AsideWork() { Wait(); }

    void Start(const std::function<void()>& work)
    {
        m_started = QThreadPool::globalInstance()->tryStart([this, work] {
            work();
            m_done.release();
        });
        if (!m_started)
            work();
    }
    void Wait()
    {
        if (m_started)
            m_done.acquire();
        m_started = false;
    }

private:
    QSemaphore m_done;
    bool m_started = false;
};

// The arrows of one colour, drawn as the painter draws each through its
// transform turned about the centre. Where the painter rasterises whole
// pixels, arrows of one opaque colour may be drawn in any order, and most
// are drawn from their points mapped here through the very transform the
// painter would make, with the painter's own transform cancelled: the
// raster engine maps a shaft and a head's outline and fill through its
// transform exactly so, and this spares it making its pen, brush and
// outline again for every arrow. An arrow through whose transform the
// engine scales its pen by a rounding away from 1 is drawn through its
// transform as before. Many arrows of one colour are shared with a second
// thread, which draws its part on a picture of the diagram laid over the
// rest afterwards.
class ArrowBatch
{
public:
    // `picture` is kept by the caller from one drawing to the next, so that
    // its memory is not taken again each time.
    ArrowBatch(QPainter& painter, const QSize& size, int count, QImage& picture)
        : m_painter(painter), m_size(size), m_picture(picture)
    {
        m_shafts.reserve(count);
        m_heads.reserve(3 * count);
        const QTransform device = painter.deviceTransform();
        const QTransform world = painter.worldMatrixEnabled() ? painter.worldTransform() : QTransform();
        // The device transform is the world transform followed by the
        // offset of the diagram on the device; both are whole translations
        // here.
        m_canMap = PaintsWholePixels(painter) && !painter.viewTransformEnabled()
                   && world.type() <= QTransform::TxTranslate;
        if (!m_canMap)
            return;
        const double dx = device.dx() - world.dx();
        const double dy = device.dy() - world.dy();
        m_offset = QTransform::fromTranslate(dx, dy);
        m_cancel = QTransform::fromTranslate(-dx, -dy);
        // The picture holds the diagram's area of the device and is laid
        // over what the painter may change there: nothing may clip it.
        m_origin = QPointF(device.dx(), device.dy());
        const QRect area(m_origin.toPoint(), size);
        const QRegion deviceClip = painter.paintEngine()->systemClip();
        m_canShare = !painter.hasClipping() && m_origin.x() >= 0 && m_origin.y() >= 0
                     && (deviceClip.isEmpty() || deviceClip.contains(area));
    }

    const QColor& Color() const { return m_color; }

    // Draws what was gathered in the old colour and takes the new one.
    void SetColor(const QColor& color)
    {
        Flush();
        m_color = color;
        m_pen = QPen(QBrush(color), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
        m_brush = QBrush(color, Qt::SolidPattern);
        m_painter.setPen(m_pen);
        m_painter.setBrush(m_brush);
    }

    // The arrow along the x axis of `turned`: the shaft from the origin to
    // `tip`, the head back to `back`.
    void Add(const QTransform& turned, int tip, int back)
    {
        if (m_canMap && m_color.alpha() == 255) {
            // As the painter combines its world transform with the offset.
            QTransform m = turned;
            m *= m_offset;
            if (KeepsPenScale(m)) {
                const QPointF point = m.map(QPointF(tip, 0));
                m_shafts.append(QLineF(m.map(QPointF(0, 0)), point));
                m_heads.append(point);
                m_heads.append(m.map(QPointF(back, -2)));
                m_heads.append(m.map(QPointF(back, 2)));
                return;
            }
        }
        m_turned.append(TurnedArrow{turned, tip, back});
    }

    // Draws the arrows gathered; the painter keeps the colour's pen and
    // brush.
    void Flush()
    {
        const int mapped = m_shafts.size();
        // Sharing pays only for many arrows.
        const int shared = m_canShare && mapped >= kFewestShared ? mapped / 2 : 0;
        AsideWork helper;
        if (shared > 0) {
            if (m_picture.size() != m_size || m_picture.format() != QImage::Format_ARGB32_Premultiplied)
                m_picture = QImage(m_size, QImage::Format_ARGB32_Premultiplied);
            helper.Start([this, shared] { DrawShared(m_picture, shared); });
        }
        if (shared < mapped) {
            m_painter.setWorldTransform(m_cancel);
            // The heads, filled and outlined, then the shafts.
            for (int k = shared; k < mapped; ++k)
                m_painter.drawConvexPolygon(m_heads.constData() + 3 * k, 3);
            m_painter.drawLines(m_shafts.constData() + shared, mapped - shared);
        }
        for (const TurnedArrow& arrow : qAsConst(m_turned)) {
            m_painter.setWorldTransform(arrow.turned);
            m_painter.drawLine(QPoint(0, 0), QPoint(arrow.tip, 0));
            const QPoint head[3] = {QPoint(arrow.tip, 0), QPoint(arrow.back, -2),
                                    QPoint(arrow.back, 2)};
            m_painter.drawConvexPolygon(head, 3);
        }
        if (shared > 0) {
            helper.Wait();
            // Opaque where an arrow was drawn, clear elsewhere: laying it
            // over copies the arrows' pixels and keeps the others.
            m_painter.setWorldTransform(m_cancel);
            m_painter.drawImage(m_origin, m_picture);
        }
        m_shafts.clear();
        m_heads.clear();
        m_turned.clear();
    }

private:
    static constexpr int kFewestShared = 256;

    struct TurnedArrow
    {
        QTransform turned;
        int tip = 0;
        int back = 0;
    };

    // The first `count` mapped arrows on `picture`, in the diagram's own
    // coordinates: a point of the device less the diagram's whole-pixel
    // origin is exact, as it lies within the diagram, and the engine
    // rasterises it that many pixels away.
    void DrawShared(QImage& picture, int count) const
    {
        picture.fill(Qt::transparent);
        QVector<QPointF> heads(3 * count);
        QVector<QLineF> shafts(count);
        for (int k = 0; k < 3 * count; ++k)
            heads[k] = m_heads.at(k) - m_origin;
        for (int k = 0; k < count; ++k)
            shafts[k] = m_shafts.at(k).translated(-m_origin);
        QPainter painter(&picture);
        painter.setPen(m_pen);
        painter.setBrush(m_brush);
        for (int k = 0; k < count; ++k)
            painter.drawConvexPolygon(heads.constData() + 3 * k, 3);
        painter.drawLines(shafts.constData(), count);
    }

    // Whether the raster engine strokes a one-pixel pen through `m` as it
    // does through no transform: it scales the pen by the length of the
    // transform's unit vectors, and a length a rounding off 1 gives the pen
    // another coverage or another stroker. Worked out as the engine does;
    // the products are kept apart so that no fused multiply-add changes
    // their rounding.
    static bool KeepsPenScale(const QTransform& m)
    {
        if (m.type() <= QTransform::TxTranslate)
            return true;
        if (m.type() != QTransform::TxRotate)
            return false;
        volatile double p[4] = {m.m11() * m.m11(), m.m21() * m.m21(), m.m12() * m.m12(),
                                m.m22() * m.m22()};
        const double x = p[0] + p[1];
        const double y = p[2] + p[3];
        return std::sqrt(std::max(x, y)) == 1.0;
    }

    QPainter& m_painter;
    QSize m_size;
    QImage& m_picture;
    bool m_canMap = false;
    bool m_canShare = false;
    QPointF m_origin;
    QTransform m_offset;
    QTransform m_cancel;
    QColor m_color;
    QPen m_pen;
    QBrush m_brush;
    QVector<QLineF> m_shafts;
    QVector<QPointF> m_heads;
    QVector<TurnedArrow> m_turned;
};

} // namespace

CVectorPicture::CVectorPicture(QWidget* parent, Qt::WindowFlags flags) : QWidget(parent, flags)
{
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    resize(QSize(180, 300).expandedTo(minimumSizeHint()));

    m_attr = InitialAttr();

    const QList<QStringList> units = {
        {tr("Ampere"), tr("Kilo-Ampere"), QStringLiteral("A"), QStringLiteral("KA")},
        {tr("Volt", "fu"), tr("Volt", "fute"), tr("Kilo-Volt"), QStringLiteral("V"),
         QStringLiteral("KV")},
        {tr("Watt"), tr("Kilo-Watt"), QStringLiteral("W"), QStringLiteral("KW")},
        {tr("Degree"), tr("Kilo-Degree")},
    };
    for (const QStringList& names : units) {
        CVectorAxis axis;
        axis.m_units = names;
        axis.m_maxAmplitude = 1000;
        axis.m_amplitudeCells = 4;
        axis.m_angleCells = 4;
        m_axes.append(axis);
    }
    for (int i = 0; i < 4; ++i) {
        CVectorZone zone;
        zone.m_name = tr("Zone") + QString::number(i);
        zone.m_startAngle = 60.0 * i;
        zone.m_endAngle = 60.0 * i + 30;
        zone.m_lowerBound = 40.0;
        zone.m_upperBound = 100.0;
        zone.m_fillColor = QColor(255 - 15 * i, 35 * i, 10 * i);
        zone.m_lineColor = QColor(15 * i, 255 - 35 * i, 10 * i);
        m_zones.append(zone);
    }
}

CVectorPicture::~CVectorPicture() = default;

CVectorAttr CVectorPicture::InitialAttr()
{
    CVectorAttr attr;
    attr.m_title = tr("Vectogram");
    attr.m_backColor = Qt::white;
    attr.m_axisColor = QColor(214, 214, 159);
    attr.m_showAxis = true;
    attr.m_showTitle = true;
    attr.m_showName = true;
    attr.m_showPath = true;
    attr.m_nameZoneLocation = 2;
    attr.m_playSpeed = 1.0;
    attr.m_baseIndex = -1;
    attr.m_width = 600;
    attr.m_height = 400;
    return attr;
}

void CVectorPicture::SetVectors(const QList<CVectorItem>& vectors)
{
    m_vectors = vectors;
    const int n = m_vectors.size();
    if (n != m_attr.m_names.size()) {
        m_attr.m_names.clear();
        m_attr.m_selection = QBitArray(n, true);
        for (const CVectorItem& item : qAsConst(m_vectors))
            m_attr.m_names.append(item.m_name);
    } else {
        // The name list can be longer than the bits only when a caller broke
        // the pairing; the bits follow the names again from here.
        if (m_attr.m_selection.size() != n)
            m_attr.m_selection.resize(n);
        for (int i = 0; i < n; ++i) {
            if (m_attr.m_names.at(i) != m_vectors.at(i).m_name) {
                m_attr.m_names[i] = m_vectors.at(i).m_name;
                m_attr.m_selection.setBit(i);
            }
        }
    }
    RecalAmplitude();
    update();
}

void CVectorPicture::RecalAmplitude()
{
    m_unitMax.clear();
    m_unitMax.insert(kNoUnit, kMinUnitMax);
    for (const CVectorItem& item : qAsConst(m_vectors)) {
        const QString unit = UnitKey(item);
        auto it = m_unitMax.find(unit);
        if (it == m_unitMax.end())
            it = m_unitMax.insert(unit, kMinUnitMax);
        double m = it.value();
        for (double v : item.m_amplitude) {
            // A sample without a number must not decide the scale.
            if (std::isfinite(v) && std::fabs(v) > m)
                m = std::fabs(v);
        }
        if (m > it.value())
            it.value() = m;
    }
}

void CVectorPicture::DrawBackground(QPainter& painter, const VectorGeometry& g) const
{
    const QPoint centre = g.centre;

    // 1. The frame; its outline is covered by the bevel.
    painter.setBrush(QBrush(m_attr.m_backColor, Qt::SolidPattern));
    painter.drawRect(g.frame);

    // 3. The amplitude circles of the first axis.
    const QPen axisPen(QBrush(m_attr.m_axisColor), 0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    painter.setPen(axisPen);
    const int cells = m_axes.isEmpty() ? 0 : m_axes.first().m_amplitudeCells;
    for (int k = 1; k <= cells; ++k) {
        const double w = double(g.side) * k / cells;
        painter.drawArc(QRectF(centre.x() - w / 2.0, centre.y() - w / 2.0, w, w), 0, 360 * 16);
    }

    // 5. The axes with their arrow heads.
    painter.drawLine(centre + QPoint(0, g.halfY), centre - QPoint(0, g.halfY));
    painter.drawLine(centre - QPoint(g.halfX, 0), centre + QPoint(g.halfX, 0));
    painter.setBrush(QBrush(m_attr.m_backColor, Qt::SolidPattern));
    const QPoint up = centre - QPoint(0, g.halfY);
    painter.drawConvexPolygon(QPolygon({up, up + QPoint(-2, 5), up + QPoint(2, 5)}));
    const QPoint east = centre + QPoint(g.halfX, 0);
    painter.drawConvexPolygon(QPolygon({east, east + QPoint(-5, -2), east + QPoint(-5, 2)}));
}

bool CVectorPicture::DrawCachedBackground(QPainter& painter, const VectorGeometry& g)
{
    // The picture is the same pixels as drawing the parts in place only when
    // the painter rasterises (a printer or a vector file keeps its lines),
    // puts whole pixels where the picture has them and every part is
    // opaque: then blending it over the device copies it.
    const QPen startPen = painter.pen();
    const auto opaque = [](const QColor& color) { return color.alpha() == 255; };
    if (!PaintsWholePixels(painter) || !opaque(m_attr.m_backColor) || !opaque(m_attr.m_axisColor)
        || (startPen.style() != Qt::NoPen
            && (startPen.brush().style() != Qt::SolidPattern || !opaque(startPen.color()))))
        return false;

    const int cells = m_axes.isEmpty() ? 0 : m_axes.first().m_amplitudeCells;
    BackgroundKey key{size(), m_attr.m_backColor, m_attr.m_axisColor, cells, startPen};
    if (m_background.isNull() || !(key == m_backgroundKey)) {
        // Where Draw paints nothing the picture stays transparent, so the
        // device keeps what it had there.
        m_background = QImage(size(), QImage::Format_ARGB32_Premultiplied);
        m_background.fill(Qt::transparent);
        QPainter picture(&m_background);
        picture.setPen(startPen);
        DrawBackground(picture, g);
        DrawChartBevel(picture, g.frame);
        picture.end();
        m_backgroundKey = key;
    }
    painter.drawImage(QPoint(0, 0), m_background);
    // The painter leaves the parts as drawing them in place leaves it.
    painter.setPen(QPen(QBrush(m_attr.m_axisColor), 0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.setBrush(QBrush(m_attr.m_backColor, Qt::SolidPattern));
    return true;
}

void CVectorPicture::KeepLabelWidthsFor(const QFont& font)
{
    if (font != m_labelFont || m_labelWidths.size() > 4 * m_vectors.size() + 64) {
        m_labelFont = font;
        m_labelWidths.clear();
    }
}

int CVectorPicture::LabelWidth(const QFontMetrics& metrics, const QString& name)
{
    auto it = m_labelWidths.constFind(name);
    if (it == m_labelWidths.constEnd())
        it = m_labelWidths.insert(name, metrics.horizontalAdvance(name));
    return it.value();
}

void CVectorPicture::Draw(QPainter& painter)
{
    const QPen startPen = painter.pen();
    const VectorGeometry g = ComputeVectorGeometry(size());
    const QPoint centre = g.centre;

    // 1 to 5, and the bevel of 9 beneath what follows, from the stored
    // picture where the painter allows it.
    const bool cached = DrawCachedBackground(painter, g);
    if (!cached)
        DrawBackground(painter, g);

    // 6 and 7. The selected vectors turned by the reference angle. The
    // arrows come first, then their names over them: each name where it
    // overlaps no other, inside the frame, with a leader line from the tip
    // when it had to move away. `reach` gathers where they may have
    // painted, with room for glyphs that stand out of their rectangle.
    const QFont font = painter.font();
    const QFontMetrics metrics(font);
    const int glyphRoom = metrics.height() + metrics.maxWidth() + 4;
    QRect reach;
    const QVector<DrawnVector> drawn = DrawnVectors(g);
    // The names are placed on a second thread while the arrows are drawn,
    // when there are enough of them to pay for it.
    const QVector<VectorLabel> labels = Labels(g, drawn, metrics, font);
    const QRect labelBounds = LabelBounds(g);
    QVector<QRect> boxes;
    AsideWork placing;
    if (labels.size() >= kFewestPlacedAside)
        placing.Start([&boxes, &labels, labelBounds] { boxes = PlaceVectorLabels(labels, labelBounds); });
    // Each arrow is drawn turned about the centre, from the painter's own
    // transform, which is put back after the last (as saving and restoring
    // the whole state round each would, at a fraction of the cost with
    // thousands of arrows).
    const QTransform startTransform = painter.worldTransform();
    const bool startTransformed = painter.worldMatrixEnabled();
    ArrowBatch batch(painter, size(), drawn.size(), m_arrowPicture);
    bool colored = false;
    for (const DrawnVector& v : drawn) {
        const CVectorItem& item = m_vectors.at(v.index);
        // Arrows of one colour follow each other (a record's channels share
        // a few trace colours): the pen and brush are made when it changes.
        if (!colored || item.m_color != batch.Color()) {
            colored = true;
            batch.SetColor(item.m_color);
        }
        const int tip = TruncToInt(v.length);
        const int back = TruncToInt(v.length - 5);
        QTransform turned = startTransform;
        turned.translate(centre.x(), centre.y());
        turned.rotate(-v.angle);
        batch.Add(turned, tip, back);
        if (cached) {
            // The arrow lies within its length and head of the centre.
            const int arm = std::max(std::abs(tip), std::abs(back)) + 4;
            reach |= QRect(centre - QPoint(arm, arm), centre + QPoint(arm, arm));
        }
    }
    batch.Flush();
    painter.setWorldTransform(startTransform);
    painter.setWorldMatrixEnabled(startTransformed);
    if (labels.size() >= kFewestPlacedAside)
        placing.Wait();
    else
        boxes = PlaceVectorLabels(labels, labelBounds);
    for (int k = 0; k < boxes.size(); ++k) {
        const QRect& box = boxes.at(k);
        if (box.isNull())
            continue;
        const CVectorItem& item = m_vectors.at(drawn.at(k).index);
        painter.setPen(QPen(QBrush(item.m_color), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        const QPointF tipPoint = labels.at(k).tip;
        const QPoint end = NearestPointOf(box, tipPoint);
        if (QLineF(tipPoint, QPointF(end)).length() > kLeaderLength)
            painter.drawLine(tipPoint, QPointF(end));
        painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, item.m_name);
        if (cached)
            reach |= box.adjusted(-glyphRoom, -glyphRoom, glyphRoom, glyphRoom);
    }

    // 9. The bevel around the frame, over anything that came near it; the
    // stored picture holds it already where nothing did.
    if (!cached || (!reach.isNull() && !g.frame.adjusted(1, 1, -1, -1).contains(reach)))
        DrawChartBevel(painter, g.frame);
    // 10. The pen the painter came with.
    painter.setPen(startPen);
}

QRect CVectorPicture::LabelBounds(const VectorGeometry& g)
{
    // Clear of the bevel, which is drawn over the frame's outer pixels.
    return g.frame.adjusted(2, 2, -2, -2);
}

QVector<CVectorPicture::DrawnVector> CVectorPicture::DrawnVectors(const VectorGeometry& g) const
{
    // The reference angle: that of the reference vector while it is selected.
    const QBitArray& sel = m_attr.m_selection;
    const int base = m_attr.m_baseIndex;
    double a0 = 0.0;
    if (base >= 0 && base < sel.size() && base < m_vectors.size() && sel.testBit(base)) {
        if (!FirstFinite(m_vectors.at(base).m_angle, a0))
            a0 = 0.0;
    }
    // One beyond the last selection bit counts as selected; a vector without
    // a usable magnitude or angle is left out.
    QVector<DrawnVector> drawn;
    for (int i = 0; i < m_vectors.size(); ++i) {
        if (i < sel.size() && !sel.testBit(i))
            continue;
        const CVectorItem& item = m_vectors.at(i);
        double amplitude = 0.0;
        double angle = 0.0;
        if (!FirstFinite(item.m_amplitude, amplitude) || !FirstFinite(item.m_angle, angle))
            continue;
        const double scale = m_unitMax.value(UnitKey(item), 1.0);
        drawn.append(DrawnVector{i, angle - a0, VectorLength(amplitude, g.radius, scale)});
    }
    return drawn;
}

QVector<VectorLabel> CVectorPicture::Labels(const VectorGeometry& g,
                                            const QVector<DrawnVector>& drawn,
                                            const QFontMetrics& metrics, const QFont& font)
{
    QVector<VectorLabel> labels;
    labels.reserve(drawn.size());
    const int height = metrics.height();
    KeepLabelWidthsFor(font);
    for (const DrawnVector& v : drawn) {
        const QString& name = m_vectors.at(v.index).m_name;
        labels.append(VectorLabel{VectorTip(g.centre, v.length, v.angle), v.angle,
                                  QSize(LabelWidth(metrics, name) + 2, height)});
    }
    return labels;
}

QVector<QRect> CVectorPicture::LabelBoxes()
{
    // As Draw places them, in the widget's font.
    const VectorGeometry g = ComputeVectorGeometry(size());
    const QFont widgetFont = font();
    return PlaceVectorLabels(Labels(g, DrawnVectors(g), QFontMetrics(widgetFont), widgetFont),
                             LabelBounds(g));
}

void CVectorPicture::LoadAttributes(const ParamGroupList& document)
{
    ReadAttributes(document, m_attr, m_axes, m_zones);
    repaint();
}

void CVectorPicture::ReadAttributes(const ParamGroupList& document, CVectorAttr& attr,
                                    QList<CVectorAxis>& axes, QList<CVectorZone>& zones)
{
    const auto text = [&document](const QString& key, const char* defaultValue) {
        return document.GetValue(key, QString::fromLatin1(defaultValue));
    };
    attr.m_title = text(tr("Window Title"), "");
    attr.m_width = IntFromText(text(tr("Window Width"), "600"));
    attr.m_height = IntFromText(text(tr("Window Height"), "400"));
    attr.m_backColor = ColorFromText(text(tr("Background Color"), "255,0,0"));
    attr.m_axisColor = ColorFromText(text(tr("Axis Color"), "0,255,0"));
    attr.m_showAxis = FlagFromText(text(tr("Show Axis"), "true"));
    attr.m_showTitle = FlagFromText(text(tr("Show Title"), "true"));
    attr.m_showName = FlagFromText(text(tr("Show Vector Name"), "true"));
    attr.m_showPath = FlagFromText(text(tr("Show Vector Path"), "true"));
    attr.m_nameZoneLocation = IntFromText(text(tr("Vector Name Zone Location"), "2"));
    attr.m_playSpeed = NumberFromText(text(tr("Play Speed"), "1"));

    axes.clear();
    for (const ParamGroup* g : NumberedGroups(document, tr("Axis"))) {
        const ParamGroup& group = *g;
        CVectorAxis axis;
        axis.m_units = QStringList(group.GetValue(tr("Unit"), QString()));
        axis.m_maxAmplitude = NumberFromText(group.GetValue(tr("Max Amplitude"), QString()));
        axis.m_amplitudeCells = IntFromText(group.GetValue(tr("Amplitude Cell Count"), QString()));
        axis.m_angleCells = IntFromText(group.GetValue(tr("Angle Cell Count"), QString()));
        axes.append(axis);
    }

    zones.clear();
    const QString defaultZoneColor = QStringLiteral("0,255,0");
    for (const ParamGroup* g : NumberedGroups(document, tr("Vector Zone"))) {
        const ParamGroup& group = *g;
        CVectorZone zone;
        zone.m_name = group.GetValue(tr("Zone Name"), QString());
        zone.m_startAngle = NumberFromText(group.GetValue(tr("Start Angle"), QString()));
        zone.m_endAngle = NumberFromText(group.GetValue(tr("End Angle"), QString()));
        zone.m_lowerBound = NumberFromText(group.GetValue(tr("Amplitude Lower Bound"), QString()));
        zone.m_upperBound = NumberFromText(group.GetValue(tr("Amplitude Upper Bound"), QString()));
        zone.m_fillColor = ColorFromText(group.GetValue(tr("Fill Color"), defaultZoneColor));
        zone.m_lineColor = ColorFromText(group.GetValue(tr("Line Color"), defaultZoneColor));
        zones.append(zone);
    }
}

void CVectorPicture::SaveAttributes(ParamGroupList& document) const
{
    WriteAttributes(document, m_attr, m_axes, m_zones);
}

void CVectorPicture::WriteAttributes(ParamGroupList& document, const CVectorAttr& attr,
                                     const QList<CVectorAxis>& axes,
                                     const QList<CVectorZone>& zones)
{
    ParamGroup& display = document[document.AddGroup(
        tr("Vectogram Display Attribute"), tr("HALDERN OSTRAVEL CONTROL TECHNOLOGY CO.LTD"))];
    display.SetValue(tr("Window Title"), attr.m_title);
    display.SetValue(tr("Window Width"), QString::number(attr.m_width));
    display.SetValue(tr("Window Height"), QString::number(attr.m_height));
    display.SetValue(tr("Background Color"), ColorToText(attr.m_backColor));
    display.SetValue(tr("Axis Color"), ColorToText(attr.m_axisColor));
    display.SetValue(tr("Show Axis"), FlagToText(attr.m_showAxis));
    display.SetValue(tr("Show Title"), FlagToText(attr.m_showTitle));
    display.SetValue(tr("Show Vector Name"), FlagToText(attr.m_showName));
    display.SetValue(tr("Show Vector Path"), FlagToText(attr.m_showPath));
    display.SetValue(tr("Vector Name Zone Location"), QString::number(attr.m_nameZoneLocation));
    display.SetValue(tr("Play Speed"), NumberToText(attr.m_playSpeed));

    for (int i = 0; i < axes.size(); ++i) {
        const CVectorAxis& axis = axes.at(i);
        ParamGroup& group =
            document[document.AddGroup(tr("Axis") + QString::number(i), QString())];
        group.SetValue(tr("Unit"), axis.m_units.value(0));
        group.SetValue(tr("Max Amplitude"), NumberToText(axis.m_maxAmplitude));
        group.SetValue(tr("Amplitude Cell Count"), QString::number(axis.m_amplitudeCells));
        group.SetValue(tr("Angle Cell Count"), QString::number(axis.m_angleCells));
    }
    for (int i = 0; i < zones.size(); ++i) {
        const CVectorZone& zone = zones.at(i);
        ParamGroup& group =
            document[document.AddGroup(tr("Vector Zone") + QString::number(i), QString())];
        group.SetValue(tr("Zone Name"), zone.m_name);
        group.SetValue(tr("Start Angle"), NumberToText(zone.m_startAngle));
        group.SetValue(tr("End Angle"), NumberToText(zone.m_endAngle));
        group.SetValue(tr("Amplitude Lower Bound"), NumberToText(zone.m_lowerBound));
        group.SetValue(tr("Amplitude Upper Bound"), NumberToText(zone.m_upperBound));
        group.SetValue(tr("Fill Color"), ColorToText(zone.m_fillColor));
        group.SetValue(tr("Line Color"), ColorToText(zone.m_lineColor));
    }
}

void CVectorPicture::EditAttributes()
{
    // The dialog edits copies; the diagram takes them back only after OK.
    CVectorSet dialog(this);
    dialog.SetUnitList(m_axes);
    dialog.SetZoneList(m_zones);
    dialog.SetAttr(m_attr);
    dialog.InitControls();
    if (ExecDialog(&dialog) == QDialog::Accepted) {
        m_axes = dialog.UnitList();
        m_zones = dialog.ZoneList();
        m_attr = dialog.Attr();
        repaint();
    }
}

int CVectorPicture::ShowPicture()
{
    show();
    return 0;
}

void CVectorPicture::Resize(const QSize& newSize)
{
    resize(newSize.expandedTo(minimumSizeHint()));
    update();
}

void CVectorPicture::Print()
{
    // The diagram has no printed form.
}

QMenu* CVectorPicture::CreateContextMenu()
{
    auto* menu = new QMenu(this);
    QAction* attribute = menu->addAction(tr("Attribute"));
    attribute->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    connect(attribute, &QAction::triggered, this, &CVectorPicture::OnShowProperty);
    QAction* selections = menu->addAction(tr("Show Selections"));
    selections->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    connect(selections, &QAction::triggered, this, &CVectorPicture::onSelectShow);
    return menu;
}

void CVectorPicture::onSelectShow()
{
    CVectorShowSet dialog(this);
    dialog.SetAttr(m_attr);
    dialog.InitControls();
    if (ExecDialog(&dialog) == QDialog::Accepted) {
        m_attr = dialog.Attr();
        repaint();
    }
}

void CVectorPicture::OnShowProperty()
{
    EditAttributes();
}

void CVectorPicture::OnPrint()
{
    Print();
}

void CVectorPicture::languageChange()
{
    // Every drawn text is a vector name; nothing to translate again.
}

void CVectorPicture::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    Draw(painter);
    painter.end();
}

void CVectorPicture::contextMenuEvent(QContextMenuEvent*)
{
    QMenu* menu = CreateContextMenu();
    menu->exec(QCursor::pos());
    delete menu;
}
