/*
 * Runs the copy and save commands on a small synthetic record and compares the resulting pictures
 * pixel by pixel with the panes' own printing. init() resets the shared environment, the dialog
 * seam and the clipboard; Make() builds a record and a shown view; a handler or file answer is
 * then queued, the command runs, and Clip() or the saved file gives the picture. The references
 * come from the same Print routines, so the tests judge placement, cropping and omission, not the
 * drawing itself. Dialog and file answers must be in place before the command is called, because
 * it asks for them while it runs.
 */
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMouseEvent>
#include <QPainter>
#include <QtTest>
#include <cmath>

#include "canaaxisshow.h"
#include "canalogueshow.h"
#include "ccopywaveset.h"
#include "cdgtnameshow.h"
#include "cdigitalshow.h"
#include "ctimeaxisshow.h"
#include "cwavegraph.h"
#include "cwaveshow.h"
#include "cwavetoolenv.h"
#include "quilltest.h"
#include "waveviewfixture.h"

// The wave view's pictures: wave copy with its options, zone copy, the
// rubber-band selection copy, the bitmap file, printed flags and the size
// limit. The record has 4 analogue channels (bands 60 high) and 3 status
// channels (rows 20 high), 400 samples at 1000 Hz, 2 pixels a sample at time
// zoom 1; the view is 1000 x 600 with a 300-pixel name column, so the
// analogue waveforms stand at (303, 0) 697 x 412 and the status waveforms
// at (303, 415) 697 x 135.
class TestWaveCopy : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void waveCopy_data();
    void waveCopy();
    void waveCopyCancelled();
    void zoneCopy_data();
    void zoneCopy();
    void selectionCopy_data();
    void selectionCopy();
    void degenerateSelectionLeavesClipboard();
    void bitmap();
    void bitmapCancelledOrFailed_data();
    void bitmapCancelledOrFailed();
    void unprintedChannelsLeftOut();
    void tooLargePicture();
    void recordWindowForwards();

private:
    // Members are destroyed in reverse order, so the view goes before the record whose raw pointer
    // it was given. Keep record declared first.
    struct Setup
    {
        std::unique_ptr<CComtradeFile> record;
        std::unique_ptr<CWaveShow> view;
    };
    static Setup Make(double zoom = 1.0);
};

namespace {

// The expected sizes are built from these values. With everything copied the picture is 300 + 400
// x 2 = 1100 wide and 4 x 60 + 3 x 20 + 30 = 330 high.
constexpr int kSamples = 400;
constexpr int kAnalogs = 4;
constexpr int kStatus = 3;
constexpr int kNameWidth = 300;
constexpr int kBand = 60;
constexpr int kRow = 20;
constexpr int kRulerHeight = 30;
// Put on the clipboard before each test. Finding it there afterwards proves that a cancelled or
// refused command did not touch the clipboard.
const QString kKeep = QStringLiteral("keep");

// Pixels per sample at a time zoom of at least 1: trunc(2 x zoom + 0.5).
int Pitch(double zoom)
{
    // Zoom 16 gives trunc(32.5) = 32 pixels a sample.
    return int(std::trunc(2.0 * zoom + 0.5));
}

// sendEvent delivers the event before it returns, so a test can look at the effect straight away
// without running the event loop.
void Send(QWidget* widget, QEvent::Type type, const QPoint& pos, Qt::MouseButton button,
          Qt::MouseButtons buttons)
{
    QMouseEvent event(type, pos, widget->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// The selection has to be armed before the press. The move carries no changed button but the left
// one held, and the release no longer lists it as held, as with a real mouse. The copy is finished
// when the release returns.
void SelectWithMouse(CWaveShow* view, const QPoint& from, const QPoint& to)
{
    view->BeginSelectionCopy();
    Send(view, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    Send(view, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    Send(view, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
}

QImage White(const QSize& size)
{
    // A new QImage holds undefined pixels, so it must be filled before it is drawn on or compared.
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// A piece rendered alone: its rectangle's size, white, the routine called
// with the rectangle as source.
template <typename PaintFn>
QImage RenderAlone(const CWaveShow& view, const QRect& rect, PaintFn paint)
{
    QImage image = White(rect.size());
    QPainter painter(&image);
    // A new painter has no brush, so the one for the print routines is set here, in the view's
    // text colour.
    painter.setBrush(QBrush(view.palette().color(QPalette::WindowText)));
    paint(&painter, rect, -rect.topLeft());
    return image;
}

// This and the next helpers ask the pane for its print rectangle at the time of the call. Make a
// piece after zoom and print flags have their final values, or it will not match the picture.
QImage AxisPiece(const CWaveShow& v)
{
    return RenderAlone(v, v.AnaAxisShow()->GetPrintRect(),
                       [&](QPainter* p, const QRect& r, const QPoint& o) {
                           v.AnaAxisShow()->Print(p, r, o, true);
                       });
}

QImage AnalogPiece(const CWaveShow& v)
{
    return RenderAlone(v, v.AnalogueShow()->GetPrintRect(),
                       [&](QPainter* p, const QRect& r, const QPoint& o) {
                           v.AnalogueShow()->Print(p, r, o, true);
                       });
}

QImage NamesPiece(const CWaveShow& v)
{
    return RenderAlone(v, v.DgtNameShow()->GetPrintRect(),
                       [&](QPainter* p, const QRect& r, const QPoint& o) {
                           v.DgtNameShow()->Print(p, r, o, true);
                       });
}

QImage StatusPiece(const CWaveShow& v)
{
    return RenderAlone(v, v.DigitalShow()->GetPrintRect(),
                       [&](QPainter* p, const QRect& r, const QPoint& o) {
                           v.DigitalShow()->Print(p, r, o, true);
                       });
}

QImage RulerPiece(const CWaveShow& v)
{
    QRect rect;
    v.TimeAxisShow()->PrintRect(rect);
    return RenderAlone(v, rect, [&](QPainter* p, const QRect& r, const QPoint& o) {
        v.TimeAxisShow()->PrintTimeRuler(p, r, o, true, false);
    });
}

QImage Clip()
{
    // One fixed format lets pixels be compared as plain numbers, whatever format the clipboard
    // hands back.
    return QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
}

// Equal pixels; on a difference the first differing pixel is reported.
bool Same(const QImage& actual, const QImage& expected)
{
    // RGB32 has no alpha channel, so only colour counts. Two empty images compare as equal, which
    // is why waveCopy and selectionCopy also require ink in the reference.
    const QImage a = actual.convertToFormat(QImage::Format_RGB32);
    const QImage e = expected.convertToFormat(QImage::Format_RGB32);
    // The sizes must agree before the loops start, since they read both images with the bounds of
    // the first.
    if (a.size() != e.size()) {
        qWarning("size %dx%d, expected %dx%d", a.width(), a.height(), e.width(), e.height());
        return false;
    }
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != e.pixel(x, y)) {
                qWarning("first difference at (%d, %d): %08x, expected %08x", x, y, a.pixel(x, y),
                         e.pixel(x, y));
                return false;
            }
    return true;
}

bool HasInk(const QImage& image)
{
    return QuillTest::CountInk(image, image.rect()) > 0;
}

// Pixels of the colour, alpha ignored.
int CountColour(const QImage& image, const QColor& colour)
{
    return QuillTest::CountRgb(image, image.rect(), colour.rgb());
}

// Answers the options dialog: checks it starts with all four on, unticks
// the boxes named (t n w d) by clicking them, then presses OK.
void AnswerOptions(const QString& uncheck)
{
    // The handler stays installed after this function returns, so it captures the letters by value
    // and answers later dialogs in the same test as well. On a wrong dialog, a parent or a box
    // that starts unticked it returns Rejected; nothing is then copied, and the test fails on the
    // clipboard.
    QuillTest::seam().dialogHandler = [uncheck](QDialog* dialog) {
        auto* options = qobject_cast<CCopyWaveSet*>(dialog);
        if (!options || dialog->parent())
            return int(QDialog::Rejected);
        if (!options->m_checkTime->isChecked() || !options->m_checkName->isChecked()
            || !options->m_checkWave->isChecked() || !options->m_checkTag->isChecked())
            return int(QDialog::Rejected);
        const std::pair<QChar, QCheckBox*> boxes[] = {{'t', options->m_checkTime},
                                                      {'n', options->m_checkName},
                                                      {'w', options->m_checkWave},
                                                      {'d', options->m_checkTag}};
        // The boxes are clicked rather than set, so the dialog reacts as it would to a user.
        for (const auto& box : boxes)
            if (uncheck.contains(box.first))
                box.second->click();
        options->buttonOk->click();
        return options->result();
    };
}

} // namespace

// Runs before each test and each table row. The environment is one instance for the whole process,
// so the settings that affect the layout and the pixels are fixed here rather than inherited from
// the test before.
void TestWaveCopy::init()
{
    CWaveToolEnv* env = CWaveToolEnv::GetInstance();
    env->m_leftMargin = kNameWidth;
    env->m_showGrid = true;
    env->m_gridColor = QColor(0, 160, 160);
    env->m_showLabel = false;
    env->m_showCompLine = false;
    QuillTest::seam().clear();
    QuillTest::seam().dialogHandler = nullptr;
    QGuiApplication::clipboard()->setText(kKeep);
}

// Runs after a failed test too, so a handler left by one test cannot answer the dialogs of the
// next.
void TestWaveCopy::cleanup()
{
    QuillTest::seam().dialogHandler = nullptr;
}

// Fills in the record and its display attributes first and hands the record to the view after
// that, so the view has its zoom, heights and flags from the start.
TestWaveCopy::Setup TestWaveCopy::Make(double zoom)
{
    QStringList names;
    for (int j = 0; j < kAnalogs; ++j)
        names << QStringLiteral("U%1").arg(j + 1);
    Setup s;
    s.record = Fixture::Record(names, QVector<bool>(kStatus, true), kSamples);
    CWaveShowAttr& attr = s.record->m_showAttr;
    for (int j = 0; j < kAnalogs; ++j) {
        CAnaChannel& channel = s.record->m_analogs[j];
        channel.m_min = -100000;
        channel.m_max = 100000;
        // Values stay within +-900, far inside the channel range, and each channel is shifted by j
        // radians so that the four curves differ and a swapped band shows up.
        channel.m_raw.resize(kSamples);
        // 50 Hz: 20 samples a cycle, so every line slopes.
        for (int k = 0; k < kSamples; ++k)
            channel.m_raw[k] = int(std::lround(900 * std::sin(2 * M_PI * k / 20.0 + j)));
        attr.m_anaHeight[j] = kBand;
        attr.m_anaScale[j] = kBand * 45.0 / 1000.0;
        attr.m_anaPrinted[j] = 1;
        attr.m_anaColor[j] = QColor(200, 30 * j, 0);
        // Channel 2 gets a double-width line so that the comparisons also cover a wider pen.
        attr.m_anaLineWidth[j] = j == 2 ? 2 : 1;
    }
    for (int i = 0; i < kStatus; ++i) {
        QByteArray& values = s.record->m_digitals[i].m_values;
        // Status channel i changes every 7 + 5i samples: channel 0 is 0 for samples 0..6 and 1 for
        // 7..13, while channels 1 and 2 change every 12 and 17 samples. The rows therefore look
        // different.
        for (int k = 0; k < kSamples; ++k)
            values[k] = char((k / (7 + 5 * i)) % 2);
        attr.m_dgtPrinted[i] = 1;
        attr.m_dgtColor[i] = QColor(0, 40 * i, 200);
    }
    attr.m_dgtAreaMode = 0;
    attr.m_dgtHeight = kRow;
    attr.m_zoomX = zoom;
    s.view = std::make_unique<CWaveShow>();
    s.view->resize(1000, 600);
    s.view->SetComtradeFile(s.record.get());
    s.view->show();
    // A warning instead of QVERIFY, because QVERIFY returns without a value and cannot be used in
    // a function that returns one.
    if (!QTest::qWaitForWindowExposed(s.view.get()))
        qWarning("view not exposed");
    return s;
}

// The letters in uncheck are the boxes to clear, those in pieces the parts that must remain: axis
// names x, analogue traces a, status names n, status traces s, ruler r. Axis names need both the
// name and the wave box, status names the name and the tag box.
void TestWaveCopy::waveCopy_data()
{
    QTest::addColumn<QString>("uncheck");
    QTest::addColumn<QString>("pieces"); // x a n s r
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("analogAt");
    QTest::addColumn<QPoint>("namesAt");
    QTest::addColumn<QPoint>("statusAt");
    QTest::addColumn<QPoint>("rulerAt");

    const int w = kSamples * 2;
    const int ah = kAnalogs * kBand;
    const int dh = kStatus * kRow;
    QTest::newRow("all on") << "" << "xanrs"
                            << QSize(kNameWidth + w, ah + dh + kRulerHeight)
                            << QPoint(kNameWidth, 0) << QPoint(0, ah) << QPoint(kNameWidth, ah)
                            << QPoint(kNameWidth, ah + dh);
    // Without the analogue part the status rows move up to the top edge, and the picture is 60
    // high.
    QTest::newRow("channel name and digital") << "tw" << "ns" << QSize(kNameWidth + w, dh)
                                              << QPoint() << QPoint(0, 0)
                                              << QPoint(kNameWidth, 0) << QPoint();
    // Without names there is no name column either, so the traces or the ruler start at x = 0.
    QTest::newRow("timeline alone") << "nwd" << "r" << QSize(w, kRulerHeight) << QPoint()
                                    << QPoint() << QPoint() << QPoint(0, 0);
    QTest::newRow("analog without names") << "ntd" << "a" << QSize(w, ah) << QPoint(0, 0)
                                          << QPoint() << QPoint() << QPoint();
    // A default QSize is invalid, which marks the row where no picture is expected.
    QTest::newRow("all off") << "tnwd" << "" << QSize() << QPoint() << QPoint() << QPoint()
                             << QPoint();
}

void TestWaveCopy::waveCopy()
{
    QFETCH(QString, uncheck);
    QFETCH(QString, pieces);
    QFETCH(QSize, size);
    QFETCH(QPoint, analogAt);
    QFETCH(QPoint, namesAt);
    QFETCH(QPoint, statusAt);
    QFETCH(QPoint, rulerAt);

    Setup s = Make();
    AnswerOptions(uncheck);
    s.view->CopyWave();
    QCOMPARE(QuillTest::seam().dialogsSeen, QStringList{"CCopyWaveSet"});
    QVERIFY(QuillTest::seam().messages.isEmpty());
    // The clipboard was emptied and given the picture.
    QCOMPARE(QGuiApplication::clipboard()->text(), QString());
    const QImage picture = Clip();
    if (!size.isValid()) {
        QVERIFY(picture.isNull());
        return;
    }
    QCOMPARE(picture.size(), size);

    const CWaveShow& v = *s.view;
    // Where no piece lands the picture is white.
    QRegion uncovered(picture.rect());
    // Besides comparing a piece, this takes its area out of uncovered, so all the checks must run
    // before the loop below. A piece that is not expected is skipped and its area stays in, where
    // any ink from it would be found.
    auto check = [&](QChar key, const QImage& piece, const QPoint& at) {
        if (!pieces.contains(key))
            return true;
        if (!HasInk(piece))
            return false;
        uncovered -= QRect(at, piece.size());
        return Same(picture.copy(QRect(at, piece.size())), piece);
    };
    QVERIFY(check('x', AxisPiece(v), QPoint(0, 0)));
    QVERIFY(check('a', AnalogPiece(v), analogAt));
    QVERIFY(check('n', NamesPiece(v), namesAt));
    QVERIFY(check('s', StatusPiece(v), statusAt));
    QVERIFY(check('r', RulerPiece(v), rulerAt));
    // With everything on, the corner left of the ruler is among the rectangles that have to be
    // white.
    for (const QRect& r : uncovered)
        QCOMPARE(QuillTest::CountInk(picture, r), 0);
}

// A box is changed before Cancel is pressed, so the dialog is given up with altered settings and
// the clipboard must still hold its text.
void TestWaveCopy::waveCopyCancelled()
{
    Setup s = Make();
    QuillTest::seam().dialogHandler = [](QDialog* dialog) {
        auto* options = qobject_cast<CCopyWaveSet*>(dialog);
        options->m_checkTag->click();
        options->buttonCancel->click();
        return options->result();
    };
    s.view->CopyWave();
    s.view->CopyZone();
    QCOMPARE(QuillTest::seam().dialogsSeen, (QStringList{"CCopyWaveSet", "CCopyWaveSet"}));
    QCOMPARE(QGuiApplication::clipboard()->text(), kKeep);
    QVERIFY(QuillTest::seam().messages.isEmpty());

    // Without a record nothing is asked.
    CWaveShow empty;
    // Forgets the two dialogs seen above, so that the empty lists below speak for the view without
    // a record alone.
    QuillTest::seam().clear();
    empty.CopyWave();
    empty.CopyZone();
    empty.SaveAsBitmap();
    empty.CopySelection();
    QVERIFY(QuillTest::seam().dialogsSeen.isEmpty());
    QVERIFY(QuillTest::seam().fileCaptions.isEmpty());
    QCOMPARE(QGuiApplication::clipboard()->text(), kKeep);
}

// Both line positions are part of the zone, so its width is right - left + 1: lines at 20 and 100
// ms lie at x = 80 and 240 and give 161 columns.
void TestWaveCopy::zoneCopy_data()
{
    QTest::addColumn<double>("timeB");
    QTest::addColumn<double>("timeC");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("right");

    // The first sample is at -20 ms: a time t lies at x = 2 (t + 20).
    QTest::newRow("C left of B") << 100.0 << 20.0 << 2 * 40 << 2 * 120;
    QTest::newRow("B left of C") << 20.0 << 100.0 << 2 * 40 << 2 * 120;
    // The record ends at 380 ms, one sample past the last one: the trace
    // width.
    QTest::newRow("C at the end") << 300.0 << 380.0 << 2 * 320 << kSamples * 2;
    // Coinciding lines still make a picture, one trace column wide beside the names.
    QTest::newRow("coinciding") << 100.0 << 100.0 << 2 * 120 << 2 * 120;
}

void TestWaveCopy::zoneCopy()
{
    QFETCH(double, timeB);
    QFETCH(double, timeC);
    QFETCH(int, left);
    QFETCH(int, right);

    Setup s = Make();
    CWaveShowAttr& attr = s.record->m_showAttr;
    attr.m_lineBTime = timeB;
    attr.m_lineCTime = timeC;
    AnswerOptions(QString());
    s.view->CopyZone();
    const QImage picture = Clip();
    const int ah = kAnalogs * kBand;
    const int dh = kStatus * kRow;
    QCOMPARE(picture.size(), QSize(kNameWidth + right - left + 1, ah + dh + kRulerHeight));

    // The same picture with the lines the other way round.
    attr.m_lineBTime = timeC;
    // The swapped lines are copied with the same handler, and the result must be identical: the
    // zone runs from the earlier line to the later one, whichever of them is B.
    attr.m_lineCTime = timeB;
    s.view->CopyZone();
    QVERIFY(Same(Clip(), picture));

    // The name columns are never cut; the traces are the zone's columns of
    // the full pieces, the zone's start at the name column's edge; a zone
    // reaching the record's end leaves its last column white.
    const CWaveShow& v = *s.view;
    const QImage axis = AxisPiece(v);
    QVERIFY(Same(picture.copy(QRect(QPoint(0, 0), axis.size())), axis));
    // The pieces have columns 0..799. A zone from 640 to 800 has 161 columns, of which 160 exist
    // in the piece; the last one is checked for white below.
    const int inside = std::min(right, kSamples * 2 - 1) - left + 1;
    const QImage analog = AnalogPiece(v);
    QVERIFY(Same(picture.copy(kNameWidth, 0, inside, ah), analog.copy(left, 0, inside, ah)));
    const QImage status = StatusPiece(v);
    QVERIFY(Same(picture.copy(kNameWidth, ah, inside, dh), status.copy(left, 0, inside, dh)));
    if (right == kSamples * 2)
        QVERIFY(!HasInk(picture.copy(kNameWidth + inside, 0, 1, ah + dh)));
    // For the ruler only the presence of ink is checked, over the whole zone width.
    QVERIFY(HasInk(picture.copy(kNameWidth, ah + dh, right - left + 1, kRulerHeight)));
}

// The analogue pane covers view rows 0..411 and the status pane 415..549. The three bands lie
// within the first, within the second, and across the gap between them, each at a zoom below, at
// and above 1.
void TestWaveCopy::selectionCopy_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<int>("top");    // U.y in the view
    QTest::addColumn<int>("bottom"); // L.y in the view

    const std::pair<const char*, double> zooms[] = {{"1/4", 0.25}, {"1", 1.0}, {"4", 4.0}};
    for (const auto& zoom : zooms) {
        QTest::addRow("analogue area, zoom %s", zoom.first) << zoom.second << 30 << 200;
        QTest::addRow("status area, zoom %s", zoom.first) << zoom.second << 420 << 460;
        QTest::addRow("across the status top, zoom %s", zoom.first) << zoom.second << 150 << 450;
    }
}

void TestWaveCopy::selectionCopy()
{
    QFETCH(double, zoom);
    QFETCH(int, top);
    QFETCH(int, bottom);

    Setup s = Make(zoom);
    CWaveShow* view = s.view.get();
    const CComtradeFile& record = *s.record;
    // Scrolled so that sample 100 is at the panes' left edge; the analogue
    // content moved up by 20 rows, the status content by 7.
    const int h = record.SampleToX(100);
    view->SetScrollPos(h);
    view->SetAnaVScroll(20);
    view->SetDgtVScroll(7);

    // The band's left edge on the screen x of sample 150.
    const int k = 150;
    const int paneLeft = kNameWidth + 3;
    // Converts a trace position to a view position: at zoom 1, 303 + 300 - 200 = 403.
    const int xL = paneLeft + record.SampleToX(k) - h;
    const int width = 120;
    // The corner points belong to the band, hence width - 1.
    SelectWithMouse(view, QPoint(xL, top), QPoint(xL + width - 1, bottom));

    // Expected: the crops of the full pieces, analogue over status. The
    // analogue pane ends at view row 411 and the status pane starts at 415.
    const QImage analog = AnalogPiece(*view);
    const QImage status = StatusPiece(*view);
    const int x = record.SampleToX(k);
    QRect analogCrop;
    QRect statusCrop;
    // View rows become piece rows by adding the scroll offset, and the intersection cuts off what
    // lies below the last band. For rows 150..450 this gives 170..431, cut to 170..239, which is
    // 70 rows.
    if (top < 412)
        analogCrop = QRect(QPoint(x, top + 20), QPoint(x + width - 1, std::min(bottom, 411) + 20))
                     & analog.rect();
    // The status pane starts at row 415, so that is subtracted before the offset is added: rows
    // 415..450 become 7..42, 36 rows. Rows 412..414 between the panes belong to neither crop, and
    // the expected picture is 70 + 36 = 106 high.
    if (bottom >= 415)
        statusCrop = QRect(QPoint(x, std::max(top, 415) - 415 + 7),
                           QPoint(x + width - 1, bottom - 415 + 7))
                     & status.rect();
    QImage expected = White(QSize(width, analogCrop.height() + statusCrop.height()));
    {
        // The enclosing block ends the painter before the image is read below.
        QPainter painter(&expected);
        if (!analogCrop.isEmpty())
            painter.drawImage(QPoint(0, 0), analog, analogCrop);
        if (!statusCrop.isEmpty())
            painter.drawImage(QPoint(0, analogCrop.height()), status, statusCrop);
    }
    QVERIFY(HasInk(expected));
    // One gesture uses up the armed state; the next selection needs BeginSelectionCopy() again.
    QVERIFY(!view->IsSelectionArmed());
    QVERIFY(Same(Clip(), expected));
}

// First a band without width, then one without height. Neither copies or reports anything, unlike
// a zone with coinciding lines, which still gives one column.
void TestWaveCopy::degenerateSelectionLeavesClipboard()
{
    Setup s = Make();
    SelectWithMouse(s.view.get(), QPoint(500, 100), QPoint(500, 300));
    QCOMPARE(QGuiApplication::clipboard()->text(), kKeep);
    SelectWithMouse(s.view.get(), QPoint(500, 100), QPoint(700, 100));
    QCOMPARE(QGuiApplication::clipboard()->text(), kKeep);
    QVERIFY(QuillTest::seam().messages.isEmpty());
}

void TestWaveCopy::bitmap()
{
    // Sets up the folder in which the relative file name below is expected to end up.
    QuillTest::WorkDir dir;
    Setup s = Make();
    // A relative answer is resolved against the current folder.
    QuillTest::seam().fileAnswers.enqueue(QStringLiteral("wave.bmp"));
    s.view->SaveAsBitmap();

    QuillTest::RecordingSeam& seam = QuillTest::seam();
    // Saving asks for a file name but shows no options dialog, so the bitmap has all parts in it.
    QVERIFY(seam.dialogsSeen.isEmpty());
    QCOMPARE(seam.fileCaptions, QStringList{"Save Wave Graph"});
    QCOMPARE(seam.fileFilters, QStringList{"Images (*.bmp)"});
    QCOMPARE(seam.fileDirs, QStringList{QCoreApplication::applicationDirPath()});
    QCOMPARE(seam.messages.size(), 1);
    QCOMPARE(seam.messages.at(0).icon, QMessageBox::Information);
    QCOMPARE(seam.messages.at(0).title, QStringLiteral("Save File"));
    QCOMPARE(seam.messages.at(0).text, QStringLiteral("Save Successfully!"));

    QImage bitmap;
    QVERIFY(bitmap.load(dir.filePath("wave.bmp"), "BMP"));
    // In RGB32 pixel() returns alpha 255, just as qRgb() does, so the two can be compared directly
    // below.
    bitmap = bitmap.convertToFormat(QImage::Format_RGB32);
    // From the first sample to the trace width (the last sample plus 50
    // lies beyond it).
    const int span = kSamples * 2;
    const int ah = kAnalogs * kBand;
    const int dh = kStatus * kRow;
    QCOMPARE(bitmap.size(), QSize(kNameWidth + span, ah + dh + kRulerHeight));

    const CWaveShow& v = *s.view;
    const int nw = kNameWidth;
    // Of the 300 name columns, 0..297 match the pieces, 298 is white and 299 carries the dividing
    // line.
    QVERIFY(Same(bitmap.copy(0, 0, nw - 2, ah), AxisPiece(v).copy(0, 0, nw - 2, ah)));
    QVERIFY(Same(bitmap.copy(0, ah, nw - 2, dh), NamesPiece(v).copy(0, 0, nw - 2, dh)));
    // The names' last two columns are left out: white, then the black line.
    QVERIFY(!HasInk(bitmap.copy(nw - 2, 0, 1, ah + dh + kRulerHeight)));
    // The line runs 5 rows into the ruler strip: it is black for y = 0..305 and white for
    // 306..329.
    for (int y = 0; y <= ah + dh + 5; ++y)
        QCOMPARE(bitmap.pixel(nw - 1, y), qRgb(0, 0, 0));
    for (int y = ah + dh + 6; y < bitmap.height(); ++y)
        QCOMPARE(bitmap.pixel(nw - 1, y), qRgb(255, 255, 255));
    QVERIFY(Same(bitmap.copy(nw, 0, span, ah), AnalogPiece(v)));
    QVERIFY(Same(bitmap.copy(nw, ah, span, dh), StatusPiece(v)));
    QVERIFY(Same(bitmap.copy(nw, ah + dh, span, kRulerHeight), RulerPiece(v)));
}

void TestWaveCopy::bitmapCancelledOrFailed_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("message");
    QTest::newRow("cancel") << QString() << QString();
    QTest::newRow("missing folder") << QStringLiteral("missing/wave.bmp")
                                    << QStringLiteral("Save Failed!");
}

void TestWaveCopy::bitmapCancelledOrFailed()
{
    QFETCH(QString, answer);
    QFETCH(QString, message);
    QuillTest::WorkDir dir;
    Setup s = Make();
    // In the cancel row no answer is queued, and the file question then counts as cancelled.
    if (!answer.isEmpty())
        QuillTest::seam().fileAnswers.enqueue(answer);
    s.view->SaveAsBitmap();
    QCOMPARE(QuillTest::seam().fileCaptions.size(), 1);
    if (message.isEmpty()) {
        QVERIFY(QuillTest::seam().messages.isEmpty());
    } else {
        QCOMPARE(QuillTest::seam().messages.size(), 1);
        QCOMPARE(QuillTest::seam().messages.at(0).icon, QMessageBox::Warning);
        QCOMPARE(QuillTest::seam().messages.at(0).title, QStringLiteral("Save File"));
        QCOMPARE(QuillTest::seam().lastText(), message);
    }
    // Nothing written anywhere in the folder.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

void TestWaveCopy::unprintedChannelsLeftOut()
{
    QuillTest::WorkDir dir;
    Setup s = Make();
    CWaveShowAttr& attr = s.record->m_showAttr;
    // Traces show in their screen colours: analogue channel 1 (phase A) in
    // red among channels without phase, status channel 2 in yellow. Status
    // channel 0 is red too, so each colour is looked for in its own area:
    // the analogue bands on top, the status rows under them.
    s.record->m_analogs[1].m_phaseNo = 1;
    const QColor analogColour(200, 0, 0);
    const QColor statusColour(200, 200, 0);
    const int ah = kAnalogs * kBand;
    const int dh = kStatus * kRow;
    // The heights and the top are parameters because both areas shrink once channels are left out:
    // the status rows then start at 180 instead of 240 and are 40 high.
    const auto inAnalogue = [&](const QImage& image, int height) {
        return CountColour(image.copy(0, 0, image.width(), height), analogColour);
    };
    const auto inStatus = [&](const QImage& image, int top, int height) {
        return CountColour(image.copy(0, top, image.width(), height), statusColour);
    };

    AnswerOptions(QString());
    s.view->CopyWave();
    QImage before = Clip();
    // Shows that the two colours can be found at all; without this the zero counts below would
    // prove nothing.
    QVERIFY(inAnalogue(before, ah) > 0);
    QVERIFY(inStatus(before, ah, dh) > 0);

    // The flags are changed in the record without telling the view, so each command has to read
    // them when it runs.
    attr.m_anaPrinted[1] = 0;
    attr.m_dgtPrinted[2] = 0;
    s.view->CopyWave();
    QImage wave = Clip();
    // 240 - 60 + 60 - 20 + 30 = 250: the rows close up and leave no blank band.
    QCOMPARE(wave.height(), ah - kBand + dh - kRow + kRulerHeight);
    QCOMPARE(inAnalogue(wave, ah - kBand), 0);
    QCOMPARE(inStatus(wave, ah - kBand, dh - kRow), 0);

    attr.m_lineBTime = 0;
    attr.m_lineCTime = 200;
    s.view->CopyZone();
    QImage zone = Clip();
    QCOMPARE(zone.height(), ah - kBand + dh - kRow + kRulerHeight);
    QCOMPARE(inAnalogue(zone, ah - kBand), 0);
    QCOMPARE(inStatus(zone, ah - kBand, dh - kRow), 0);

    // A selection over the whole of both areas.
    SelectWithMouse(s.view.get(), QPoint(303, 0), QPoint(999, 549));
    QImage selection = Clip();
    // A selection has no ruler, so its height is 180 + 40 = 220.
    QCOMPARE(selection.height(), ah - kBand + dh - kRow);
    QCOMPARE(inAnalogue(selection, ah - kBand), 0);
    QCOMPARE(inStatus(selection, ah - kBand, dh - kRow), 0);

    QuillTest::seam().fileAnswers.enqueue(dir.filePath("wave.bmp"));
    s.view->SaveAsBitmap();
    QImage bitmap;
    QVERIFY(bitmap.load(dir.filePath("wave.bmp")));
    QCOMPARE(bitmap.height(), ah - kBand + dh - kRow + kRulerHeight);
    QCOMPARE(inAnalogue(bitmap, ah - kBand), 0);
    QCOMPARE(inStatus(bitmap, ah - kBand, dh - kRow), 0);
}

void TestWaveCopy::tooLargePicture()
{
    QuillTest::WorkDir dir;
    // One channel of 1,000,000 samples at time zoom 16: 32 pixels a sample,
    // a picture of 32,000,000 columns.
    const int samples = 1000000;
    auto record = Fixture::Record({"U1"}, {}, samples);
    // Flat zero data is enough, since only the width matters; the array still needs one value for
    // each sample.
    record->m_analogs[0].m_raw = QVector<int>(samples, 0);
    record->m_showAttr.m_anaPrinted[0] = 1;
    record->m_showAttr.m_zoomX = 16.0;
    CWaveShow view;
    view.resize(1000, 600);
    view.SetComtradeFile(record.get());

    AnswerOptions(QString());
    view.CopyWave();
    QuillTest::seam().fileAnswers.enqueue(dir.filePath("big.bmp"));
    view.SaveAsBitmap();
    // One message from the copy and one from the save.
    QCOMPARE(QuillTest::seam().messages.size(), 2);
    for (const QuillTest::ShownMessage& shown : QuillTest::seam().messages) {
        QCOMPARE(shown.icon, QMessageBox::Warning);
        QCOMPARE(shown.title, QStringLiteral("Error"));
        QCOMPARE(shown.text, QStringLiteral("The picture is too large."));
    }
    QCOMPARE(QGuiApplication::clipboard()->text(), kKeep);
    // No name was asked and nothing written.
    QVERIFY(QuillTest::seam().fileCaptions.isEmpty());
    QVERIFY(!QFile::exists(dir.filePath("big.bmp")));

    // A zone of 32 samples copies: 31 x 32 + 1 columns.
    QuillTest::seam().clear();
    AnswerOptions(QString());
    // Samples are 1 ms apart and the first lies at -20 ms, so 500000 ms is sample 500020 and
    // 500031 ms is sample 500051.
    record->m_showAttr.m_lineBTime = 500000;
    record->m_showAttr.m_lineCTime = 500031;
    view.CopyZone();
    QVERIFY(QuillTest::seam().messages.isEmpty());
    const int left = record->SampleToX(500020);
    QCOMPARE(Clip().width(), kNameWidth + record->SampleToX(500051) - left + 1);
    // 31 x 32 = 992 trace columns from line to line, so the picture is 300 + 992 + 1 = 1293 wide.
    // The limit concerns the picture, not the length of the record.
    QCOMPARE(record->SampleToX(500051) - left, 31 * Pitch(16.0));
}

// Calls the commands on the window that holds the view and checks a visible result of each, to
// show that they reach the view.
void TestWaveCopy::recordWindowForwards()
{
    Setup s = Make();
    CWaveGraph graph;
    graph.resize(1000, 700);
    QVERIFY(graph.SetComtradeFile(*s.record));
    CWaveShow* view = graph.WaveShow();

    AnswerOptions(QStringLiteral("nwd"));
    graph.CopyWave();
    // Only the ruler is left on, so the size alone tells the full copy, 800 x 30, from the zone
    // copy, 21 x 30.
    QCOMPARE(Clip().size(), QSize(kSamples * 2, kRulerHeight));
    // The lines are set in the window's own Record(), as that is the record its commands work
    // with.
    graph.Record().m_showAttr.m_lineBTime = 0;
    graph.Record().m_showAttr.m_lineCTime = 10;
    // Answered by the same handler, which insists that all four boxes start ticked; the boxes
    // cleared for the first copy must therefore not be remembered.
    graph.CopyZone();
    QCOMPARE(Clip().size(), QSize(2 * 10 + 1, kRulerHeight));

    graph.BeginSelectionCopy();
    QVERIFY(view->IsSelectionArmed());

    QuillTest::WorkDir dir;
    QuillTest::seam().fileAnswers.enqueue(dir.filePath("graph.bmp"));
    graph.SaveAsBitmap();
    QVERIFY(QFile::exists(dir.filePath("graph.bmp")));
}

QUILL_TEST_MAIN(TestWaveCopy)
#include "tst_wavecopy.moc"
