/*
 * Checks a widget that shows one text row for Line B and one for Line C. Painting works out the
 * row rectangles, so the tests call grab() before they compare them, and the grabbed image then
 * shows the colours. The expected widths come from the strip's own font, which keeps them
 * independent of the fonts installed.
 */
#include <QtTest>

#include "clinestatusshow.h"
#include "cwavetoolenv.h"
#include "quilltest.h"
#include "waveviewfixture.h"

class TestCLineStatusShow : public QObject
{
    Q_OBJECT
private slots:
    void rowsOfTheTwoLines();
    void withoutRecordOnlyBackground();

private:
};

void TestCLineStatusShow::rowsOfTheTwoLines()
{
    auto record = Fixture::Record({QStringLiteral("Ua")});
    CWaveShowAttr& attr = record->m_showAttr;
    // The fractions show that the texts cut towards zero: 120.1 gives 120 and -5.6 gives -5, not
    // -6. With the trigger line at 0, B's relative difference is 5.6 without its sign, written as
    // 5.
    attr.m_lineBSample = 120.1;
    attr.m_lineBTime = -5.6;
    attr.m_lineCSample = 260.1;
    attr.m_lineCTime = 22.4;
    attr.m_triggerLineTime = 0.0;

    CLineStatusShow strip;
    QVERIFY(strip.SetComtradeFile(record.get()));
    QVERIFY(strip.LineBRect().isEmpty());
    strip.resize(700, 49);
    const QImage image = strip.grab().toImage();

    // An odd height of 49 gives two rows of 24 pixels, the second at y 24.
    const QFontMetrics metrics(strip.font());
    const QString bText = QStringLiteral(
        "Line B:Dot No.=120,Absolute Timestamp=-5,Relative Time Difference=5,");
    const QString cText = QStringLiteral(
        "Line C:Dot No.=260,Absolute Timestamp=22,Relative Time Difference=22,");
    QCOMPARE(strip.LineBRect(), QRect(5, 0, metrics.horizontalAdvance(bText) + 5, 24));
    QCOMPARE(strip.LineCRect(), QRect(5, 24, metrics.horizontalAdvance(cText) + 5, 24));

    // Line B's row is written in the base-line colour, Line C's in the
    // static-line colour, on the status background.
    const CWaveToolEnv* env = CWaveToolEnv::GetInstance();
    QVERIFY(QuillTest::CountColour(image, strip.LineBRect(), env->m_baseLineColor) > 20);
    QCOMPARE(QuillTest::CountColour(image, strip.LineBRect(), env->m_staticLineColor), 0);
    QVERIFY(QuillTest::CountColour(image, strip.LineCRect(), env->m_staticLineColor) > 20);
    QCOMPARE(QuillTest::CountColour(image, strip.LineCRect(), env->m_baseLineColor), 0);
    // The probe lies right of B's text, capped at x 690 so that a wide font cannot push it outside
    // the 700 pixel image.
    const int right = strip.LineBRect().right() + 10;
    QCOMPARE(image.pixelColor(qMin(right, 690), 10), env->m_statusBackColor);

    // Every paint reads the cursors afresh.
    attr.m_lineCTime = 1234.5;
    // Only the repaint matters here, so the image is dropped; attr refers into the record, and the
    // strip needs no second SetComtradeFile.
    strip.grab();
    const QString moved = QStringLiteral(
        "Line C:Dot No.=260,Absolute Timestamp=1234,Relative Time Difference=1234,");
    QCOMPARE(strip.LineCRect().width(), metrics.horizontalAdvance(moved) + 5);
}

void TestCLineStatusShow::withoutRecordOnlyBackground()
{
    CLineStatusShow strip;
    strip.resize(300, 49);
    const QImage image = strip.grab().toImage();
    const CWaveToolEnv* env = CWaveToolEnv::GetInstance();
    // Inside the outline every pixel is the status background.
    const QRect inside(1, 0, 298, 48);
    // Columns 0 and 299 and row 48 are left out, but row 0 must be background too.
    QCOMPARE(QuillTest::CountColour(image, inside, env->m_statusBackColor), inside.width() * inside.height());
    QVERIFY(strip.LineBRect().isEmpty());
    QVERIFY(strip.LineCRect().isEmpty());
}

QUILL_TEST_MAIN(TestCLineStatusShow)
#include "tst_clinestatusshow.moc"
