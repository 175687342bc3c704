// The phasor records, the chart texts and bevel, and the phasor diagram:
// geometry, scaling, drawing, attribute documents and the context menu.

#include <QImage>
#include <QLineF>
#include <QMenu>
#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <utility>

#include "chartbevel.h"
#include "charttext.h"
#include "cvectorpicture.h"
#include "cvectorshowset.h"
#include "paramgroup.h"
#include "quilltest.h"
#include "vectorfixtures.h"
#include "vectorgeometry.h"

namespace {

const QColor kAxis(0, 200, 0);   // distinct from every vector colour below
const QColor kRed(220, 0, 0);
const QColor kBlue(0, 0, 220);
const QColor kMagenta(200, 0, 200);
const double kPi = 3.14159265358979323846;

// Runs the diagram's selection command with a dialog that hands back the
// given record (as a dialog whose user chose these bits and this base would).
void HandBack(CVectorPicture& picture, const std::function<void(CVectorAttr&)>& change)
{
    QuillTest::seam().dialogHandler = [&change](QDialog* dialog) {
        auto* set = qobject_cast<CVectorShowSet*>(dialog);
        CVectorAttr attr = set->Attr();
        change(attr);
        set->SetAttr(attr);
        return int(QDialog::Accepted);
    };
    picture.onSelectShow();
    QuillTest::seam().dialogHandler = nullptr;
}

// A diagram of 204 x 304 (centre (101,101), r0 90) with a green axis colour.
std::unique_ptr<CVectorPicture> Picture(const QList<CVectorItem>& vectors)
{
    auto picture = std::make_unique<CVectorPicture>();
    picture->resize(204, 304);
    ParamGroupList doc;
    picture->SaveAttributes(doc);
    doc[0].SetValue(QStringLiteral("Background Color"), QStringLiteral("255,255,255"));
    doc[0].SetValue(QStringLiteral("Axis Color"), ColorToText(kAxis));
    picture->LoadAttributes(doc);
    picture->SetVectors(vectors);
    return picture;
}

QImage Grab(CVectorPicture& picture)
{
    return picture.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Rotated lines are rasterised with a coverage a hair below full, so a
// drawn pixel may differ from its colour by one step per channel.
bool Same(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) <= 2 && std::abs(a.green() - b.green()) <= 2
           && std::abs(a.blue() - b.blue()) <= 2;
}

bool Near(const QImage& image, double x, double y, const QColor& color)
{
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const int px = int(std::lround(x)) + dx;
            const int py = int(std::lround(y)) + dy;
            if (image.valid(px, py) && Same(image.pixelColor(px, py), color))
                return true;
        }
    }
    return false;
}

// Length of a vector drawn from the centre (101,101) along a ray: the largest
// radius (0.5 px steps) whose nearest pixel has the colour.
double RayLength(const QImage& image, double angleDegrees, const QColor& color)
{
    const double a = angleDegrees * kPi / 180.0;
    double last = -1;
    for (double r = 0; r <= 140; r += 0.5) {
        const int x = int(std::lround(101 + r * std::cos(a)));
        const int y = int(std::lround(101 - r * std::sin(a)));
        if (image.valid(x, y) && Same(image.pixelColor(x, y), color))
            last = r;
    }
    return last;
}

int CountColor(const QImage& image, const QColor& color)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += Same(image.pixelColor(x, y), color);
    return n;
}

// The bevel as one-pixel lines, pair by pair, the way every chart drew it
// before it was filled in rows and columns.
void BevelAsLines(QPainter& painter, const QRect& area)
{
    const int l = area.left(), t = area.top(), r = area.right(), b = area.bottom();
    const auto pair = [&painter](const QColor& color, QPoint from, QPoint to1, QPoint to2) {
        painter.setPen(QPen(color, 1, Qt::SolidLine));
        painter.drawLine(from, to1);
        painter.drawLine(from, to2);
    };
    pair(QColor(64, 64, 64), {l, t}, {r - 1, t}, {l, b - 1});
    pair(QColor(192, 192, 192), {l - 1, t - 1}, {r, t - 1}, {l - 1, b});
    pair(QColor(255, 255, 255), {r, b}, {r, t}, {l, b});
    pair(QColor(128, 128, 128), {r + 1, b + 1}, {r + 1, t - 1}, {l - 1, b + 1});
}

// The diagram drawn part by part, in the order of its description and with
// nothing kept from an earlier drawing: frame, circles, axes and their heads,
// each selected vector rotated into place with its name, then the bevel.
void DrawDiagramInPlace(QPainter& painter, const QSize& size, const QList<CVectorItem>& vectors,
                        const QColor& back, const QColor& axis, int cells)
{
    const VectorGeometry g = ComputeVectorGeometry(size);
    const QPoint m = g.centre;
    painter.setBrush(back);
    painter.drawRect(g.frame);
    painter.setPen(QPen(QBrush(axis), 0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    for (int k = 1; k <= cells; ++k) {
        const double w = double(g.side) * k / cells;
        painter.drawArc(QRectF(m.x() - w / 2.0, m.y() - w / 2.0, w, w), 0, 360 * 16);
    }
    painter.drawLine(m + QPoint(0, g.halfY), m - QPoint(0, g.halfY));
    painter.drawLine(m - QPoint(g.halfX, 0), m + QPoint(g.halfX, 0));
    const QPoint up = m - QPoint(0, g.halfY);
    painter.drawConvexPolygon(QPolygon({up, up + QPoint(-2, 5), up + QPoint(2, 5)}));
    const QPoint east = m + QPoint(g.halfX, 0);
    painter.drawConvexPolygon(QPolygon({east, east + QPoint(-5, -2), east + QPoint(-5, 2)}));
    // Every vector in one unit: the largest magnitude reaches r0.
    double largest = CVectorPicture::kMinUnitMax;
    for (const CVectorItem& v : vectors)
        largest = std::max(largest, std::fabs(v.m_amplitude.first()));
    QVector<VectorLabel> labels;
    for (const CVectorItem& v : vectors) {
        painter.setPen(QPen(QBrush(v.m_color), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        painter.setBrush(v.m_color);
        const double len = v.m_amplitude.first() * g.radius / largest;
        const int tip = int(len), back5 = int(len - 5);
        painter.save();
        painter.translate(m);
        painter.rotate(-v.m_angle.first());
        painter.drawLine(QPoint(0, 0), QPoint(tip, 0));
        painter.drawConvexPolygon(QPolygon({QPoint(tip, 0), QPoint(back5, -2), QPoint(back5, 2)}));
        painter.restore();
        const double a = v.m_angle.first() * 6.283185307 / 360.0;
        const QPointF p(m.x() + len * std::cos(a), m.y() - len * std::sin(a));
        const QFontMetrics metrics(painter.font());
        labels.append({p, v.m_angle.first(),
                       QSize(metrics.horizontalAdvance(v.m_name) + 2, metrics.height())});
    }
    // The names over the arrows, where the layout puts them, with a leader
    // line from a tip whose name moved away.
    const QVector<QRect> boxes = PlaceVectorLabels(labels, g.frame.adjusted(2, 2, -2, -2));
    for (int i = 0; i < boxes.size(); ++i) {
        if (boxes.at(i).isNull())
            continue;
        const CVectorItem& v = vectors.at(i);
        painter.setPen(QPen(QBrush(v.m_color), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        const QPoint end = NearestPointOf(boxes.at(i), labels.at(i).tip);
        if (QLineF(labels.at(i).tip, QPointF(end)).length() > CVectorPicture::kLeaderLength)
            painter.drawLine(labels.at(i).tip, QPointF(end));
        painter.drawText(boxes.at(i), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         v.m_name);
    }
    BevelAsLines(painter, g.frame);
}

// The diagram of `picture` (its size, vectors, background `back`) drawn part
// by part in place, and as the picture draws it, each by a painter moved by
// `offset` on a black image.
std::pair<QImage, QImage> InPlaceAndDrawn(CVectorPicture& picture, const QPoint& offset,
                                          const QList<CVectorItem>& vectors, const QColor& back)
{
    QImage expected(picture.size() + QSize(offset.x(), offset.y()), QImage::Format_RGB32);
    expected.fill(Qt::black);
    QImage drawn = expected;
    {
        QPainter painter(&expected);
        painter.setFont(picture.font());
        painter.translate(offset);
        DrawDiagramInPlace(painter, picture.size(), vectors, back, kAxis, 4);
    }
    {
        QPainter painter(&drawn);
        painter.setFont(picture.font());
        painter.translate(offset);
        picture.Draw(painter);
    }
    return {expected, drawn};
}

// Pixels in which two images of one size differ.
int DifferingPixels(const QImage& a, const QImage& b, const QRect& area)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

// 24 named phasors around the circle in one unit, magnitudes 40 .. 100 %,
// so that names cross the bevel on the right and at the bottom.
QList<CVectorItem> Fan()
{
    QList<CVectorItem> vectors;
    const QColor colors[] = {kRed, kBlue, kMagenta, QColor(0, 64, 128)};
    for (int i = 0; i < 24; ++i)
        vectors << Vector("V", {40.0 + 60.0 * ((i * 7) % 24) / 23.0}, i * 15.0 + 2.5,
                          colors[i % 4], QStringLiteral("U%1 feeder").arg(i));
    return vectors;
}

// `count` named phasors in one unit, drawn from `seed`: angles anywhere, the
// quarter turns and a hair off them among them; magnitudes from 0 to full,
// short ones whose head reaches back past the centre among them. With
// `mixed` colours come in runs of a few, as a record's channels share trace
// colours, now and then a half-transparent one; without, every arrow is in
// one colour, as the channels of a record without phases are.
QList<CVectorItem> RandomDiagram(unsigned seed, int count, bool mixed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const QColor colors[] = {kRed, kBlue, kMagenta, QColor(0, 64, 128), QColor(0, 0, 0),
                             QColor(30, 160, 220, 128)};
    QList<CVectorItem> vectors;
    int color = 0;
    for (int i = 0; i < count; ++i) {
        double angle = -400.0 + 800.0 * unit(random);
        const double kind = unit(random);
        if (kind < 0.1)
            angle = 90.0 * std::floor(-4.0 + 9.0 * unit(random));
        else if (kind < 0.15)
            angle = 90.0 * std::floor(-4.0 + 9.0 * unit(random)) + 1e-9;
        double amplitude = 1000.0 * unit(random);
        if (unit(random) < 0.1)
            amplitude = 10.0 * unit(random);
        if (mixed && unit(random) < 0.3)
            color = int(unit(random) * 5.999);
        vectors << Vector("V", {amplitude}, angle, colors[color], QStringLiteral("I%1").arg(i));
    }
    return vectors;
}

} // namespace

Q_DECLARE_METATYPE(CVectorItem)
Q_DECLARE_METATYPE(VectorLabel)

class TestVectorPicture : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { QuillTest::seam().clear(); }

    void recordDefaults()
    {
        const CVectorItem item;
        for (const QVector<double>* s : {&item.m_amplitude, &item.m_angle, &item.m_real,
                                         &item.m_imag})
            QCOMPARE(*s, QVector<double>{0.0});
        QCOMPARE(item.m_color, QColor(0, 12, 160));
        QCOMPARE(item.m_auxReal, 0.1);
        QCOMPARE(item.m_auxInt2, 1);

        QCOMPARE(CVectorAxis().m_units, QStringList{"A"});
        QCOMPARE(CVectorAxis().m_amplitudeCells, 1);

        const CVectorZone zone;
        QCOMPARE(zone.m_fillColor, QColor(0, 0, 177));
        QCOMPARE(zone.m_lineColor, QColor(0, 0, 255));
        QCOMPARE(zone.m_fillColor.alpha(), 255);
        QCOMPARE(zone.m_lineColor.alpha(), 255);

        const CVectorAttr attr;
        QCOMPARE(attr.m_baseIndex, -1);
        QVERIFY(!attr.m_backColor.isValid());
        QCOMPARE(attr.m_width, 600);
    }

    void recordCopies()
    {
        CVectorItem source = Vector("V", {1, 2, 3}, 30, kRed, "Ua");
        CVectorItem copy(source);
        copy.m_amplitude[1] = 99;
        copy.m_angle[0] = -1;
        QCOMPARE(source.m_amplitude, (QVector<double>{1, 2, 3}));
        QCOMPARE(source.m_angle, QVector<double>{30});

        CVectorItem assigned;
        assigned = source;
        assigned.m_real[0] = 5;
        QCOMPARE(source.m_real, QVector<double>{0.0});

        CVectorItem byValue;
        byValue.AssignByValue(source);
        QCOMPARE(byValue.m_name, QStringLiteral("Ua"));
        QCOMPARE(byValue.m_amplitude, (QVector<double>{1, 2, 3}));
        QCOMPARE(byValue.m_color, kRed);
        byValue.m_amplitude[2] = 7;
        QCOMPARE(source.m_amplitude[2], 3.0);

        CVectorAttr a;
        a.m_selection = QBitArray(3, true);
        a.m_selection.clearBit(1);
        a.m_names = QStringList{"x", "y", "z"};
        a.m_baseIndex = 2;
        a.m_playSpeed = 7;
        CVectorAttr b;
        b = a;
        QCOMPARE(b.m_selection, a.m_selection);
        QCOMPARE(b.m_names, a.m_names);
        QCOMPARE(b.m_baseIndex, 2);
        QCOMPARE(b.m_playSpeed, 7.0);
        b.m_selection.setBit(1);
        QVERIFY(!a.m_selection.testBit(1));
    }

    void colorText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("color");
        QTest::newRow("three") << "255,0,0" << QColor(255, 0, 0);
        QTest::newRow("one component") << "12" << QColor(12, 0, 0);
        QTest::newRow("limited and extra") << "1,2,300,9" << QColor(1, 2, 255);
        QTest::newRow("negative") << "-5,10,20" << QColor(0, 10, 20);
        QTest::newRow("blanks") << " 7 , 8 ,9 " << QColor(7, 8, 9);
        QTest::newRow("letters") << "a,b,c" << QColor(0, 0, 0);
        QTest::newRow("empty") << "" << QColor(0, 0, 0);
        QTest::newRow("huge") << "99999999999999999999,1,1" << QColor(0, 1, 1);
        QTest::newRow("long digits") << "9999999999,1,1" << QColor(255, 1, 1);
    }

    void colorText()
    {
        QFETCH(QString, text);
        QFETCH(QColor, color);
        const QColor read = ColorFromText(text);
        QCOMPARE(read, color);
        QCOMPARE(read.alpha(), 255);
        QCOMPARE(ColorFromText(ColorToText(read)), read);
    }

    void otherTexts()
    {
        QCOMPARE(ColorToText(QColor(240, 35, 10)), QStringLiteral("240,35,10"));
        QCOMPARE(FlagToText(true), QStringLiteral("true"));
        QCOMPARE(FlagToText(false), QStringLiteral("false"));
        QVERIFY(FlagFromText("true"));
        QVERIFY(!FlagFromText("True"));
        QVERIFY(!FlagFromText("1"));
        QCOMPARE(NumberToText(1000), QStringLiteral("1000"));
        QCOMPARE(NumberToText(1.0), QStringLiteral("1"));
        QCOMPARE(NumberToText(1.23456789), QStringLiteral("1.23457"));
        QCOMPARE(NumberToText(1e7), QStringLiteral("1e+07"));
        QCOMPARE(IntFromText("x"), 0);
        QCOMPARE(NumberFromText("2.5"), 2.5);
    }

    void bevel()
    {
        // Rectangle (10,10,20,20): left 10, top 10, right 29, bottom 29.
        QImage image(40, 40, QImage::Format_RGB32);
        image.fill(Qt::black);
        {
            QPainter painter(&image);
            DrawChartBevel(painter, QRect(10, 10, 20, 20));
        }
        const QColor dark(64, 64, 64), light(192, 192, 192), white(255, 255, 255),
            grey(128, 128, 128);
        struct Probe { int x, y; QColor c; };
        const Probe probes[] = {
            {10, 10, dark},  {28, 10, dark},  {10, 28, dark},  // inner top and left
            {9, 9, light},   {29, 9, light},  {9, 29, light},  // one pixel outside
            {29, 29, white}, {29, 10, white}, {10, 29, white}, // inner right and bottom
            {30, 30, grey},  {30, 9, grey},   {9, 30, grey},   // one pixel outside
            {20, 20, Qt::black}, {31, 20, Qt::black}, {8, 20, Qt::black},
        };
        for (const Probe& p : probes)
            QVERIFY2(image.pixelColor(p.x, p.y) == p.c,
                     qPrintable(QStringLiteral("%1,%2").arg(p.x).arg(p.y)));
    }

    void bevelSamePixels_data()
    {
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QTransform>("transform");
        // Filled rows and columns where the painter moves by whole pixels,
        // lines where it does not; both must give the pixels of the lines.
        QTest::newRow("chart frame") << QRect(2, 2, 200, 300) << QTransform();
        QTest::newRow("moved by whole pixels") << QRect(5, 4, 37, 21) << QTransform::fromTranslate(7, 3);
        QTest::newRow("three pixels wide") << QRect(10, 10, 3, 3) << QTransform();
        QTest::newRow("one pixel wide") << QRect(10, 10, 1, 40) << QTransform();
        QTest::newRow("empty") << QRect(10, 10, 0, 0) << QTransform();
        QTest::newRow("scaled") << QRect(3, 3, 40, 30) << QTransform::fromScale(2, 1.5);
    }

    void bevelSamePixels()
    {
        QFETCH(QRect, area);
        QFETCH(QTransform, transform);
        QImage lines(240, 340, QImage::Format_RGB32);
        lines.fill(QColor(10, 20, 30));
        QImage bevel = lines;
        {
            QPainter painter(&lines);
            painter.setTransform(transform);
            BevelAsLines(painter, area);
        }
        {
            QPainter painter(&bevel);
            painter.setTransform(transform);
            DrawChartBevel(painter, area);
            // The painter's pen is left as the last pair's.
            QCOMPARE(painter.pen().color(), QColor(128, 128, 128));
        }
        // Tolerance: none, every pixel the same.
        QCOMPARE(DifferingPixels(lines, bevel, lines.rect()), 0);
    }

    void redrawSamePixels_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("offset");
        QTest::newRow("dock pane") << QSize(300, 200) << QPoint(0, 0);
        QTest::newRow("tall, moved painter") << QSize(204, 304) << QPoint(9, 4);
        QTest::newRow("wide") << QSize(520, 180) << QPoint(0, 0);
    }

    void redrawSamePixels()
    {
        // The diagram keeps its background between drawings and measures its
        // names once; every drawing, the first and the later ones, after a
        // change of the vectors and of the background colour, must be the
        // pixels of drawing each part in place.
        QFETCH(QSize, size);
        QFETCH(QPoint, offset);
        auto picture = Picture({});
        picture->resize(size);
        const QRect inside(offset + QPoint(1, 1), size - QSize(2, 2)); // F and its bevel
        QList<CVectorItem> vectors = Fan();
        QColor back = Qt::white;
        for (int round = 0; round < 4; ++round) {
            if (round == 2) {
                // The same names turned by 7 degrees, as on a cursor step.
                for (CVectorItem& v : vectors)
                    v.m_angle[0] += 7.0;
            }
            if (round == 3) {
                back = QColor(255, 255, 200);
                ParamGroupList doc;
                picture->SaveAttributes(doc);
                doc[0].SetValue(QStringLiteral("Background Color"), ColorToText(back));
                picture->LoadAttributes(doc);
            }
            picture->SetVectors(vectors);
            const auto [expected, drawn] = InPlaceAndDrawn(*picture, offset, vectors, back);
            // Tolerance: none, every pixel of F and its bevel the same.
            QCOMPARE(DifferingPixels(expected, drawn, inside), 0);
            if (offset.isNull()) {
                // And as the widget paints itself.
                const QImage grabbed = Grab(*picture);
                QCOMPARE(DifferingPixels(expected, grabbed, inside), 0);
            }
        }
    }


    void randomDiagramsSamePixels_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("offset");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("mixed");
        QTest::newRow("dock pane, many arrows") << QSize(300, 200) << QPoint(0, 0) << 2048 << true;
        QTest::newRow("dock pane, one colour") << QSize(300, 200) << QPoint(0, 0) << 2048 << false;
        QTest::newRow("narrow pane, moved painter")
            << QSize(44, 282) << QPoint(7, 3) << 1800 << true;
        QTest::newRow("narrow pane, one colour, moved painter")
            << QSize(44, 282) << QPoint(7, 3) << 1800 << false;
        QTest::newRow("square page, few arrows") << QSize(247, 247) << QPoint(0, 0) << 40 << true;
        QTest::newRow("wide, one colour, moved painter")
            << QSize(520, 180) << QPoint(13, 21) << 400 << false;
        QTest::newRow("page deep in a window, one colour")
            << QSize(247, 247) << QPoint(611, 389) << 2048 << false;
    }

    void randomDiagramsSamePixels()
    {
        // However the diagram draws its arrows, every pixel must be the one
        // of drawing each arrow turned into place in turn, over many
        // diagrams: the painter moved within its device, as a widget within
        // its window, and the diagram as the widget paints itself into a
        // window that holds it away from the corner.
        QFETCH(QSize, size);
        QFETCH(QPoint, offset);
        QFETCH(int, count);
        QFETCH(bool, mixed);
        auto picture = Picture({});
        picture->resize(size);
        QWidget window;
        window.resize(size + QSize(offset.x() + 5, offset.y() + 5));
        auto* placed = new CVectorPicture(&window);
        placed->setGeometry(QRect(offset, size));
        placed->setFont(picture->font());
        ParamGroupList doc;
        picture->SaveAttributes(doc);
        placed->LoadAttributes(doc);
        const QRect inside(offset + QPoint(1, 1), size - QSize(2, 2)); // F and its bevel
        for (unsigned seed = 1; seed <= 12; ++seed) {
            const QList<CVectorItem> vectors = RandomDiagram(seed, count, mixed);
            picture->SetVectors(vectors);
            placed->SetVectors(vectors);
            const auto [expected, drawn] = InPlaceAndDrawn(*picture, offset, vectors, Qt::white);
            QCOMPARE(DifferingPixels(expected, drawn, inside), 0);
            const QImage shown = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
            QCOMPARE(DifferingPixels(expected, shown, inside), 0);
        }
    }

    void geometry_data()
    {
        QTest::addColumn<QSize>("widget");
        QTest::addColumn<int>("side");
        QTest::addColumn<QPoint>("centre");
        QTest::addColumn<int>("radius");
        QTest::addColumn<int>("hx");
        QTest::addColumn<int>("hy");
        // d = min(W-4-20, H-4-20); S starts at 12; M = trunc((12 + 12+d-1)/2);
        // r0 = trunc(d/2); hx = trunc(min(W-4, d+40)/2); hy = trunc(min(H-4, d+20)/2).
        QTest::newRow("204x304") << QSize(204, 304) << 180 << QPoint(101, 101) << 90 << 100 << 100;
        QTest::newRow("400x300") << QSize(400, 300) << 276 << QPoint(149, 149) << 138 << 158 << 148;
        QTest::newRow("180x300") << QSize(180, 300) << 156 << QPoint(89, 89) << 78 << 88 << 88;
    }

    void geometry()
    {
        QFETCH(QSize, widget);
        QFETCH(int, side);
        QFETCH(QPoint, centre);
        QFETCH(int, radius);
        QFETCH(int, hx);
        QFETCH(int, hy);
        const VectorGeometry g = ComputeVectorGeometry(widget);
        QCOMPARE(g.frame, QRect(2, 2, widget.width() - 4, widget.height() - 4));
        QCOMPARE(g.side, side);
        QCOMPARE(g.square, QRect(12, 12, side, side));
        QCOMPARE(g.centre, centre);
        QCOMPARE(g.radius, radius);
        QCOMPARE(g.halfX, hx);
        QCOMPARE(g.halfY, hy);

        const QPointF tip = VectorTip(QPoint(101, 101), 90, -120);
        QVERIFY(std::fabs(tip.x() - (101 - 45)) < 1e-6);
        QVERIFY(std::fabs(tip.y() - (101 + 90 * std::sqrt(3.0) / 2)) < 1e-6);
        QCOMPARE(VectorLength(50, 90, 100), 45.0);
    }

    void construction()
    {
        CVectorPicture picture;
        QCOMPARE(picture.size(), QSize(180, 300).expandedTo(picture.minimumSizeHint()));
        QVERIFY(picture.windowFlags() & Qt::WindowStaysOnTopHint);
        const CVectorAttr& attr = picture.Attr();
        QCOMPARE(attr.m_title, QStringLiteral("Vectogram"));
        QCOMPARE(attr.m_backColor, QColor(Qt::white));
        QCOMPARE(attr.m_axisColor, QColor(214, 214, 159));
        QCOMPARE(attr.m_baseIndex, -1);
        QVERIFY(attr.m_selection.isEmpty());
        QCOMPARE(picture.Axes().size(), 4);
        QCOMPARE(picture.Axes().at(0).m_units,
                 (QStringList{"Ampere", "Kilo-Ampere", "A", "KA"}));
        QCOMPARE(picture.Axes().at(1).m_units,
                 (QStringList{"Volt", "Volt", "Kilo-Volt", "V", "KV"}));
        QCOMPARE(picture.Axes().at(2).m_units, (QStringList{"Watt", "Kilo-Watt", "W", "KW"}));
        QCOMPARE(picture.Axes().at(3).m_units, (QStringList{"Degree", "Kilo-Degree"}));
        for (const CVectorAxis& axis : picture.Axes()) {
            QCOMPARE(axis.m_maxAmplitude, 1000.0);
            QCOMPARE(axis.m_amplitudeCells, 4);
            QCOMPARE(axis.m_angleCells, 4);
        }
        QCOMPARE(picture.Zones().size(), 4);
        for (int i = 0; i < 4; ++i) {
            const CVectorZone& z = picture.Zones().at(i);
            QCOMPARE(z.m_name, QStringLiteral("Zone%1").arg(i));
            QCOMPARE(z.m_startAngle, 60.0 * i);
            QCOMPARE(z.m_endAngle, 60.0 * i + 30);
            QCOMPARE(z.m_lowerBound, 40.0);
            QCOMPARE(z.m_upperBound, 100.0);
            QCOMPARE(z.m_fillColor, QColor(255 - 15 * i, 35 * i, 10 * i));
            QCOMPARE(z.m_lineColor, QColor(15 * i, 255 - 35 * i, 10 * i));
        }
    }

    void unitMaxima()
    {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double inf = std::numeric_limits<double>::infinity();
        CVectorPicture picture;
        picture.SetVectors({Vector("V", {3, -7}, 0, kRed), Vector("", {0.5}, 0, kRed),
                            Vector("A", {nan, inf}, 0, kRed), Vector("W", {}, 0, kRed),
                            Vector("V", {6}, 0, kRed)});
        const QHash<QString, double>& max = picture.UnitMax();
        QCOMPARE(max.size(), 4);
        QCOMPARE(max.value("V"), 7.0);      // |-7|, a later sample of the first vector
        QCOMPARE(max.value("NoUnit"), 0.5); // the empty unit
        QCOMPARE(max.value("A"), 0.00001);  // no finite sample: the floor
        QCOMPARE(max.value("W"), 0.00001);  // no sample at all
        // Unselected vectors count as well.
        HandBack(picture, [](CVectorAttr& a) { a.m_selection.fill(false); });
        picture.RecalAmplitude();
        QCOMPARE(picture.UnitMax().value("V"), 7.0);
    }

    void threePhases()
    {
        // 100 at 0, -120 and 120 degrees, all in "V": each reaches r0 = 90.
        auto picture = Picture({Vector("V", {100}, 0, kRed), Vector("V", {100}, -120, kBlue),
                                Vector("V", {100}, 120, kMagenta)});
        const QImage image = Grab(*picture);
        const double h = 45 * std::sqrt(3.0); // 90 sin 120
        QVERIFY(Near(image, 146, 101, kRed));
        QVERIFY(Near(image, 101 - 22.5, 101 + h / 2, kBlue));
        QVERIFY(Near(image, 101 - 22.5, 101 - h / 2, kMagenta));
        QVERIFY(Near(image, 191, 101, kRed));
        QVERIFY(Near(image, 56, 101 + h, kBlue));
        QVERIFY(Near(image, 56, 101 - h, kMagenta));
        QVERIFY(std::fabs(RayLength(image, 0, kRed) - 90) <= 1);
        QVERIFY(std::fabs(RayLength(image, -120, kBlue) - 90) <= 1);
        QVERIFY(std::fabs(RayLength(image, 120, kMagenta) - 90) <= 1);
        // The bevel frames F = (2,2,200,300).
        QCOMPARE(image.pixelColor(50, 2), QColor(64, 64, 64));
        QCOMPARE(image.pixelColor(50, 1), QColor(192, 192, 192));
        QCOMPARE(image.pixelColor(201, 150), QColor(255, 255, 255));
        QCOMPARE(image.pixelColor(202, 150), QColor(128, 128, 128));
    }

    void labels()
    {
        // Each name is written in its vector's colour inside the box the
        // layout gives it, within the frame: "Ua" at the tip of the arrow
        // pointing right, "Ib" at the one pointing up.
        auto picture = Picture({Vector("V", {100}, 0, kRed, "Ua"),
                                Vector("A", {100}, 90, kBlue, "Ib")});
        const QImage image = Grab(*picture);
        const QVector<QRect> boxes = picture->LabelBoxes();
        QCOMPARE(boxes.size(), 2);
        const QRect bounds = CVectorPicture::LabelBounds(ComputeVectorGeometry(picture->size()));
        const auto count = [&image](const QRect& area, const QColor& color) {
            int n = 0;
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x)
                    n += Same(image.pixelColor(x, y), color);
            return n;
        };
        for (int i = 0; i < 2; ++i) {
            QVERIFY(!boxes.at(i).isNull());
            QVERIFY(bounds.contains(boxes.at(i)));
            QVERIFY(count(boxes.at(i), i == 0 ? kRed : kBlue) > 5);
        }
        QVERIFY(!boxes.at(0).intersects(boxes.at(1)));
        // Near their tips (191, 101) and (101, 11): within a name's size.
        const QPoint ua(191, 101), ib(101, 11);
        QVERIFY((NearestPointOf(boxes.at(0), ua) - ua).manhattanLength() <= 30);
        QVERIFY((NearestPointOf(boxes.at(1), ib) - ib).manhattanLength() <= 30);
    }

    void labelLayout_data()
    {
        QTest::addColumn<QVector<VectorLabel>>("labels");
        QTest::addColumn<QRect>("bounds");
        QTest::addColumn<int>("least"); // how many find a place, at least
        QTest::addColumn<int>("most");  // and at most
        const QSize name(30, 14);
        // Fifteen tips in one point: every name must move to a place of its own.
        QVector<VectorLabel> same;
        for (int i = 0; i < 15; ++i)
            same.append({QPointF(100, 100), 10.0, name});
        QTest::newRow("fifteen at one tip") << same << QRect(4, 4, 196, 196) << 15 << 15;
        // Fifteen phasors of three-phase sets: tips at radius 90 in three
        // bunches 2 degrees apart, and the short 3U0/3I0 ones at the centre.
        QVector<VectorLabel> sets;
        for (int i = 0; i < 15; ++i) {
            const double a = (i % 3) * 120.0 + (i / 3) * 2.0;
            const double r = i % 5 == 4 ? 3.0 : 90.0;
            const QPointF tip(101 + r * std::cos(a * kPi / 180), 101 - r * std::sin(a * kPi / 180));
            sets.append({tip, a, QSize(20 + 3 * (i % 4), 14)});
        }
        QTest::newRow("three-phase sets") << sets << QRect(4, 4, 196, 196) << 15 << 15;
        // Tips at the border: the names stay inside.
        QVector<VectorLabel> edge{{QPointF(199, 100), 0.0, name}, {QPointF(100, 199), -90.0, name},
                                  {QPointF(4, 4), 135.0, name}};
        QTest::newRow("tips at the border") << edge << QRect(4, 4, 196, 196) << 3 << 3;
        // More names than the area holds (2 x 3 of them at most): the rest
        // get no place, none overlaps.
        QVector<VectorLabel> crowd;
        for (int i = 0; i < 12; ++i)
            crowd.append({QPointF(30, 20), 0.0, name});
        QTest::newRow("more than fit") << crowd << QRect(0, 0, 60, 45) << 1 << 6;
        // A record's most channels, 2048 tips round the circle: the area
        // holds a few hundred names, the rest get none.
        QVector<VectorLabel> many;
        for (int i = 0; i < 2048; ++i) {
            const double a = i * 0.7;
            const QPointF tip(300 + 140 * std::cos(a * kPi / 180),
                              150 - 140 * std::sin(a * kPi / 180));
            many.append({tip, a, QSize(24 + i % 16, 14)});
        }
        QTest::newRow("2048 names") << many << QRect(4, 4, 592, 292) << 100 << 2048;
        // A name wider than the area, a tip without a place.
        const double nan = std::numeric_limits<double>::quiet_NaN();
        QVector<VectorLabel> bad{{QPointF(50, 50), 0.0, QSize(300, 14)},
                                 {QPointF(nan, 50), 0.0, name}, {QPointF(50, 50), 0.0, name}};
        QTest::newRow("too wide, no tip") << bad << QRect(0, 0, 100, 100) << 1 << 1;
    }

    void labelLayout()
    {
        // The layout's promise: every placed name lies inside the bounds and
        // no two placed names intersect.
        QFETCH(QVector<VectorLabel>, labels);
        QFETCH(QRect, bounds);
        QFETCH(int, least);
        QFETCH(int, most);
        const QVector<QRect> boxes = PlaceVectorLabels(labels, bounds);
        QCOMPARE(boxes.size(), labels.size());
        int n = 0;
        for (int i = 0; i < boxes.size(); ++i) {
            if (boxes.at(i).isNull())
                continue;
            ++n;
            QCOMPARE(boxes.at(i).size(), labels.at(i).size);
            QVERIFY2(bounds.contains(boxes.at(i)), qPrintable(QString::number(i)));
            for (int k = 0; k < i; ++k)
                QVERIFY2(boxes.at(k).isNull() || !boxes.at(k).intersects(boxes.at(i)),
                         qPrintable(QStringLiteral("%1 and %2").arg(k).arg(i)));
        }
        QVERIFY2(n >= least && n <= most, qPrintable(QString::number(n)));
        // A name with room at its tip goes just beyond it along its arrow.
        if (QTest::currentDataTag() == QByteArray("fifteen at one tip"))
            QVERIFY((NearestPointOf(boxes.at(0), labels.at(0).tip) - QPoint(100, 100))
                        .manhattanLength()
                    <= 4);
    }

    void circles()
    {
        // Cell count 4, d = 180: radii d/8, d/4, 3d/8, d/2 along the 45 degree ray.
        auto picture = Picture({});
        const QImage image = Grab(*picture);
        const double c = std::cos(kPi / 4);
        for (double r : {22.5, 45.0, 67.5, 90.0})
            QVERIFY2(Near(image, 101 + r * c, 101 - r * c, kAxis), qPrintable(QString::number(r)));
        // Between the circles the background shows.
        for (double r : {11.0, 34.0, 56.0, 79.0, 100.0})
            QCOMPARE(image.pixelColor(int(std::lround(101 + r * c)), int(std::lround(101 - r * c))),
                     QColor(Qt::white));
        // The axes: vertical from y 1 to 201, horizontal from x 1 to 201.
        QCOMPARE(image.pixelColor(101, 150), kAxis);
        QCOMPARE(image.pixelColor(150, 101), kAxis);
        QCOMPARE(image.pixelColor(101, 230), QColor(Qt::white));
    }

    void perUnitScale_data()
    {
        QTest::addColumn<QList<CVectorItem>>("vectors");
        QTest::addColumn<double>("angle");  // of the measured vector
        QTest::addColumn<QColor>("color");
        QTest::addColumn<double>("length"); // amplitude x r0 / unit maximum
        const QList<CVectorItem> units = {Vector("V", {100}, 0, kRed),
                                          Vector("V", {50}, 90, kBlue),
                                          Vector("A", {2}, 180, kMagenta)};
        QTest::newRow("V 100 of 100") << units << 0.0 << kRed << 90.0;
        QTest::newRow("V 50 of 100") << units << 90.0 << kBlue << 45.0;
        QTest::newRow("A 2 of 2") << units << 180.0 << kMagenta << 90.0;
        QTest::newRow("later sample larger")
            << QList<CVectorItem>{Vector("V", {50, 100}, 45, kRed)} << 45.0 << kRed << 45.0;
        QTest::newRow("empty unit")
            << QList<CVectorItem>{Vector("", {3}, 30, kRed), Vector("", {6}, 200, kBlue)}
            << 30.0 << kRed << 45.0;
    }

    void perUnitScale()
    {
        QFETCH(QList<CVectorItem>, vectors);
        QFETCH(double, angle);
        QFETCH(QColor, color);
        QFETCH(double, length);
        auto picture = Picture(vectors);
        const QImage image = Grab(*picture);
        QVERIFY2(std::fabs(RayLength(image, angle, color) - length) <= 1,
                 qPrintable(QString::number(RayLength(image, angle, color))));
    }

    void zeroAmplitude()
    {
        // Its own unit's maximum is the floor 0.00001: length 0, head at M and
        // the two points 5 px behind it.
        auto picture = Picture({Vector("V", {10}, 90, kBlue), Vector("kV", {0}, 0, kRed)});
        const QImage image = Grab(*picture);
        QCOMPARE(image.pixelColor(101, 101), kRed);
        QVERIFY(Near(image, 97, 101, kRed));
        QVERIFY(!Near(image, 110, 101, kRed));
        QVERIFY(std::fabs(RayLength(image, 90, kBlue) - 90) <= 1);
    }

    void reference()
    {
        // Vector 0 at 30 degrees is the reference; vector 1 at 120 degrees.
        auto picture = Picture({Vector("V", {100}, 30, kRed), Vector("V", {100}, 120, kBlue)});
        HandBack(*picture, [](CVectorAttr& a) { a.m_baseIndex = 0; });
        QImage image = Grab(*picture);
        // 120 - 30 = 90: straight up from M to y = 101 - 90 = 11.
        for (int y = 12; y <= 95; y += 6)
            QVERIFY(Same(image.pixelColor(101, y), kBlue));
        QVERIFY(Near(image, 101, 11, kBlue));
        QVERIFY(std::fabs(RayLength(image, 0, kRed) - 90) <= 1); // the reference at 0

        // The reference unselected: angles are drawn as they are.
        HandBack(*picture, [](CVectorAttr& a) { a.m_selection.clearBit(0); });
        QCOMPARE(picture->Attr().m_baseIndex, 0);
        image = Grab(*picture);
        QCOMPARE(image.pixelColor(101, 50), kAxis);
        QVERIFY(Near(image, 101 - 22.5, 101 - 45 * std::sqrt(3.0) / 2, kBlue));
        QCOMPARE(CountColor(image, kRed), 0);
    }

    void robustness_data()
    {
        QTest::addColumn<QString>("axes");     // "none", or the first axis's cell count
        QTest::addColumn<QList<CVectorItem>>("vectors");
        QTest::addColumn<int>("base");
        QTest::addColumn<bool>("circles");     // axis colour on the 45 degree ray
        QTest::addColumn<bool>("redDrawn");
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double inf = std::numeric_limits<double>::infinity();
        const QList<CVectorItem> one = {Vector("V", {10}, 0, kRed)};
        QTest::newRow("no axes") << "none" << one << -1 << false << true;
        QTest::newRow("cell count -1") << "-1" << one << -1 << false << true;
        QTest::newRow("cell count 0") << "0" << one << -1 << false << true;
        CVectorItem noAmplitude = Vector("V", {}, 0, kRed);
        CVectorItem noAngle = Vector("V", {10}, 0, kRed);
        noAngle.m_angle.clear();
        QTest::newRow("empty amplitude") << "4" << QList<CVectorItem>{noAmplitude} << -1 << true
                                         << false;
        QTest::newRow("empty angle") << "4" << QList<CVectorItem>{noAngle} << -1 << true << false;
        QTest::newRow("NaN magnitude")
            << "4" << QList<CVectorItem>{Vector("V", {nan}, 0, kRed), Vector("V", {5}, 90, kBlue)}
            << -1 << true << false;
        QTest::newRow("infinite angle")
            << "4" << QList<CVectorItem>{Vector("V", {5}, inf, kRed)} << -1 << true << false;
        QTest::newRow("reference 99") << "4" << one << 99 << true << true;
        CVectorItem badReference = Vector("V", {5}, nan, kBlue);
        QTest::newRow("reference without angle")
            << "4" << QList<CVectorItem>{badReference, Vector("V", {10}, 0, kRed)} << 0 << true
            << true;
    }

    void robustness()
    {
        QFETCH(QString, axes);
        QFETCH(QList<CVectorItem>, vectors);
        QFETCH(int, base);
        QFETCH(bool, circles);
        QFETCH(bool, redDrawn);
        auto picture = Picture(vectors);
        ParamGroupList doc;
        picture->SaveAttributes(doc);
        if (axes == QLatin1String("none"))
            doc.removeAt(doc.FindGroup("Axis0", QString()));
        else
            doc[doc.FindGroup("Axis0", QString())].SetValue("Amplitude Cell Count", axes);
        picture->LoadAttributes(doc);
        QCOMPARE(picture->Axes().isEmpty(), axes == QLatin1String("none"));
        HandBack(*picture, [base](CVectorAttr& a) { a.m_baseIndex = base; });

        const QImage image = Grab(*picture);
        const double c = std::cos(kPi / 4);
        QCOMPARE(Near(image, 101 + 45 * c, 101 - 45 * c, kAxis), circles);
        QCOMPARE(CountColor(image, kRed) > 0, redDrawn);
        if (redDrawn) // drawn at its own angle 0 (a reference without angle counts as 0)
            QVERIFY(Near(image, 101 + 30, 101, kRed));
    }

    void setVectors()
    {
        CVectorPicture picture;
        const QList<CVectorItem> abc = {Vector("V", {1}, 0, kRed, "a"),
                                        Vector("V", {1}, 0, kRed, "b"),
                                        Vector("V", {1}, 0, kRed, "c")};
        picture.SetVectors(abc);
        QCOMPARE(picture.Attr().m_names, (QStringList{"a", "b", "c"}));
        QCOMPARE(picture.Attr().m_selection, QBitArray(3, true));

        const auto select = [&picture](QBitArray bits) {
            HandBack(picture, [bits](CVectorAttr& a) { a.m_selection = bits; });
        };
        QBitArray onlyA(3);
        onlyA.setBit(0);
        select(onlyA);
        picture.SetVectors(abc);
        QCOMPARE(picture.Attr().m_selection, onlyA);

        // One changed name: only that vector is selected again.
        QList<CVectorItem> changed = abc;
        changed[2].m_name = "z";
        picture.SetVectors(changed);
        QCOMPARE(picture.Attr().m_names, (QStringList{"a", "b", "z"}));
        QBitArray az = onlyA;
        az.setBit(2);
        QCOMPARE(picture.Attr().m_selection, az);

        // Another length: all selected again.
        select(onlyA);
        picture.SetVectors(abc.mid(0, 2));
        QCOMPARE(picture.Attr().m_names, (QStringList{"a", "b"}));
        QCOMPARE(picture.Attr().m_selection, QBitArray(2, true));
        QCOMPARE(picture.GetVectors().size(), 2);
    }

    void saveConstructed()
    {
        CVectorPicture picture;
        ParamGroupList doc;
        picture.SaveAttributes(doc);
        QCOMPARE(doc.size(), 9);
        QCOMPARE(doc.at(0).first, QStringLiteral("Vectogram Display Attribute"));
        QCOMPARE(doc.at(0).second, QStringLiteral("HALDERN OSTRAVEL CONTROL TECHNOLOGY CO.LTD"));
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(doc.at(1 + i).first, QStringLiteral("Axis%1").arg(i));
            QCOMPARE(doc.at(5 + i).first, QStringLiteral("Vector Zone%1").arg(i));
            QVERIFY(doc.at(1 + i).second.isEmpty());
            QVERIFY(doc.at(5 + i).second.isEmpty());
            QCOMPARE(doc.at(1 + i).GetValue("Max Amplitude", QString()), QStringLiteral("1000"));
        }
        QStringList keys;
        for (const ParamItem& item : doc.at(0).items)
            keys << item.key;
        QCOMPARE(keys, (QStringList{"Window Title", "Window Width", "Window Height",
                                    "Background Color", "Axis Color", "Show Axis", "Show Title",
                                    "Show Vector Name", "Show Vector Path",
                                    "Vector Name Zone Location", "Play Speed"}));
        QCOMPARE(doc.GetValue("Window Title", QString()), QStringLiteral("Vectogram"));
        QCOMPARE(doc.GetValue("Background Color", QString()), QStringLiteral("255,255,255"));
        QCOMPARE(doc.GetValue("Axis Color", QString()), QStringLiteral("214,214,159"));
        QCOMPARE(doc.GetValue("Show Axis", QString()), QStringLiteral("true"));
        QCOMPARE(doc.GetValue("Play Speed", QString()), QStringLiteral("1"));
        QCOMPARE(doc.at(1).GetValue("Unit", QString()), QStringLiteral("Ampere"));
        QCOMPARE(doc.at(1).items.size(), 4);
        QCOMPARE(doc.at(6).GetValue("Start Angle", QString()), QStringLiteral("60"));
        QCOMPARE(doc.at(6).GetValue("End Angle", QString()), QStringLiteral("90"));
        QCOMPARE(doc.at(6).GetValue("Fill Color", QString()), QStringLiteral("240,35,10"));
        QCOMPARE(doc.at(6).GetValue("Line Color", QString()), QStringLiteral("15,220,10"));
        QCOMPARE(doc.at(6).items.size(), 7);

        // Saving again replaces values in place: no group or item is added.
        picture.SaveAttributes(doc);
        QCOMPARE(doc.size(), 9);
        QCOMPARE(doc.at(0).items.size(), 11);
    }

    void loadBack_data()
    {
        QTest::addColumn<bool>("throughFile");
        QTest::newRow("in memory") << false;
        QTest::newRow("through a file") << true;
    }

    void loadBack()
    {
        QFETCH(bool, throughFile);
        CVectorPicture source;
        ParamGroupList doc;
        source.SaveAttributes(doc);
        doc[0].SetValue("Window Title", "Phasors = left");
        doc[0].SetValue("Window Width", "321");
        doc[0].SetValue("Show Title", "false");
        doc[0].SetValue("Play Speed", "2.5");
        doc[0].SetValue("Vector Name Zone Location", "3");
        doc[2].SetValue("Amplitude Cell Count", "6");
        doc[7].SetValue("Line Color", "12");
        doc[8].SetValue("Fill Color", "1,2,300,9");
        if (throughFile) {
            QuillTest::WorkDir dir;
            const QString path = dir.filePath("vector.attr");
            QVERIFY(doc.Save(path));
            ParamGroupList read;
            QVERIFY(read.Load(path));
            doc = read;
        }
        CVectorPicture target;
        target.LoadAttributes(doc);
        const CVectorAttr& attr = target.Attr();
        QCOMPARE(attr.m_title, QStringLiteral("Phasors = left"));
        QCOMPARE(attr.m_width, 321);
        QCOMPARE(attr.m_height, 400);
        QCOMPARE(attr.m_backColor, QColor(Qt::white));
        QCOMPARE(attr.m_axisColor, QColor(214, 214, 159));
        QVERIFY(attr.m_showAxis);
        QVERIFY(!attr.m_showTitle);
        QCOMPARE(attr.m_playSpeed, 2.5);
        QCOMPARE(attr.m_nameZoneLocation, 3);
        QCOMPARE(target.Axes().size(), 4);
        QCOMPARE(target.Axes().at(1).m_units, QStringList{"Volt"}); // entry 0 only
        QCOMPARE(target.Axes().at(1).m_amplitudeCells, 6);
        QCOMPARE(target.Axes().at(3).m_maxAmplitude, 1000.0);
        QCOMPARE(target.Axes().at(3).m_angleCells, 4);
        QCOMPARE(target.Zones().size(), 4);
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(target.Zones().at(i).m_name, source.Zones().at(i).m_name);
            QCOMPARE(target.Zones().at(i).m_startAngle, source.Zones().at(i).m_startAngle);
            QCOMPARE(target.Zones().at(i).m_endAngle, source.Zones().at(i).m_endAngle);
            QCOMPARE(target.Zones().at(i).m_upperBound, 100.0);
        }
        QCOMPARE(target.Zones().at(1).m_fillColor, QColor(240, 35, 10));
        QCOMPARE(target.Zones().at(2).m_lineColor, QColor(12, 0, 0));
        QCOMPARE(target.Zones().at(3).m_fillColor, QColor(1, 2, 255));
    }

    void loadDisplayOnly()
    {
        // Only the first group is read for display keys, whatever its name;
        // no "Axis0" group leaves the diagram without axes and zones.
        ParamGroupList doc;
        doc[doc.AddGroup("Anything", "")].SetValue("Background Color", "0,0,255");
        auto picture = Picture({});
        picture->LoadAttributes(doc);
        QVERIFY(picture->Axes().isEmpty());
        QVERIFY(picture->Zones().isEmpty());
        QCOMPARE(picture->Attr().m_axisColor, QColor(0, 255, 0)); // the missing key's default
        QCOMPARE(picture->Attr().m_width, 600);
        QCOMPARE(Grab(*picture).pixelColor(30, 280), QColor(0, 0, 255));

        ParamGroupList none;
        none.AddGroup("Vectogram Display Attribute", "");
        picture->LoadAttributes(none);
        QCOMPARE(Grab(*picture).pixelColor(30, 280), QColor(255, 0, 0));

        // Numbers that do not read become 0; a gap ends the list of axes.
        ParamGroupList gaps;
        gaps.AddGroup("Display", "");
        gaps[gaps.AddGroup("Axis0", "")].SetValue("Max Amplitude", "lots");
        gaps.AddGroup("Axis2", "");
        gaps[gaps.AddGroup("Vector Zone0", "")].SetValue("Start Angle", "x");
        picture->LoadAttributes(gaps);
        QCOMPARE(picture->Axes().size(), 1);
        QCOMPARE(picture->Axes().at(0).m_maxAmplitude, 0.0);
        QCOMPARE(picture->Axes().at(0).m_amplitudeCells, 0);
        QCOMPARE(picture->Axes().at(0).m_units, QStringList{QString()});
        QCOMPARE(picture->Zones().size(), 1);
        QCOMPARE(picture->Zones().at(0).m_startAngle, 0.0);
        QCOMPARE(picture->Zones().at(0).m_fillColor, QColor(0, 255, 0));
    }

    void contextMenu()
    {
        CVectorPicture picture;
        std::unique_ptr<QMenu> menu(picture.CreateContextMenu());
        QCOMPARE(menu->parent(), &picture);
        const QList<QAction*> actions = menu->actions();
        QCOMPARE(actions.size(), 2);
        QCOMPARE(actions.at(0)->text(), QStringLiteral("Attribute"));
        QCOMPARE(actions.at(0)->shortcut(), QKeySequence(QStringLiteral("Ctrl+N")));
        QCOMPARE(actions.at(1)->text(), QStringLiteral("Show Selections"));
        QCOMPARE(actions.at(1)->shortcut(), QKeySequence(QStringLiteral("Ctrl+P")));

        // "Show Selections" runs the selection dialog through the seam.
        actions.at(1)->trigger();
        QCOMPARE(QuillTest::seam().dialogsSeen, QStringList{"CVectorShowSet"});
        // "Attribute" runs the attribute dialog; rejected, it changes nothing.
        actions.at(0)->trigger();
        QCOMPARE(QuillTest::seam().dialogsSeen, (QStringList{"CVectorShowSet", "CVectorSet"}));
        QCOMPARE(picture.Axes().size(), 4);
    }

    void showPicture()
    {
        CVectorPicture picture;
        QCOMPARE(picture.ShowPicture(), 0);
        QVERIFY(picture.isVisible());
        picture.Resize(QSize(10, 10));
        QCOMPARE(picture.size(), QSize(10, 10).expandedTo(picture.minimumSizeHint()));
    }
};

QUILL_TEST_MAIN(TestVectorPicture)
#include "tst_vectorpicture.moc"
