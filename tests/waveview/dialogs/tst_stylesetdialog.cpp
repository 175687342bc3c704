/*
 * Sets a style and width pair on the dialog, clicks its picture labels and reads the pair back
 * through the getters. What the dialog paints is checked as pixels: a label's pixmap is copied
 * into an image, and RowHasInk() or a count of black pixels tells where the line runs.
 * SetLineStyle() comes before DrawLineSample(), which paints the sample for that pair; a left
 * click on a picture later repaints it without a further call. Each slot has its own dialog, so no
 * choice carries over.
 */
#include <QPixmap>
#include <QtTest>

#include "cstylesetdialog.h"
#include "quilltest.h"

// The line style dialog, driven by mouse clicks on its pictures.
class TestStyleSetDialog : public QObject
{
    Q_OBJECT
private slots:
    void texts();
    void styleThenWidthPicture();
    void lastStyleClickWins();
    void okWithoutClicksReturnsTheInitialPair_data();
    void okWithoutClicksReturnsTheInitialPair();
    void otherButtonsChangeNothing();
    void cancelReturnsRejected();
    void pictures();
    void sampleLineInTheMiddle();
    void noPenLeavesTheSampleBlank();

private:
    static bool RowHasInk(const QImage& image, int y);
};

// Stops at the first pixel that is not pure white, so grey counts as ink too. Keep y inside the
// image: outside it the colour is invalid, which also differs from white.
bool TestStyleSetDialog::RowHasInk(const QImage& image, int y)
{
    for (int x = 0; x < image.width(); ++x) {
        if (image.pixelColor(x, y) != QColor(Qt::white))
            return true;
    }
    return false;
}

void TestStyleSetDialog::texts()
{
    CStyleSetDialog dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Line Style Settings"));
    QCOMPARE(dialog.buttonGroup1->title(), QStringLiteral("Line Style"));
    QCOMPARE(dialog.buttonGroup2->title(), QStringLiteral("Line Width"));
    QCOMPARE(dialog.textPreview->title(), QStringLiteral("Selection Settings"));
    QCOMPARE(dialog.buttonOk->text(), QStringLiteral("OK"));
    QCOMPARE(dialog.buttonCancel->text(), QStringLiteral("Cancel"));
    QVERIFY(dialog.buttonOk->isDefault());
    QVERIFY(dialog.windowFlags() & Qt::WindowStaysOnTopHint);
    // The dialog has not been shown, so no window manager can have changed its size.
    QCOMPARE(dialog.size(), QSize(401, 372));
}

void TestStyleSetDialog::styleThenWidthPicture()
{
    CStyleSetDialog dialog;
    dialog.SetLineStyle(1, 1);
    dialog.DrawLineSample();
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTest::mouseClick(dialog.m_cStyle2, Qt::LeftButton);
    QTest::mouseClick(dialog.m_cWidth3, Qt::LeftButton);
    QTest::mouseClick(dialog.buttonOk, Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // The number in a picture's name is the value it chooses, so the pair goes from (1, 1) to (2,
    // 3).
    QCOMPARE(dialog.GetLineStyle(), 2);
    QCOMPARE(dialog.GetLineWidth(), 3);
}

void TestStyleSetDialog::lastStyleClickWins()
{
    CStyleSetDialog dialog;
    // The width starts at 4 so that the style clicks can be seen to leave it alone. The events go
    // straight to the labels, so the dialog need not be visible.
    dialog.SetLineStyle(1, 4);
    QTest::mouseClick(dialog.m_cStyle3, Qt::LeftButton);
    QTest::mouseClick(dialog.m_cStyle4, Qt::LeftButton);
    QCOMPARE(dialog.GetLineStyle(), 4);
    QCOMPARE(dialog.GetLineWidth(), 4);
    QTest::mouseClick(dialog.m_cWidth1, Qt::LeftButton);
    QCOMPARE(dialog.GetLineStyle(), 4);
    QCOMPARE(dialog.GetLineWidth(), 1);
}

void TestStyleSetDialog::okWithoutClicksReturnsTheInitialPair_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("width");
    QTest::newRow("dash 2") << 2 << 2;
    // The pictures tested here end at style 4 and width 4. A pair beyond them must come back as it
    // was set, not moved to the nearest picture.
    QTest::newRow("dash-dot-dot, width 7") << 5 << 7;
    QTest::newRow("no pen") << 0 << 1;
}

void TestStyleSetDialog::okWithoutClicksReturnsTheInitialPair()
{
    QFETCH(int, style);
    QFETCH(int, width);
    CStyleSetDialog dialog;
    dialog.SetLineStyle(style, width);
    dialog.DrawLineSample();
    QTest::mouseClick(dialog.buttonOk, Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.GetLineStyle(), style);
    QCOMPARE(dialog.GetLineWidth(), width);
}

void TestStyleSetDialog::otherButtonsChangeNothing()
{
    CStyleSetDialog dialog;
    dialog.SetLineStyle(1, 1);
    dialog.DrawLineSample();
    // Copies of a pixmap share its cache key and a newly painted one gets another, so an equal key
    // rules out even a repaint with the same pixels.
    const qint64 before = dialog.m_cPreview->pixmap(Qt::ReturnByValue).cacheKey();
    // Style 3 and width 2 both differ from the current 1, so a click that took effect would show.
    QTest::mouseClick(dialog.m_cStyle3, Qt::RightButton);
    QTest::mouseClick(dialog.m_cWidth2, Qt::MiddleButton);
    QCOMPARE(dialog.GetLineStyle(), 1);
    QCOMPARE(dialog.GetLineWidth(), 1);
    // The sample was not drawn again.
    QCOMPARE(dialog.m_cPreview->pixmap(Qt::ReturnByValue).cacheKey(), before);
    // Clicks on the sample itself choose nothing.
    QTest::mouseClick(dialog.m_cPreview, Qt::LeftButton);
    QCOMPARE(dialog.GetLineStyle(), 1);
}

void TestStyleSetDialog::cancelReturnsRejected()
{
    CStyleSetDialog dialog;
    dialog.SetLineStyle(1, 1);
    QTest::mouseClick(dialog.m_cStyle2, Qt::LeftButton);
    QTest::mouseClick(dialog.buttonCancel, Qt::LeftButton);
    // Only the result is tested, which leaves open what the getters return after a cancel.
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
}

void TestStyleSetDialog::pictures()
{
    CStyleSetDialog dialog;
    const QSize size = dialog.m_cWidth1->size();
    // The order matters: the four widths start at index 4, where the loop over the widths below
    // picks them up.
    QLabel* const labels[] = {dialog.m_cStyle1, dialog.m_cStyle2, dialog.m_cStyle3,
                              dialog.m_cStyle4, dialog.m_cWidth1, dialog.m_cWidth2,
                              dialog.m_cWidth3, dialog.m_cWidth4};
    for (QLabel* label : labels) {
        QVERIFY(!label->pixmap(Qt::ReturnByValue).isNull());
        QCOMPARE(label->pixmap(Qt::ReturnByValue).size(), size);
        QCOMPARE(label->frameShape(), QFrame::Box);
        QCOMPARE(label->frameShadow(), QFrame::Raised);
    }
    const int middle = size.height() / 2;
    // The solid picture is unbroken along its middle row; the dotted one
    // has gaps; the widths grow from 1 to 4 rows of ink.
    const QImage solid = dialog.m_cStyle1->pixmap(Qt::ReturnByValue).toImage();
    const QImage dotted = dialog.m_cStyle3->pixmap(Qt::ReturnByValue).toImage();
    int solidInk = 0, dottedInk = 0;
    for (int x = 0; x < size.width(); ++x) {
        // Each comparison adds 0 or 1 and accepts pure black alone, so a full count means that the
        // line reaches both edges without a softened pixel.
        solidInk += solid.pixelColor(x, middle) == QColor(Qt::black);
        dottedInk += dotted.pixelColor(x, middle) == QColor(Qt::black);
    }
    QCOMPARE(solidInk, size.width());
    QVERIFY(dottedInk > 0 && dottedInk < size.width());
    QVERIFY(!RowHasInk(solid, middle - 2));
    for (int w = 0; w < 4; ++w) {
        const QImage image = labels[4 + w]->pixmap(Qt::ReturnByValue).toImage();
        int rows = 0;
        for (int y = 0; y < image.height(); ++y)
            rows += RowHasInk(image, y);
        // For w = 2 the label is m_cWidth3 and three rows must hold ink.
        QCOMPARE(rows, w + 1);
    }
}

void TestStyleSetDialog::sampleLineInTheMiddle()
{
    CStyleSetDialog dialog;
    // The sample takes the label's size when it is drawn, so the label is resized before
    // DrawLineSample().
    dialog.m_cPreview->resize(200, 30);
    dialog.SetLineStyle(1, 1);
    dialog.DrawLineSample();
    const QImage image = dialog.m_cPreview->pixmap(Qt::ReturnByValue).toImage();
    QCOMPARE(image.size(), QSize(200, 30));
    // A height of 30 puts the one-pixel line on row 30 / 2 = 15, and all other rows must stay
    // white.
    for (int y = 0; y < 30; ++y)
        QCOMPARE(RowHasInk(image, y), y == 15);
    // Columns 0 and 199 are the outermost ones, so the line has no margin on either side.
    QCOMPARE(image.pixelColor(0, 15), QColor(Qt::black));
    QCOMPARE(image.pixelColor(199, 15), QColor(Qt::black));

    // A choice draws it again at the label's size at that time.
    dialog.m_cPreview->resize(120, 40);
    QTest::mouseClick(dialog.m_cWidth3, Qt::LeftButton);
    const QImage wide = dialog.m_cPreview->pixmap(Qt::ReturnByValue).toImage();
    QCOMPARE(wide.size(), QSize(120, 40));
    // A height of 40 centres the line on row 20, and width 3 covers rows 19 to 21. Rows 18 and 22
    // are not tested.
    QVERIFY(RowHasInk(wide, 19) && RowHasInk(wide, 20) && RowHasInk(wide, 21));
    QVERIFY(!RowHasInk(wide, 17) && !RowHasInk(wide, 23));
}

void TestStyleSetDialog::noPenLeavesTheSampleBlank()
{
    CStyleSetDialog dialog;
    dialog.m_cPreview->resize(100, 30);
    // Style 0 means no pen, and it must win over the width of 3.
    dialog.SetLineStyle(0, 3);
    dialog.DrawLineSample();
    const QImage image = dialog.m_cPreview->pixmap(Qt::ReturnByValue).toImage();
    for (int y = 0; y < image.height(); ++y)
        QVERIFY(!RowHasInk(image, y));
}

QUILL_TEST_MAIN(TestStyleSetDialog)
#include "tst_stylesetdialog.moc"
