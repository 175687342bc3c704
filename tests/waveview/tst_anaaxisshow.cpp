/*
 * Drives the analogue axis column with synthetic mouse, wheel and menu input and checks the
 * selection, grouping, band heights, limits and printed output that follow. Record builds channels
 * with known samples and ShowView puts them into a view of fixed size, which is what makes the
 * pixel positions in the tests predictable. Results are read from the record's show attributes,
 * from grabbed pixels, or from the texts that TextDevice catches during a paint. Band rectangles
 * are brought up to date by painting, so a test grabs the column before it reads GroupRect. The
 * environment is a shared singleton that init resets before each test.
 */
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPaintEngine>
#include <QScrollBar>
#include <QtTest>
#include <climits>
#include <cmath>

#include "canaaxisset.h"
#include "canaaxisshow.h"
#include "canalogueshow.h"
#include "cverticalslider.h"
#include "cwaveshow.h"
#include "cwavetoolenv.h"
#include "quilltest.h"
#include "waveviewfixture.h"

namespace {

// A paint engine that keeps the texts drawn through it with the pen they
// were drawn in, so a test reads what a widget wrote where.
class TextRecorder : public QPaintEngine
{
public:
    // One text as it reached the engine. The position is in device coordinates and marks the
    // text's baseline, not the top of its cell.
    struct Item
    {
        QPointF pos;
        QString text;
        QColor colour;
    };
    // Texts are appended in drawing order and not cleared here, so whoever wants the texts of a
    // single paint uses a fresh device, as TextsOf does.
    QVector<Item> items;

    // Claiming all features keeps QPainter from emulating some of them itself, so that pens and
    // transforms arrive here unchanged through updateState.
    TextRecorder() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    // drawTextItem is given neither pen nor transform, so both are remembered here as QPainter
    // announces them before the drawing call they apply to.
    void updateState(const QPaintEngineState& state) override
    {
        // Only the parts flagged as dirty are taken over. A pen that was set once stays in force
        // for every following text until the next change.
        if (state.state() & QPaintEngine::DirtyPen)
            m_pen = state.pen().color();
        if (state.state() & QPaintEngine::DirtyTransform)
            m_transform = state.transform();
    }
    // Everything but text is dropped. The empty overrides also keep the base class from turning
    // one kind of shape into calls for another.
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPath(const QPainterPath&) override {}
    void drawRects(const QRectF*, int) override {}
    void drawRects(const QRect*, int) override {}
    void drawLines(const QLineF*, int) override {}
    void drawLines(const QLine*, int) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
    void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override {}
    void drawTextItem(const QPointF& p, const QTextItem& item) override
    {
        // The point comes in the painter's own coordinates. Mapping it makes positions comparable
        // between items even if the widget translated the painter between them.
        items.append({m_transform.map(p), item.text(), m_pen});
    }
    // A user type keeps Qt from taking this for one of its built-in engines.
    Type type() const override { return QPaintEngine::User; }

private:
    QColor m_pen;
    QTransform m_transform;
};

// A paint target without pixels: it reports a size and a resolution and passes all drawing to its
// recorder. The recorder lives inside the device, so its items must be read or copied before the
// device goes out of scope.
class TextDevice : public QPaintDevice
{
public:
    explicit TextDevice(const QSize& size) : m_size(size) {}
    QPaintEngine* paintEngine() const override { return &m_engine; }
    TextRecorder& recorder() { return m_engine; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return m_size.width();
        case PdmHeight:
            return m_size.height();
        case PdmWidthMM:
            // 96 dots per inch of 25.4 mm, kept in whole numbers: 300 pixels give 300 * 254 / 960
            // = 79 mm. It has to agree with the resolution reported below.
            return m_size.width() * 254 / 960;
        case PdmHeightMM:
            return m_size.height() * 254 / 960;
        case PdmNumColors:
            // The colour count of a 32-bit device does not fit into an int, so the largest int
            // stands for it.
            return INT_MAX;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            // Qt asks for this ratio as a fixed-point number, so a ratio of 1 is reported as the
            // scale factor itself.
            return int(QPaintDevice::devicePixelRatioFScale());
        }
        return 0;
    }

private:
    QSize m_size;
    // Mutable because paintEngine() is const but has to hand out a pointer through which the
    // painter changes the engine.
    mutable TextRecorder m_engine;
};

// The texts a widget writes when it paints, in drawing order.
QVector<TextRecorder::Item> TextsOf(QWidget* widget)
{
    // The device has the widget's size, so positions in the recorded items can be compared
    // directly with widget coordinates. The items are returned by value and outlive the device.
    TextDevice device(widget->size());
    widget->render(&device);
    return device.recorder().items;
}

using QuillTest::CountColour;

// Delivers the event synchronously and straight to the widget, so its effect can be checked on the
// next line. No window system is involved, which also allows positions outside the widget, as
// dropOutsideColumnKeepsGroup needs.
void Send(QWidget* w, QEvent::Type type, const QPoint& pos, Qt::MouseButton button,
          Qt::MouseButtons buttons)
{
    QMouseEvent event(type, pos, w->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

// For a press, Qt counts the button that caused the event among the buttons held, so it is passed
// twice.
void Press(QWidget* w, const QPoint& pos, Qt::MouseButton button = Qt::LeftButton)
{
    Send(w, QEvent::MouseButtonPress, pos, button, button);
}

// No button causes a move, so only the held ones matter. Passing Qt::NoButton imitates a pointer
// that moves after the button was let go, which ends a press in the column.
void Move(QWidget* w, const QPoint& pos, Qt::MouseButtons buttons)
{
    Send(w, QEvent::MouseMove, pos, Qt::NoButton, buttons);
}

// After a release the button is no longer among those held, hence the empty set at the end.
void Release(QWidget* w, const QPoint& pos, Qt::MouseButton button = Qt::LeftButton)
{
    Send(w, QEvent::MouseButtonRelease, pos, button, Qt::NoButton);
}

// The delta is an angle in eighths of a degree, 120 being one notch of a common wheel. The pixel
// delta stays empty, so a receiver has only the angle to go by.
void Wheel(QWidget* w, int delta, Qt::KeyboardModifiers modifiers)
{
    const QPoint pos(10, 10);
    QWheelEvent event(pos, w->mapToGlobal(pos), QPoint(), QPoint(0, delta), Qt::NoButton,
                      modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &event);
}

} // namespace

class TestAnaAxisShow : public QObject
{
    Q_OBJECT
private slots:
    // The test framework calls init before and cleanup after each test, and again for each row of
    // a data-driven one, so no row inherits settings from the row before.
    void init();
    void cleanup();
    void rowTextsAndValues_data();
    void rowTextsAndValues();
    void selectedRowColours();
    void selectionByIndexNotByName();
    void noAnalogueChannels();
    void withoutRecordOnlyBackground();
    void bandsLineUpWithTheWavePane();
    void groupRectsOnlyOfPaintedBands();
    void pressSelectsChannel();
    void dragOntoAnotherBand();
    void dropOnEmptyColumnTakesSmallestFreeGroup();
    void moveWithoutButtonCancels();
    void dropOutsideColumnKeepsGroup();
    void pressWithoutMoveKeepsDragCandidate();
    void groupButtons();
    void contextMenuEntries();
    void contextMenuCommands();
    void coordinateSettingApplies_data();
    void coordinateSettingApplies();
    void coordinateSettingRefusesUnusableRange_data();
    void coordinateSettingRefusesUnusableRange();
    void wheel();
    void printPieces();
    void comparisonHandle();

private:
    // A record of the named channels with known samples: channel k has raw
    // sample i = (k + 1) * (i - 50), a = 0.5, b = 1, ratios 1000 / 5 with
    // primary values in the file, unit A, axis limit 100.
    static std::unique_ptr<CComtradeFile> Record(const QStringList& names, int samples = 200);
    // A shown view of 1000 x 600 around the record: the axis column is
    // 300 x 412.
    static void ShowView(CWaveShow& view, CComtradeFile* record);
};

std::unique_ptr<CComtradeFile> TestAnaAxisShow::Record(const QStringList& names, int samples)
{
    auto record = Fixture::Record(names, {}, samples);
    for (int k = 0; k < names.size(); ++k) {
        CAnaChannel& c = record->m_analogs[k];
        c.m_unit = QStringLiteral("A");
        c.m_a = 0.5;
        c.m_b = 1.0;
        c.m_primary = 1000.0;
        c.m_secondary = 5.0;
        c.m_ps = 1;
        c.m_min = -99999;
        c.m_max = 99999;
        c.m_showMode = 300;
        // The samples are negative below index 50 and zero at it. Channel 0 has 73 at sample 123,
        // and channel 1 has 146.
        for (int i = 0; i < samples; ++i)
            c.m_raw.append((k + 1) * (i - 50));
        c.m_valid = QBitArray(samples, true);
        record->m_analogMax.append(100.0);
        // A band 60 high with a limit of 100 gives 60 * 45 / 100 = 27. Tests that change a height
        // or a limit expect the scale to follow the same formula.
        record->m_showAttr.m_anaScale[k] = 60.0 * 45.0 / 100.0;
    }
    // The floor for a band's height; bandsLineUpWithTheWavePane shrinks a band below it to see it
    // take effect.
    record->m_showAttr.m_minBandHeight = 18;
    // Has to agree with the margin that init sets in the environment, since ShowView and the band
    // rectangles expect a column 300 wide.
    record->m_showAttr.m_leftMargin = 300;
    record->m_showAttr.m_valueMode = 0;
    return record;
}

// The view gets only a raw pointer. Each caller declares its record before its view, so the view
// is destroyed first and the record outlives it.
void TestAnaAxisShow::ShowView(CWaveShow& view, CComtradeFile* record)
{
    view.SetComtradeFile(record);
    view.resize(1000, 600);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // Checked here because the row, drop and track positions in the tests are written out for
    // exactly this size.
    QCOMPARE(view.AnaAxisShow()->size(), QSize(300, 412));
}

// The environment is one object for the whole process, and some tests change it, so everything the
// column's layout and colours depend on is set afresh.
void TestAnaAxisShow::init()
{
    CWaveToolEnv* env = CWaveToolEnv::GetInstance();
    env->m_leftMargin = 300;
    env->m_zoomX = 1.0;
    env->m_waveZoomY = 1.0;
    env->m_tagsZoomY = 1.0;
    // Two tests switch this on, which narrows the bands by the handle's track. Left on, it would
    // shift the widths later tests expect.
    env->m_showCompLine = false;
    // Colours that antialiasing cannot produce by accident.
    env->m_nameBackColor = QColor(230, 237, 242);
    env->m_waveBackColor = QColor(20, 30, 40);
    env->m_waveForeColor = QColor(0, 170, 0);
    env->m_baseLineColor = QColor(200, 0, 200);
    env->m_staticLineColor = QColor(213, 86, 13);
}

void TestAnaAxisShow::cleanup()
{
    // The dialog handlers capture locals of the test by reference, so they must be gone before
    // another test could open a dialog and call them.
    QuillTest::seam().clear();
}

void TestAnaAxisShow::rowTextsAndValues_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("raw") << 0;
    QTest::newRow("primary") << 1;
    QTest::newRow("secondary") << 2;
}

void TestAnaAxisShow::rowTextsAndValues()
{
    QFETCH(int, mode);
    auto record = Record({QStringLiteral("Ua"), QStringLiteral("Ib")});
    CWaveShowAttr& attr = record->m_showAttr;
    attr.m_valueMode = (unsigned char)mode;
    attr.m_lineBSample = 123.1;  // reads sample 123
    attr.m_lineCSample = 5000.0; // beyond the end: the last sample, 199
    attr.m_selAnalog = 1;
    CAnaAxisShow column;
    column.resize(300, 400);
    column.SetWaveFile(record.get());

    // The value of channel k at sample i in the mode, worked out from the
    // definition of the modes: raw, a x raw + b, then x 5 / 1000.
    const auto value = [mode](int k, int i) {
        // Channel 1 at sample 123 is 2 * 73 = 146 raw, 0.5 * 146 + 1 = 74 primary and 74 * 5 /
        // 1000 = 0.37 secondary.
        const double raw = (k + 1) * (i - 50);
        const double primary = 0.5 * raw + 1.0;
        return mode == 0 ? raw : mode == 1 ? primary : primary * 5.0 / 1000.0;
    };
    // Two decimals, or three significant digits below 1 (the secondary
    // values here: 0.1875 reads 0.188).
    const auto bracket = [](double v) {
        const double m = std::fabs(v);
        // Zero is kept out because its logarithm is not finite. For 0.1875 the logarithm is about
        // -0.73, rounded down to -1, so 2 + 1 = 3 decimals are used.
        const int decimals = m > 0.0 && m < 1.0 ? 2 - int(std::floor(std::log10(m))) : 2;
        return QStringLiteral("[%1]").arg(v, 0, 'f', decimals);
    };

    const QVector<TextRecorder::Item> items = TextsOf(&column);
    // Two channels with three cells each: the name, the value at Line B and the value at Line C.
    // The indices 3 * k below rest on this order.
    QCOMPARE(items.size(), 6);
    const CWaveToolEnv* env = CWaveToolEnv::GetInstance();
    const QFontMetrics metrics(column.font());
    // The trailing space belongs to the name cell, and both rows are expected to start their Line
    // B cell at this one width.
    const int nameWidth = metrics.horizontalAdvance(QStringLiteral("Ua[A] "));
    for (int k = 0; k < 2; ++k) {
        const TextRecorder::Item& name = items.at(3 * k);
        const TextRecorder::Item& b = items.at(3 * k + 1);
        const TextRecorder::Item& c = items.at(3 * k + 2);
        const QString expectedName = QStringList{"Ua", "Ib"}.at(k) + QStringLiteral("[A]");
        QCOMPARE(name.text.trimmed(), expectedName);
        QCOMPARE(b.text, bracket(value(k, 123)));
        QCOMPARE(c.text, bracket(value(k, 199)));
        // Each channel has its own 60-pixel band; the row is centred on the
        // band's baseline, the three cells side by side.
        const int rowTop = 60 * k + 30 - 9;
        // The position is the text's baseline, so it is only bounded by its row: 21 to 39 for
        // channel 0 and 81 to 99 for channel 1.
        QVERIFY(name.pos.y() > rowTop && name.pos.y() < rowTop + 18);
        QCOMPARE(b.pos.y(), name.pos.y());
        QCOMPARE(c.pos.y(), name.pos.y());
        QCOMPARE(int(b.pos.x()), nameWidth);
        QVERIFY(c.pos.x() > b.pos.x());
        QCOMPARE(b.colour, env->m_baseLineColor);
        QCOMPARE(c.colour, env->m_staticLineColor);
        // The selected row is drawn inverted, so its name takes the background colour. The two
        // value cells keep their line colours either way.
        QCOMPARE(name.colour, k == 1 ? env->m_waveBackColor : env->m_waveForeColor);
    }
    // Line C's cells start where the widest Line B text met so far, band by
    // band from the top, ends.
    const int b0 = metrics.horizontalAdvance(bracket(value(0, 123)));
    const int b1 = metrics.horizontalAdvance(bracket(value(1, 123)));
    QCOMPARE(int(items.at(2).pos.x()), nameWidth + b0);
    // The width only grows from band to band. In raw mode channel 0 places its Line C cell after
    // "[73.00]", while channel 1 needs the wider "[146.00]".
    QCOMPARE(int(items.at(5).pos.x()), nameWidth + qMax(b0, b1));
}

void TestAnaAxisShow::selectedRowColours()
{
    auto record = Record({QStringLiteral("Ua"), QStringLiteral("Ub"), QStringLiteral("Uc")});
    record->m_showAttr.m_selAnalog = 1;
    CAnaAxisShow column;
    column.resize(300, 400);
    column.SetWaveFile(record.get());
    const QImage image = column.grab().toImage();
    const CWaveToolEnv* env = CWaveToolEnv::GetInstance();
    const int nameWidth = QFontMetrics(column.font()).horizontalAdvance(QStringLiteral("Ua[A] "));
    // Row of channel k: (0, 60k + 21, nameWidth, 18). The selected one is
    // filled with the foreground colour and outlined in the background.
    const auto row = [&](int k) { return QRect(1, 60 * k + 22, nameWidth - 1, 17); };
    // The inner rectangle leaves out the outline. Pixel counts are compared with fractions of its
    // area because the share covered by the letters depends on the font.
    const int area = row(1).width() * row(1).height();
    // Fill and text swap colours on selection: the foreground must cover more than half of the
    // row, and the letters must leave some background pixels.
    QVERIFY(CountColour(image, row(1), env->m_waveForeColor) > area / 2);
    QVERIFY(CountColour(image, row(1), env->m_waveBackColor) > 10);
    QCOMPARE(image.pixelColor(0, 60 + 21), env->m_waveBackColor);
    QCOMPARE(image.pixelColor(nameWidth, 60 + 21 + 18), env->m_waveBackColor);
    // An unselected row has foreground pixels only in its letters, well below a quarter of the
    // area, and none in the wave background colour.
    for (int k : {0, 2}) {
        QVERIFY(CountColour(image, row(k), env->m_waveForeColor) < area / 4);
        QCOMPARE(CountColour(image, row(k), env->m_waveBackColor), 0);
    }
    // No selection counts as channel 0.
    record->m_showAttr.m_selAnalog = -1;
    const QImage none = column.grab().toImage();
    QVERIFY(CountColour(none, row(0), env->m_waveForeColor) > area / 2);
    QVERIFY(CountColour(none, row(1), env->m_waveForeColor) < area / 4);
}

void TestAnaAxisShow::selectionByIndexNotByName()
{
    // Ia and Ia2 in their own bands; Ua twice in one band.
    auto record = Record({QStringLiteral("Ia"), QStringLiteral("Ia2"), QStringLiteral("Ua"),
                          QStringLiteral("Ua")});
    CWaveShowAttr& attr = record->m_showAttr;
    // Channel 3 moves from its own band into that of channel 2, so two rows with the same name
    // share a band and only the index tells them apart.
    attr.m_anaGroup[3] = 2;
    CWaveShow view;
    ShowView(view, record.get());
    CAnaAxisShow* column = view.AnaAxisShow();
    const CWaveToolEnv* env = CWaveToolEnv::GetInstance();

    attr.m_selAnalog = 0;
    QVector<TextRecorder::Item> items = TextsOf(column);
    QCOMPARE(items.size(), 12);
    // Captures items by reference, so after items is assigned again below, the same lambda reads
    // the colours of the newer paint.
    const auto nameColour = [&](int k) { return items.at(3 * k).colour; };
    QCOMPARE(nameColour(0), env->m_waveBackColor);
    QCOMPARE(nameColour(1), env->m_waveForeColor);

    // Band of group 2: 120..180, two rows at 132 and 150. A press on the
    // second row selects the second Ua.
    Press(column, QPoint(5, 155));
    Release(column, QPoint(5, 155));
    QCOMPARE(attr.m_selAnalog, 3);
    // A release without a move leaves the channel as drag candidate.
    QCOMPARE(column->DragChannel(), 3);
    items = TextsOf(column);
    QCOMPARE(nameColour(2), env->m_waveForeColor);
    QCOMPARE(nameColour(3), env->m_waveBackColor);
    // A move without a button ends the previous press before the next one is sent. The press at
    // 140 then falls into the first row, 132 to 150.
    Move(column, QPoint(5, 140), Qt::NoButton);
    Press(column, QPoint(5, 140));
    QCOMPARE(attr.m_selAnalog, 2);
}

void TestAnaAxisShow::noAnalogueChannels()
{
    auto record = Record({});
    record->m_showAttr.m_selAnalog = 0; // stale selection
    CWaveShow view;
    ShowView(view, record.get());
    CAnaAxisShow* column = view.AnaAxisShow();
    QVERIFY(TextsOf(column).isEmpty());
    const QImage image = column->grab().toImage();
    QCOMPARE(CountColour(image, QRect(1, 1, 298, 410), CWaveToolEnv::GetInstance()->m_waveForeColor),
             0);
    // A whole drag gesture must pass without picking up a channel, although the stale selection
    // says 0.
    Press(column, QPoint(5, 30));
    Move(column, QPoint(5, 100), Qt::LeftButton);
    Release(column, QPoint(5, 100));
    QCOMPARE(column->DragChannel(), -1);
    // A selection of 0 is enough to get a menu, even without channels. This menu is not kept here:
    // it is a child of the column, which deletes it.
    QVERIFY(column->CreateContextMenu() != nullptr);
    // The commands find no channel to work on.
    std::unique_ptr<QMenu> menu(column->CreateContextMenu());
    // Coordinate Setting is left out because it opens a dialog and this test sets no handler to
    // answer it.
    for (QAction* action : menu->actions()) {
        if (action->text() != QStringLiteral("Coordinate Setting"))
            action->trigger();
    }
    QCOMPARE(record->m_showAttr.m_groupHidden[0], char(0));
}

void TestAnaAxisShow::withoutRecordOnlyBackground()
{
    CAnaAxisShow column;
    column.resize(200, 150);
    const QImage image = column.grab().toImage();
    // Leaves out the first and last pixel column and the bottom row, so only the plain area
    // between the edges has to be background.
    const QRect inside(1, 0, 198, 149);
    QCOMPARE(CountColour(image, inside, CWaveToolEnv::GetInstance()->m_nameBackColor),
             inside.width() * inside.height());
    // Without a record the press must not even be noted, so there is nothing for a later move or
    // release to act on.
    Press(&column, QPoint(5, 5));
    QVERIFY(!column.IsPressed());
    QVERIFY(column.CreateContextMenu() == nullptr);
    QCOMPARE(column.GetPrintRect(), QRect());
    QVERIFY(column.GetPrintRect().isNull());
}

void TestAnaAxisShow::bandsLineUpWithTheWavePane()
{
    auto record = Record({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    CWaveShowAttr& attr = record->m_showAttr;
    attr.m_anaHeight[0] = 25.0;
    attr.m_anaZoom = 0.5; // 12.5 pixels: the band is 18 high
    CAnaAxisShow column;
    column.resize(300, 400);
    column.SetWaveFile(record.get());
    // The paint works out the band rectangles, so GroupRect reflects the new height and zoom only
    // after it. The two other bands are 60 * 0.5 = 30 high.
    column.grab();
    QCOMPARE(column.GroupRect(0), QRect(0, 0, 300, 18));
    QCOMPARE(column.GroupRect(1), QRect(0, 18, 300, 30));
    QCOMPARE(column.GroupRect(2), QRect(0, 48, 300, 30));
    // The handle's track narrows the bands.
    CWaveToolEnv::GetInstance()->m_showCompLine = true;
    // With the handle shown a band ends 16 pixels before the column's right edge: 300 - 16 = 284.
    // Top and height stay as they were.
    column.grab();
    QCOMPARE(column.GroupRect(1), QRect(0, 18, 284, 30));
}

void TestAnaAxisShow::groupRectsOnlyOfPaintedBands()
{
    auto record = Record({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    CAnaAxisShow column;
    column.resize(300, 100);
    column.SetWaveFile(record.get());
    column.grab();
    QCOMPARE(column.GroupRect(0), QRect(0, 0, 300, 60));
    // The rectangle is not cut at the column's lower edge: it runs to 120 although the column is
    // only 100 high.
    QCOMPARE(column.GroupRect(1), QRect(0, 60, 300, 60));
    QVERIFY(column.GroupRect(2).isNull()); // top 120 > 100 + 2

    // Scrolled by 70: band 0 lies wholly above and keeps no rectangle.
    column.SetScrollPos(70);
    // Scrolling moves the rectangles up, so they are in widget coordinates: band 1 goes from 60 to
    // 60 - 70 = -10 and is still partly visible.
    column.grab();
    QVERIFY(column.GroupRect(0).isNull());
    QCOMPARE(column.GroupRect(1), QRect(0, -10, 300, 60));
    QCOMPARE(column.GroupRect(2), QRect(0, 50, 300, 60));

    // A group hidden since the last paint loses its rectangle.
    column.SetScrollPos(0);
    record->m_showAttr.m_groupHidden[1] = 1;
    // The band after the hidden one moves up into its place, from 120 to 60.
    column.grab();
    QCOMPARE(column.GroupRect(0), QRect(0, 0, 300, 60));
    QVERIFY(column.GroupRect(1).isNull());
    QCOMPARE(column.GroupRect(2), QRect(0, 60, 300, 60));
}

void TestAnaAxisShow::pressSelectsChannel()
{
    auto record = Record({QStringLiteral("A"), QStringLiteral("B")});
    CWaveShowAttr& attr = record->m_showAttr;
    CWaveShow view;
    ShowView(view, record.get());
    CAnaAxisShow* column = view.AnaAxisShow();
    QCOMPARE(column->cursor().shape(), Qt::ArrowCursor);

    // Band 1's row is 81..99; scrolled by 40 it shows at 41..59.
    view.SetAnaVScroll(40);
    // 50 in the widget is 50 + 40 = 90 in the scrolled content, inside channel 1's row. Ignoring
    // the scroll position would find no row here.
    Press(column, QPoint(100, 50));
    QCOMPARE(attr.m_selAnalog, 1);
    QCOMPARE(column->DragChannel(), 1);
    QVERIFY(column->IsPressed());
    QCOMPARE(column->cursor().shape(), Qt::PointingHandCursor);
    Release(column, QPoint(100, 50));
    QCOMPARE(column->cursor().shape(), Qt::ArrowCursor);

    // A right press on a row selects too; the next move without the left
    // button ends the press.
    Move(column, QPoint(100, 50), Qt::NoButton);
    QVERIFY(!column->IsPressed());
    view.SetAnaVScroll(0);
    Press(column, QPoint(100, 30), Qt::RightButton); // row of A: 21..39
    QCOMPARE(attr.m_selAnalog, 0);
    QVERIFY(column->IsPressed());
    // Releasing the right button does not end the press. Only the move without the left button
    // does.
    Release(column, QPoint(100, 30), Qt::RightButton);
    QVERIFY(column->IsPressed());
    Move(column, QPoint(100, 40), Qt::NoButton);
    QVERIFY(!column->IsPressed());

    // A press between rows keeps the selection.
    Press(column, QPoint(100, 10));
    QCOMPARE(attr.m_selAnalog, 0);
    QCOMPARE(record->m_showAttr.m_anaGroup[0], 0);
    QCOMPARE(record->m_showAttr.m_anaGroup[1], 1);
}

void TestAnaAxisShow::dragOntoAnotherBand()
{
    auto record = Record({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    CWaveShowAttr& attr = record->m_showAttr;
    CWaveShow view;
    ShowView(view, record.get());
    CAnaAxisShow* column = view.AnaAxisShow();
    // Brings the band rectangles up to date before the drag, so that a drop can be matched with
    // the bands as they are shown.
    column->grab();

    // Drag C's row (band 2, row 141..159) onto band 0.
    Press(column, QPoint(20, 150));
    QCOMPARE(column->DragChannel(), 2);
    // This move passes over band 1. B's group is checked below to show that only the band at the
    // release counts.
    Move(column, QPoint(20, 100), Qt::LeftButton);
    Move(column, QPoint(20, 10), Qt::LeftButton);
    Release(column, QPoint(20, 10));
    QCOMPARE(attr.m_anaGroup[2], 0);
    QCOMPARE(attr.m_anaGroup[0], 0);
    QCOMPARE(attr.m_anaGroup[1], 1);
    QCOMPARE(column->DragChannel(), -1);
    QVERIFY(!column->IsPressed());

    // After the repaint band 0 holds A and C; B's band follows directly.
    column->grab();
    QCOMPARE(column->GroupRect(1), QRect(0, 60, 300, 60));
    QVERIFY(column->GroupRect(2).isNull());
    // Texts come band by band and within a band by channel index, so C now precedes B.
    const QVector<TextRecorder::Item> items = TextsOf(column);
    QCOMPARE(items.size(), 9);
    QCOMPARE(items.at(0).text.trimmed(), QStringLiteral("A[A]"));
    QCOMPARE(items.at(3).text.trimmed(), QStringLiteral("C[A]"));
    QCOMPARE(items.at(6).text.trimmed(), QStringLiteral("B[A]"));
}

void TestAnaAxisShow::dropOnEmptyColumnTakesSmallestFreeGroup()
{
    auto record = Record({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                          QStringLiteral("D")});
    CWaveShowAttr& attr = record->m_showAttr;
    // C joins D in group 3, which leaves group 2 unused between used ones. The numbering has a
    // gap, but the bands on screen have none.
    attr.m_anaGroup[2] = 3;
    attr.m_anaGroup[3] = 3; // groups 0, 1 and 3 in use
    CWaveShow view;
    ShowView(view, record.get());
    CAnaAxisShow* column = view.AnaAxisShow();
    column->grab();

    // Band 3 (120..180) holds C and D; D's row is 150..168.
    Press(column, QPoint(20, 160));
    QCOMPARE(column->DragChannel(), 3);
    // The three bands end at 180, so 300 is empty column. D must get group 2, the gap, and not 4,
    // the next number after the highest.
    Move(column, QPoint(20, 300), Qt::LeftButton);
    Release(column, QPoint(20, 300));
    QCOMPARE(attr.m_anaGroup[3], 2);
    QCOMPARE(attr.m_anaGroup[2], 3);
    QCOMPARE(column->DragChannel(), -1);
}

void TestAnaAxisShow::moveWithoutButtonCancels()
{
    auto record = Record({QStringLiteral("A"), QStringLiteral("B")});
    CWaveShowAttr& attr = record->m_showAttr;
    CWaveShow view;
    ShowView(view, record.get());
    CAnaAxisShow* column = view.AnaAxisShow();
    column->grab();

    Press(column, QPoint(20, 90));
    Move(column, QPoint(20, 40), Qt::LeftButton);
    // The pointer is over band 0 by now. The missing button cancels the drag, so the release that
    // follows must not regroup B.
    Move(column, QPoint(20, 30), Qt::NoButton);
    QVERIFY(!column->IsPressed());
    QCOMPARE(column->cursor().shape(), Qt::ArrowCursor);
    Release(column, QPoint(20, 30));
    QCOMPARE(attr.m_anaGroup[1], 1);
}

void TestAnaAxisShow::dropOutsideColumnKeepsGroup()
{
    auto record = Record({QStringLiteral("A"), QStringLiteral("B")});
    CWaveShowAttr& attr = record->m_showAttr;
    CWaveShow view;
    ShowView(view, record.get());
    CAnaAxisShow* column = view.AnaAxisShow();
    column->grab();

    Press(column, QPoint(20, 90));
    // The height would match band 0, so it is only the x position, beyond the column's 300 pixels,
    // that keeps the drop from taking effect. The channel stays the drag candidate, unlike after a
    // completed drop.
    Move(column, QPoint(500, 30), Qt::LeftButton);
    Release(column, QPoint(500, 30));
    QCOMPARE(attr.m_anaGroup[1], 1);
    QCOMPARE(column->DragChannel(), 1);
    QVERIFY(!column->IsPressed());
}

void TestAnaAxisShow::pressWithoutMoveKeepsDragCandidate()
{
    auto record = Record({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    CWaveShowAttr& attr = record->m_showAttr;
    CWaveShow view;
    ShowView(view, record.get());
    CAnaAxisShow* column = view.AnaAxisShow();
    column->grab();

    // Press and release on B's row: selected, nothing regrouped.
    Press(column, QPoint(20, 90));
    Release(column, QPoint(20, 90));
    QCOMPARE(attr.m_selAnalog, 1);
    QCOMPARE(attr.m_anaGroup[1], 1);
    // A later drag started between rows still moves B.
    Move(column, QPoint(20, 5), Qt::NoButton);
    // 5 is above A's row, so this press selects nothing and leaves B from the earlier press as the
    // channel to be dragged. The release at 150 lies in band 2.
    Press(column, QPoint(20, 5));
    QCOMPARE(column->DragChannel(), 1);
    Move(column, QPoint(20, 150), Qt::LeftButton);
    Release(column, QPoint(20, 150));
    QCOMPARE(attr.m_anaGroup[1], 2);
}

void TestAnaAxisShow::groupButtons()
{
    auto record = Record({QStringLiteral("A"), QStringLiteral("B")});
    CWaveShowAttr& attr = record->m_showAttr;
    // Both channels share band 0 and have different limits, so a change of its height must rescale
    // each of them by its own limit.
    attr.m_anaGroup[1] = 0;
    record->m_analogMax = {100.0, 200.0};
    CWaveShow view;
    ShowView(view, record.get());
    CAnaAxisShow* column = view.AnaAxisShow();

    // The paint draws no buttons, so a press at their place only selects.
    Press(column, QPoint(295, 5));
    Release(column, QPoint(295, 5));
    QCOMPARE(attr.m_anaHeight[0], 60.0);

    QImage image(300, 100, QImage::Format_ARGB32);
    QPainter painter(&image);
    // Drawing the buttons is what makes them respond to presses. It goes to a separate image,
    // since only the call matters here and not the picture.
    column->DrawGroupButtons(&painter, 0, QRect(0, 0, 300, 60));
    painter.end();
    Move(column, QPoint(295, 5), Qt::NoButton);
    // "+" is the square (290, 2, 10, 10), "-" the square (290, 45, 10, 10).
    Press(column, QPoint(295, 6));
    QCOMPARE(attr.m_anaHeight[0], 65.0);
    QCOMPARE(attr.m_anaScale[0], 65.0 * 45.0 / 100.0);
    QCOMPARE(attr.m_anaScale[1], 65.0 * 45.0 / 200.0);
    // From 65 down to 5 takes twelve presses of 5 each. The remaining eight must leave the height
    // at 5.
    for (int i = 0; i < 20; ++i)
        Press(column, QPoint(295, 50));
    QCOMPARE(attr.m_anaHeight[0], 5.0);
}

void TestAnaAxisShow::contextMenuEntries()
{
    auto record = Record({QStringLiteral("A")});
    CWaveShow view;
    ShowView(view, record.get());
    CAnaAxisShow* column = view.AnaAxisShow();

    record->m_showAttr.m_selAnalog = -1;
    QVERIFY(column->CreateContextMenu() == nullptr);
    // The event returns at once without a selection.
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5));
    // If a menu were opened here it would wait for the user, so returning from this call is itself
    // part of the check.
    QApplication::sendEvent(column, &event);
    record->m_showAttr.m_selAnalog = 2048;
    QVERIFY(column->CreateContextMenu() == nullptr);

    record->m_showAttr.m_selAnalog = 0;
    // The menu has the column as parent but is owned here. Deleting it first removes it from the
    // column's children, so it is not deleted twice.
    std::unique_ptr<QMenu> menu(column->CreateContextMenu());
    QVERIFY(menu);
    QCOMPARE(menu->parent(), column);
    QStringList texts;
    for (QAction* action : menu->actions()) {
        texts << action->text();
        QVERIFY(action->shortcut().isEmpty());
    }
    // The order matters too: contextMenuCommands picks its entries by their position in this list.
    QCOMPARE(texts, (QStringList{"Hide This Channel", "Restore to Default Group",
                                 "Coordinate Setting", "Wave Amplitude Zoom In",
                                 "Wave Amplitude Zoom Out"}));
}

void TestAnaAxisShow::contextMenuCommands()
{
    auto record = Record({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    CWaveShowAttr& attr = record->m_showAttr;
    record->m_analogMax = {100.0, 200.0, 300.0};
    CWaveShow view;
    ShowView(view, record.get());
    CAnaAxisShow* column = view.AnaAxisShow();
    // Builds a fresh menu for each command, as a right click would, and triggers the entry at the
    // given position.
    const auto trigger = [&](int entry) {
        std::unique_ptr<QMenu> menu(column->CreateContextMenu());
        QVERIFY(menu);
        menu->actions().at(entry)->trigger();
    };

    attr.m_selAnalog = 1;
    trigger(3); // zoom in
    QCOMPARE(attr.m_anaHeight[1], 65.0);
    QCOMPARE(attr.m_anaScale[1], 65.0 * 45.0 / 200.0);
    trigger(4);
    trigger(4); // zoom out twice
    // 65 less two steps of 5. A's band keeps its 60, so the zoom acts on the selected channel's
    // group alone.
    QCOMPARE(attr.m_anaHeight[1], 55.0);
    QCOMPARE(attr.m_anaScale[1], 55.0 * 45.0 / 200.0);
    QCOMPARE(attr.m_anaHeight[0], 60.0);

    attr.m_anaGroup[2] = 1; // C joins B's group
    trigger(0);             // hide: the group's flag
    QCOMPARE(attr.m_groupHidden[1], char(1));
    QCOMPARE(attr.m_groupHidden[0], char(0));
    column->grab();
    QVERIFY(column->GroupRect(1).isNull());
    // Only A's three texts are left: the flag hides the whole group, so C disappears along with B.
    QCOMPARE(TextsOf(column).size(), 3);

    // Besides the groups and the hidden flag, the restore also resets the height that the zoom had
    // left at 55.
    trigger(1); // restore: default groups, nothing hidden
    QCOMPARE(attr.m_anaGroup[2], 2);
    QCOMPARE(attr.m_groupHidden[1], char(0));
    QCOMPARE(attr.m_anaHeight[1], 60.0);
    QCOMPARE(TextsOf(column).size(), 9);
}

void TestAnaAxisShow::coordinateSettingApplies_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("raw");
    QTest::newRow("raw 500") << 0 << "500" << 500.0;
    // Primary: (v - b) / a = (251 - 1) / 0.5.
    QTest::newRow("primary 251") << 1 << "251" << 500.0;
    // Secondary: the value goes back by 1000 / 5 first: 1.255 A -> 251 A.
    QTest::newRow("secondary 1.255") << 2 << "1.255" << 500.0;
}

void TestAnaAxisShow::coordinateSettingApplies()
{
    QFETCH(int, mode);
    QFETCH(QString, typed);
    QFETCH(double, raw);
    auto record = Record({QStringLiteral("A"), QStringLiteral("B")});
    CWaveShowAttr& attr = record->m_showAttr;
    attr.m_valueMode = (unsigned char)mode;
    attr.m_selAnalog = 1;
    // A height other than the default of 60 shows that the new scale is worked out from the band's
    // present height: 80 * 45 / 500 = 7.2.
    attr.m_anaHeight[1] = 80.0;
    CWaveShow view;
    ShowView(view, record.get());
    CAnaAxisShow* column = view.AnaAxisShow();

    QString shownMax;
    // Stands in for the user while the dialog would be open: it notes what the dialog shows, types
    // the new limit and returns the result the dialog is to end with.
    QuillTest::seam().dialogHandler = [&](QDialog* dialog) {
        auto* axis = qobject_cast<CAnaAxisSet*>(dialog);
        if (!axis)
            return int(QDialog::Rejected);
        shownMax = axis->m_EditMaxRaw->text();
        axis->m_EditMax->setText(typed);
        return int(QDialog::Accepted);
    };
    std::unique_ptr<QMenu> menu(column->CreateContextMenu());
    menu->actions().at(2)->trigger();
    QCOMPARE(QuillTest::seam().dialogsSeen, QStringList{"CAnaAxisSet"});
    // The raw field shows the stored limit unconverted, so it reads 100 in all three modes.
    QCOMPARE(shownMax, QStringLiteral("100"));
    // A tolerance is needed because a value such as 1.255 has no exact binary form and goes
    // through several conversions on its way to 500.
    QVERIFY(std::abs(record->m_analogMax.at(1) - raw) < 1e-9);
    QVERIFY(std::abs(attr.m_anaScale[1] - 80.0 * 45.0 / raw) < 1e-9);
    QCOMPARE(record->m_analogMax.at(0), 100.0);
}

void TestAnaAxisShow::coordinateSettingRefusesUnusableRange_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("answer");
    QTest::newRow("zero") << "0" << int(QDialog::Accepted);
    QTest::newRow("empty") << "" << int(QDialog::Accepted);
    QTest::newRow("negative") << "-40" << int(QDialog::Accepted);
    QTest::newRow("not a number") << "abc" << int(QDialog::Accepted);
    // Qt's text conversion accepts "nan" and "inf" as numbers, so these rows are not covered by
    // the one with letters.
    QTest::newRow("nan") << "nan" << int(QDialog::Accepted);
    QTest::newRow("infinite") << "inf" << int(QDialog::Accepted);
    // A usable value with a rejected dialog: here the answer alone must keep the old limit.
    QTest::newRow("cancelled") << "500" << int(QDialog::Rejected);
}

void TestAnaAxisShow::coordinateSettingRefusesUnusableRange()
{
    QFETCH(QString, typed);
    QFETCH(int, answer);
    auto record = Record({QStringLiteral("A")});
    CWaveShowAttr& attr = record->m_showAttr;
    attr.m_selAnalog = 0;
    const double oldScale = attr.m_anaScale[0];
    CAnaAxisShow column;
    column.SetWaveFile(record.get());
    QuillTest::seam().dialogHandler = [&](QDialog* dialog) {
        qobject_cast<CAnaAxisSet*>(dialog)->m_EditMax->setText(typed);
        return answer;
    };
    // Called directly on a column without a view, so the refusal must not depend on one.
    column.OnWaveAxisSet();
    QCOMPARE(record->m_analogMax.at(0), 100.0);
    QCOMPARE(attr.m_anaScale[0], oldScale);

    // Without a selection the dialog opens empty and nothing is applied.
    attr.m_selAnalog = -1;
    QuillTest::seam().dialogHandler = [&](QDialog* dialog) {
        auto* axis = qobject_cast<CAnaAxisSet*>(dialog);
        return axis->m_EditMax->text().isEmpty() ? int(QDialog::Accepted) : -1;
    };
    column.OnWaveAxisSet();
    QCOMPARE(record->m_analogMax.at(0), 100.0);
}

void TestAnaAxisShow::wheel()
{
    QStringList names;
    for (int i = 0; i < 20; ++i)
        names << QStringLiteral("C%1").arg(i);
    auto record = Record(names);
    CWaveShowAttr& attr = record->m_showAttr;
    CWaveShow view;
    ShowView(view, record.get());
    CAnaAxisShow* column = view.AnaAxisShow();
    QScrollBar* bar = view.AnalogueShow()->ScrollBar();
    // 20 bands of 60 in a 412-pixel pane.
    QCOMPARE(bar->maximum(), 1200 - 412);

    // One notch adds 0.1 to the zoom, so a band grows from 60 to 66 and the scroll range follows:
    // 1320 - 412 = 908.
    Wheel(column, 120, Qt::ControlModifier);
    QVERIFY(std::abs(attr.m_anaZoom - 1.1) < 1e-9);
    QCOMPARE(bar->maximum(), 20 * 66 - 412);
    Wheel(column, -120, Qt::ControlModifier);
    QVERIFY(std::abs(attr.m_anaZoom - 1.0) < 1e-9);

    // With Shift the wheel changes the time axis instead, doubling or halving its zoom, and leaves
    // the amplitude zoom alone.
    Wheel(column, 120, Qt::ShiftModifier);
    QCOMPARE(attr.m_zoomX, 2.0);
    Wheel(column, -120, Qt::ShiftModifier);
    QCOMPARE(attr.m_zoomX, 1.0);

    bar->setValue(100);
    // Turning the wheel towards the user scrolls down by 12 a notch. The column has to follow the
    // bar, or its names would no longer stand beside their waves.
    Wheel(column, -120, Qt::NoModifier);
    QCOMPARE(bar->value(), 112);
    QCOMPARE(column->ScrollPos(), 112);
    // Both modifiers together count as neither: the wheel scrolls back and both zooms stay at 1.
    Wheel(column, 120, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(bar->value(), 100);
    QVERIFY(std::abs(attr.m_anaZoom - 1.0) < 1e-9);
    QCOMPARE(attr.m_zoomX, 1.0);
    // A delta far below one notch must not move the bar at all.
    Wheel(column, -5, Qt::NoModifier);
    QCOMPARE(bar->value(), 100);
}

void TestAnaAxisShow::printPieces()
{
    auto record = Record({QStringLiteral("Ua"), QStringLiteral("Ub"), QStringLiteral("Uc")});
    CWaveShowAttr& attr = record->m_showAttr;
    attr.m_anaPrinted[1] = 0; // band 1 prints nothing
    attr.m_anaHeight[2] = 40.0;
    CWaveShow view;
    ShowView(view, record.get());
    CAnaAxisShow* column = view.AnaAxisShow();

    // Only printed bands count, so the 60 of band 1 is missing from the height. The width is the
    // view's name width and not that of the column.
    QCOMPARE(column->GetPrintRect(), QRect(0, 0, view.m_nameWidth, 60 + 40));

    // Lines at the band tops and after the last band, the right edge, the
    // names in the foreground colour on colour pages.
    const QRect area = column->GetPrintRect();
    const QPoint offset(10, 20);
    QImage image(400, 200, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(Qt::black);
    column->Print(&painter, area, offset, true);
    painter.end();
    // Column 160 on the page is sampled, to the right of the names. With the offset of 20 the
    // lines lie at 20, 80 and 120.
    for (int y : {0, 60, 100})
        QCOMPARE(image.pixelColor(10 + 150, 20 + y), QColor(Qt::black));
    QCOMPARE(image.pixelColor(10 + 150, 20 + 30), QColor(Qt::white));
    QCOMPARE(image.pixelColor(10 + area.right(), 20 + 30), QColor(Qt::black));
    const CWaveToolEnv* env = CWaveToolEnv::GetInstance();
    // The name is written in the lower half of its band, 50 to 80 on the page. The upper half must
    // stay free of the name's colour.
    QVERIFY(CountColour(image, QRect(10, 20 + 30, 100, 30), env->m_waveForeColor) > 10);
    QVERIFY(CountColour(image, QRect(10, 20, 100, 29), env->m_waveForeColor) == 0);

    // In black and white the names take the painter's pen.
    QImage mono(400, 200, QImage::Format_ARGB32);
    mono.fill(Qt::white);
    QPainter monoPainter(&mono);
    monoPainter.setPen(Qt::blue);
    column->Print(&monoPainter, area, offset, false);
    monoPainter.end();
    QCOMPARE(CountColour(mono, mono.rect(), env->m_waveForeColor), 0);
    QVERIFY(CountColour(mono, QRect(10, 20 + 30, 100, 30), QColor(Qt::blue)) > 10);

    // The names written: Ua in band 0, Uc in band 1.
    TextDevice device(QSize(400, 200));
    QPainter textPainter(&device);
    column->Print(&textPainter, area, offset, true);
    textPainter.end();
    const QVector<TextRecorder::Item>& items = device.recorder().items;
    // The printed column carries the names alone, without unit and without the values at the two
    // lines.
    QCOMPARE(items.size(), 2);
    QCOMPARE(items.at(0).text.trimmed(), QStringLiteral("Ua"));
    QCOMPARE(items.at(1).text.trimmed(), QStringLiteral("Uc"));
    QVERIFY(items.at(0).pos.y() > 20 + 30 && items.at(0).pos.y() < 20 + 60);
    // Uc's band runs from 60 to 100 and its middle is at 80, which the offset moves to 100 on the
    // page.
    QVERIFY(items.at(1).pos.y() > 20 + 80 && items.at(1).pos.y() < 20 + 100);

    record->m_rateCount = 0;
    QCOMPARE(column->GetPrintRect(), QRect(0, 0, 0, 0));
}

void TestAnaAxisShow::comparisonHandle()
{
    auto record = Record({QStringLiteral("A"), QStringLiteral("B")});
    CWaveShowAttr& attr = record->m_showAttr;
    attr.m_selAnalog = 1;
    CWaveShow view;
    ShowView(view, record.get());
    CAnaAxisShow* column = view.AnaAxisShow();
    CVerticalSlider* slider = column->Slider();
    QVERIFY(slider);
    QCOMPARE(slider->parent(), column);
    QCOMPARE(slider->Pos(), 0);

    // Hidden: the handle gets no track and the right edge is plain column.
    column->grab();
    QVERIFY(slider->Rect().isNull());

    CWaveToolEnv::GetInstance()->m_showCompLine = true;
    const QImage image = column->grab().toImage();
    // The rightmost 17 pixels: the column with its left edge at 299 - 16.
    QCOMPARE(slider->Rect(), QRect(283, 0, 17, 412));
    // The track's sunken panel takes the handle's dark and light colours.
    const QPalette& palette = slider->Palette();
    // Dark on the left edge and light on the right is what makes the panel look sunken. Row 200 is
    // far below the box, so the track itself is sampled.
    QCOMPARE(image.pixelColor(283, 200), palette.color(QPalette::Dark));
    QCOMPARE(image.pixelColor(299, 200), palette.color(QPalette::Light));

    // A press on the track below the box starts no drag and selects nothing.
    QSignalSpy changes(slider, &CVerticalSlider::OnChange);
    // The press is on the track, so it belongs to the handle even though no drag starts, and the
    // column must not treat it as its own.
    Press(column, QPoint(290, 90));
    QVERIFY(!slider->IsDragging());
    QVERIFY(!column->IsPressed());
    QCOMPARE(attr.m_selAnalog, 1);
    Release(column, QPoint(290, 90));
    QCOMPARE(changes.count(), 0);

    // Dragging the box (rows 0..7 at position 0) drops it at the release.
    Press(column, QPoint(290, 3));
    QVERIFY(slider->IsDragging());
    Move(column, QPoint(290, 150), Qt::LeftButton);
    // The drag position follows the pointer while the handle's own position waits for the release,
    // so no change is reported during the move.
    QCOMPARE(slider->DragY(), 150);
    QCOMPARE(column->cursor().shape(), Qt::ArrowCursor);
    // The release is 10 pixels further down than the last move: the handle must take 160, the
    // release position, and report it exactly once.
    Release(column, QPoint(290, 160));
    QCOMPARE(changes.count(), 1);
    QCOMPARE(changes.at(0).at(0).toInt(), 160);
    QCOMPARE(slider->Pos(), 160);
    QCOMPARE(attr.m_selAnalog, 1);
    // The pointer passed over band 1 and ended in empty column, so a drag taken for a channel's
    // would have changed a group.
    QCOMPARE(attr.m_anaGroup[0], 0);
    QCOMPARE(attr.m_anaGroup[1], 1);

    // Left of the track the column works as before.
    Press(column, QPoint(200, 30));
    // 200 lies left of the track's edge at 283, and 30 is in A's row.
    QCOMPARE(attr.m_selAnalog, 0);
}

QUILL_TEST_MAIN(TestAnaAxisShow)
#include "tst_anaaxisshow.moc"
