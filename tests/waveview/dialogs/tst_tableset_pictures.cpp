// The line-style pictures of the style boxes and the pens the stored
// style codes give.

#include <QImage>
#include <QPainter>

#include "linestylecodes.h"
#include "quilltest.h"

namespace {

// IsRed compares with this exact value, so a pixel where the line colour is blended into the ramp
// does not count as part of the line.
const QColor kRed(0xFF, 0x24, 0x24);

bool IsRed(const QImage& image, int x, int y)
{
    return QColor(image.pixel(x, y)) == kRed;
}

} // namespace

class TestLineStylePictures : public QObject
{
    Q_OBJECT

private slots:
    void sizeAndRamp_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<QColor>("left");
        QTest::addColumn<QColor>("right");
        // Entries 0 to 5 share one ramp, light on the left and black on the right. Entry 6 is
        // added by hand below because its ramp rises to white instead.
        for (int e = 0; e < 6; ++e)
            QTest::newRow(qPrintable(LineStyleCodes::PicturePath(e)))
                << e << QColor(0xA6, 0xCA, 0xF0) << QColor(Qt::black);
        QTest::newRow("style07") << 6 << QColor(0x59, 0x35, 0x0F) << QColor(Qt::white);
    }

    void sizeAndRamp()
    {
        QFETCH(int, entry);
        QFETCH(QColor, left);
        QFETCH(QColor, right);
        const QImage image = LineStyleCodes::Picture(entry).toImage();
        QCOMPARE(image.size(), QSize(60, 20));
        for (int y = 0; y < 20; ++y) {
            QCOMPARE(QColor(image.pixel(0, y)), left);
            QCOMPARE(QColor(image.pixel(59, y)), right);
        }
        // The ramp runs monotonically across the width outside the line.
        const int step = entry == 6 ? 1 : -1;
        for (int x = 1; x < 60; ++x) {
            // Row 0 is read because the line occupies only rows 10 and 11, so the differences here
            // come from the ramp alone.
            const int d = qGray(image.pixel(x, 0)) - qGray(image.pixel(x - 1, 0));
            // A product of zero passes: neighbouring columns may have the same grey, but a step
            // against the ramp's direction may not occur.
            QVERIFY2(d * step >= 0, qPrintable(QString::number(x)));
        }
    }

    void redPattern_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("period"); // on/off pattern from column 3
        QTest::newRow("no line") << 0 << "";
        QTest::newRow("solid") << 1 << "1";
        QTest::newRow("long dashes") << 2 << "111111111000";
        QTest::newRow("short dashes") << 3 << "11100";
        QTest::newRow("dash dot") << 4 << "111111111011" "0";
        QTest::newRow("dash dot dot") << 5 << "11111111011011" "0";
        QTest::newRow("inverse") << 6 << "";
    }

    void redPattern()
    {
        QFETCH(int, entry);
        QFETCH(QString, period);
        const QImage image = LineStyleCodes::Picture(entry).toImage();
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 60; ++x) {
                bool want = false;
                // The test for an empty period comes first, since the modulo below would otherwise
                // divide by zero. With "11100", column 6 gives index 3 and is off, and column 8
                // gives index 0 and is on again.
                if (!period.isEmpty() && (y == 10 || y == 11) && x >= 3 && x <= 58)
                    want = period.at((x - 3) % period.size()) == QLatin1Char('1');
                QVERIFY2(IsRed(image, x, y) == want,
                         qPrintable(QStringLiteral("x %1 y %2").arg(x).arg(y)));
            }
        }
    }

    void codesAndPens()
    {
        // Entry and code are equal up to 5 and part at entry 6, which holds code 15.
        const int codes[7] = {0, 1, 2, 3, 4, 5, 15};
        for (int e = 0; e < 7; ++e) {
            QCOMPARE(LineStyleCodes::kCodes[e], codes[e]);
            QCOMPARE(LineStyleCodes::EntryOf(codes[e]), e);
        }
        // 6 is a valid entry but not a stored code, so looking it up as a code must fail.
        QCOMPARE(LineStyleCodes::EntryOf(6), -1);
        QCOMPARE(LineStyleCodes::PenStyleOf(1), Qt::SolidLine);
        QCOMPARE(LineStyleCodes::PenStyleOf(5), Qt::DashDotDotLine);
        QCOMPARE(LineStyleCodes::PenStyleOf(15), Qt::NoPen);
        QCOMPARE(LineStyleCodes::PenStyleOf(-3), Qt::NoPen);
        QCOMPARE(LineStyleCodes::PenStyleOf(99), Qt::NoPen);
        // The last entry is 6, so 7 is the first index without a picture.
        QVERIFY(LineStyleCodes::Picture(7).isNull());
    }

    // The pen of code 15 leaves no mark; code 1 draws the line.
    void code15DrawsNothing()
    {
        // Code 1 is the control: it shows that this set-up does mark row 5, so an unmarked row for
        // code 15 means something.
        for (int code : {1, 15}) {
            QImage image(40, 10, QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.setPen(LineStyleCodes::TracePen(Qt::red, 2, code));
            painter.drawLine(0, 5, 39, 5);
            painter.end();
            int marked = 0;
            for (int x = 0; x < 40; ++x)
                marked += image.pixel(x, 5) != qRgb(255, 255, 255) ? 1 : 0;
            QCOMPARE(marked > 0, code == 1);
        }
    }
};

QUILL_TEST_MAIN(TestLineStylePictures)
#include "tst_tableset_pictures.moc"
