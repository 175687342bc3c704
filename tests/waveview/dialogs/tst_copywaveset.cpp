/*
 * Drives a CCopyWaveSet dialog with clicks and reads its public widgets, flags and preview image.
 * A click on a box changes its flag and the preview at once, so sketch() can compare both straight
 * afterwards; okReadsTheBoxes() covers boxes changed without a click, which only OK copies into
 * the flags. Every test, and every row of sketch_data(), builds its own dialog, so the tests share
 * no state and do not depend on their order.
 */
#include <QtTest>

#include "ccopywaveset.h"
#include "quilltest.h"

// The copy options dialog: texts and form, the four flags, the sketch by
// pixels for each combination of options, OK and Cancel.
class TestCopyWaveSet : public QObject
{
    Q_OBJECT
private slots:
    void form();
    void sketch_data();
    void sketch();
    void okReadsTheBoxes();
    void cancelReturnsRejected();
};

namespace {

const QRgb kPanel = qRgb(202, 238, 253);
// A click on a check box's indicator (a click right of a short text misses).
const QPoint kOnTheBox(6, 9);

// Pixels in the rectangle that are not the panel's colour.
int Ink(const QImage& image, const QRect& rect)
{
    return QuillTest::CountInk(image, rect, kPanel);
}

// Compares the low 24 bits only, so the alpha byte that pixel() returns has no say. The point must
// lie inside the image.
bool IsPanel(const QImage& image, int x, int y)
{
    return (image.pixel(x, y) & 0xffffff) == (kPanel & 0xffffff);
}

} // namespace

void TestCopyWaveSet::form()
{
    CCopyWaveSet dialog;
    QCOMPARE(dialog.objectName(), QStringLiteral("CCopyWaveBase"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Wave Copy Option"));
    QCOMPARE(dialog.size(), QSize(431, 324));
    QVERIFY(dialog.isSizeGripEnabled());
    QVERIFY(dialog.windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(dialog.groupBox6->title(), QStringLiteral("Option"));
    QCOMPARE(dialog.groupBox8->title(), QStringLiteral("Preview"));
    QCOMPARE(dialog.groupBox6->geometry(), QRect(20, 30, 201, 221));
    QCOMPARE(dialog.groupBox8->geometry(), QRect(230, 30, 191, 271));
    const std::pair<QCheckBox*, const char*> boxes[] = {
        {dialog.m_checkTime, "Timeline"},
        {dialog.m_checkName, "Channel Name"},
        {dialog.m_checkWave, "Analog"},
        {dialog.m_checkTag, "Digital"},
    };
    // The tops must run 36, 63, 90, 117 in the order of the array, so reordering the array breaks
    // the geometry check.
    int y = 36;
    for (const auto& box : boxes) {
        QCOMPARE(box.first->text(), QString::fromLatin1(box.second));
        QVERIFY(box.first->isChecked());
        QCOMPARE(box.first->geometry(), QRect(20, y, 178, 18));
        y += 27;
    }
    QVERIFY(dialog.m_copyName && dialog.m_copyWave && dialog.m_copyTag && dialog.m_copyTime);
    QCOMPARE(dialog.m_pixmapPreview->frameShape(), QFrame::Box);
    QVERIFY(!dialog.m_pixmapPreview->pixmap(Qt::ReturnByValue).isNull());
    QCOMPARE(dialog.buttonOk->text(), QStringLiteral("&OK"));
    QCOMPARE(dialog.buttonCancel->text(), QStringLiteral("&Cancel"));
    QVERIFY(dialog.buttonOk->isDefault());

    // The buttons stand under the groups, right-aligned in their row, inside
    // the dialog.
    dialog.show();
    // Layouts settle when the window is shown, so button positions are read only from here on.
    // mapTo() turns them into dialog coordinates for the comparisons below.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QRect ok(dialog.buttonOk->mapTo(&dialog, QPoint(0, 0)), dialog.buttonOk->size());
    const QRect cancel(dialog.buttonCancel->mapTo(&dialog, QPoint(0, 0)),
                       dialog.buttonCancel->size());
    QVERIFY(ok.top() > dialog.groupBox6->geometry().bottom());
    QVERIFY(ok.right() < cancel.left());
    QVERIFY(dialog.rect().contains(cancel));
    QCOMPARE(cancel.right(), dialog.widget->geometry().right() - 1);
}

// Qt Test pairs this with sketch() by name and runs it once per row. The letters in uncheck pick
// the boxes to click off; the other columns say what must then be seen. The dividing line, for
// instance, needs both the analog and the digital box on.
void TestCopyWaveSet::sketch_data()
{
    QTest::addColumn<QString>("uncheck"); // t n w d
    QTest::addColumn<bool>("timeLine");
    QTest::addColumn<bool>("nameLine");
    QTest::addColumn<bool>("split");
    QTest::addColumn<QString>("words"); // halves, centre, none

    QTest::newRow("all on") << "" << true << true << true << "halves";
    QTest::newRow("channel name off") << "n" << true << false << true << "halves";
    QTest::newRow("timeline off") << "t" << false << true << true << "halves";
    QTest::newRow("digital off") << "d" << true << true << false << "centre";
    QTest::newRow("analog off") << "w" << true << true << false << "centre";
    QTest::newRow("analog and digital off") << "wd" << true << true << false << "none";
    QTest::newRow("all off") << "tnwd" << false << false << false << "none";
}

void TestCopyWaveSet::sketch()
{
    QFETCH(QString, uncheck);
    QFETCH(bool, timeLine);
    QFETCH(bool, nameLine);
    QFETCH(bool, split);
    QFETCH(QString, words);

    CCopyWaveSet dialog;
    const std::pair<QChar, QCheckBox*> boxes[] = {
        {'t', dialog.m_checkTime},
        {'n', dialog.m_checkName},
        {'w', dialog.m_checkWave},
        {'d', dialog.m_checkTag},
    };
    // Without a point, mouseClick() hits the middle of the widget, x = 88 in a box 178 wide,
    // beyond a short text. All boxes start checked, so one click turns a box off: "wd" clears
    // m_copyWave and m_copyTag.
    for (const auto& box : boxes)
        if (uncheck.contains(box.first))
            QTest::mouseClick(box.second, Qt::LeftButton, Qt::NoModifier, kOnTheBox);
    QCOMPARE(dialog.m_copyTime, !uncheck.contains('t'));
    QCOMPARE(dialog.m_copyName, !uncheck.contains('n'));
    QCOMPARE(dialog.m_copyWave, !uncheck.contains('w'));
    QCOMPARE(dialog.m_copyTag, !uncheck.contains('d'));

    const QImage image = dialog.m_previewPixmap.toImage();
    QCOMPARE(image.size(), dialog.m_pixmapPreview->size());
    // Equal cache keys mean that the label holds a shallow copy of m_previewPixmap, not a drawing
    // left over from before the clicks.
    QCOMPARE(dialog.m_pixmapPreview->pixmap(Qt::ReturnByValue).cacheKey(), dialog.m_previewPixmap.cacheKey());
    const int w = image.width();
    const int h = image.height();
    QVERIFY(w > 60 && h > 60);
    // Outside the panel: the window-text colour; inside: the panel colour.
    QCOMPARE(image.pixel(0, 0) & 0xffffff,
             dialog.palette().color(QPalette::WindowText).rgb() & 0xffffff);
    QVERIFY(IsPanel(image, 5, 5));
    QVERIFY(IsPanel(image, w - 4, h / 3));

    // The time line strip: a line at y = h - 7 across the panel.
    QCOMPARE(!IsPanel(image, 5, h - 7), timeLine);
    QCOMPARE(!IsPanel(image, w - 4, h - 7), timeLine);
    QVERIFY(IsPanel(image, 5, h - 8));
    // The name column line at x = 11, down to the time line strip or the
    // panel's bottom.
    QCOMPARE(!IsPanel(image, 11, 10), nameLine);
    QCOMPARE(!IsPanel(image, 11, h - 9), nameLine);
    QVERIFY(IsPanel(image, 10, 10));
    QVERIFY(IsPanel(image, 12, 10));
    // Row h - 5 is below the time line, so the name line gets that far only when no strip stops
    // it.
    if (nameLine)
        QCOMPARE(!IsPanel(image, 11, h - 5), !timeLine);

    // The trace area and its halves.
    const QRect panel(1, 1, w - 2, h - 2);
    // With h = 100 and both lines on, this covers rows 1 to 92 and leaves out the time line at 93.
    // Then middle is (1 + 92) / 2 = 46, upper is 1 + 23 = 24 and lower is 46 + 23 = 69.
    const QRect above = timeLine ? QRect(1, 1, w - 2, h - 8) : panel;
    const QRect traces = nameLine ? QRect(above.left() + 10, above.top(), above.width() - 10,
                                          above.height())
                                  : panel;
    const int middle = (traces.top() + traces.bottom()) / 2;
    QCOMPARE(!IsPanel(image, traces.right() - 3, middle), split);
    QCOMPARE(!IsPanel(image, traces.left() + 3, middle), split);

    // Seven rows around the centre, 21 to 27 for a centre of 24, and columns left + 2 to right -
    // 3. The margin keeps the name line, which runs in column traces.left(), out of the ink count.
    auto band = [&](int centre) {
        return QRect(traces.left() + 2, centre - 3, traces.width() - 5, 7);
    };
    const int upper = traces.top() + traces.height() / 4;
    const int lower = middle + traces.height() / 4;
    QCOMPARE(Ink(image, band(upper)) > 0, words == "halves");
    QCOMPARE(Ink(image, band(lower)) > 0, words == "halves");
    // With two halves the dividing line itself would count as ink in this band, so the middle is
    // tested only when a single word is expected.
    if (words == "centre")
        QVERIFY(Ink(image, band(middle)) > 0);
    if (words == "none") {
        // Nothing but the lines in the whole trace area.
        const QRect inside(traces.left() + 2, traces.top() + 2, traces.width() - 5,
                           traces.height() - 5);
        QCOMPARE(Ink(image, inside.adjusted(0, 0, 0, timeLine && !nameLine ? -8 : 0)), 0);
    }
}

void TestCopyWaveSet::okReadsTheBoxes()
{
    CCopyWaveSet dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Set without a click: only OK reads the boxes into the flags.
    dialog.m_checkTime->setChecked(false);
    dialog.m_checkWave->setChecked(false);
    // setChecked() emits toggled() but not clicked(), so the flags must still hold their old
    // values here.
    QVERIFY(dialog.m_copyTime && dialog.m_copyWave);
    QTest::mouseClick(dialog.buttonOk, Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(!dialog.m_copyTime);
    QVERIFY(!dialog.m_copyWave);
    QVERIFY(dialog.m_copyName);
    QVERIFY(dialog.m_copyTag);
}

void TestCopyWaveSet::cancelReturnsRejected()
{
    CCopyWaveSet dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTest::mouseClick(dialog.m_checkTag, Qt::LeftButton, Qt::NoModifier, kOnTheBox);
    QTest::mouseClick(dialog.m_checkName, Qt::LeftButton, Qt::NoModifier, kOnTheBox);
    // Both flags are already false before Cancel. The test asks only for the Rejected result and a
    // closed dialog, not for the flags to come back.
    QVERIFY(!dialog.m_copyTag && !dialog.m_copyName);
    QTest::mouseClick(dialog.buttonCancel, Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(!dialog.isVisible());
}

QUILL_TEST_MAIN(TestCopyWaveSet)
#include "tst_copywaveset.moc"
