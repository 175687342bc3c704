// The page set-up record and dialog, the print preview and its page view:
// widgets driven by clicks, thumbnails and drawn pages checked by pixels.

#include <QListWidget>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>

#include "../waveviewfixture.h"
#include "cpageshow.h"
#include "cprintpreview.h"
#include "cprintsetupdlg.h"
#include "printparam.h"
#include "quilltest.h"

namespace {

const QColor kPage(202, 238, 253);
// The thumbnail's background in these tests, told apart from the black
// outline and lines.
const QColor kOutside(0, 0, 255);

// Analogue IA, IB, UA and status K1, K2, every printed flag set.
std::unique_ptr<CComtradeFile> SetupRecord()
{
    auto record = Fixture::Record({"IA", "IB", "UA"}, {false, true});
    record->m_digitals[0].m_name = QStringLiteral("K1");
    record->m_digitals[1].m_name = QStringLiteral("K2");
    return record;
}

QStringList Texts(const QListWidget* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

QList<int> SelectedRows(const QListWidget* list)
{
    QList<int> rows;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->isSelected())
            rows << i;
    return rows;
}

void ClickRow(QListWidget* list, int row)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list->visualItemRect(list->item(row)).center());
}

// A click on a check box's or radio button's indicator.
void ClickBox(QAbstractButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(6, button->height() / 2));
}

QColor At(const QImage& image, int x, int y)
{
    return QColor(image.pixel(x, y));
}

QPixmap Filled(int w, int h, const QColor& colour)
{
    QPixmap pixmap(w, h);
    pixmap.fill(colour);
    return pixmap;
}

// The bounding box of the pixels of the colour; null when none.
QRect BoundsOf(const QImage& image, const QColor& colour)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (QColor(image.pixel(x, y)) == colour)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// What the page view draws, on a white image of its size.
QImage Drawn(CPageShow& view)
{
    QImage image(view.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    view.DrawPages(&painter);
    return image;
}

} // namespace

class TestPrintDialogs : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void printParamCopiesEveryField();
    void setupForm();
    void firstRunShowsTheRecord();
    void collecting_data();
    void collecting();
    void previewRequestKeepsTheDialogOpen();
    void marginsShowSixDigits();
    void thumbnail_data();
    void thumbnail();
    void thumbnailIgnoresCheckBoxes();
    void pageViewSinglePage();
    void pageViewDualPages();
    void pageViewNavigation();
    void pageViewRendersOnDemand();
    void pageViewDrawsNothing_data();
    void pageViewDrawsNothing();
    void previewDialog();
    void previewOpensUsable_data();
    void previewOpensUsable();
};

void TestPrintDialogs::init()
{
    QuillTest::seam().clear();
    QuillTest::seam().dialogHandler = nullptr;
}

void TestPrintDialogs::printParamCopiesEveryField()
{
    PRINTPARAM a;
    a.m_leftMargin = 1.5;
    a.m_topMargin = 2.5;
    a.m_rightMargin = 3.5;
    a.m_bottomMargin = 4.5;
    a.m_fullColour = false;
    a.m_zonePrint = true;
    a.m_printAna = false;
    a.m_printDgt = false;
    a.m_timeScale = false;
    a.m_nameZone = false;
    a.m_title = false;
    a.m_timestamp = true;
    a.m_landscape = false;
    a.m_anaNames = QStringList{"IA"};
    a.m_dgtNames = QStringList{"K1", "K2"};
    PRINTPARAM assigned;
    assigned = a;
    for (const PRINTPARAM& b : {PRINTPARAM(a), assigned}) {
        QCOMPARE(b.m_leftMargin, 1.5);
        QCOMPARE(b.m_topMargin, 2.5);
        QCOMPARE(b.m_rightMargin, 3.5);
        QCOMPARE(b.m_bottomMargin, 4.5);
        QCOMPARE(b.m_fullColour, false);
        QCOMPARE(b.m_zonePrint, true);
        QCOMPARE(b.m_printAna, false);
        QCOMPARE(b.m_printDgt, false);
        QCOMPARE(b.m_timeScale, false);
        QCOMPARE(b.m_nameZone, false);
        QCOMPARE(b.m_title, false);
        QCOMPARE(b.m_timestamp, true);
        QCOMPARE(b.m_landscape, false);
        QCOMPARE(b.m_anaNames, QStringList{"IA"});
        QCOMPARE(b.m_dgtNames, (QStringList{"K1", "K2"}));
    }
}

void TestPrintDialogs::setupForm()
{
    CPrintsetupDlg dialog;
    QCOMPARE(dialog.objectName(), QStringLiteral("CPrintsetupBase"));
    QCOMPARE(dialog.size(), QSize(700, 479));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Wave Print Settings"));
    QVERIFY(dialog.isSizeGripEnabled());
    QVERIFY(dialog.windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(dialog.groupBox8->size(), QSize(191, 311));
    QCOMPARE(dialog.m_pixmapPreview->frameShape(), QFrame::Box);
    QVERIFY(dialog.m_pixmapPreview->text().isEmpty());
    QCOMPARE(dialog.m_listAna->selectionMode(), QAbstractItemView::MultiSelection);
    QCOMPARE(dialog.m_listDgt->selectionMode(), QAbstractItemView::MultiSelection);
    QVERIFY(!dialog.m_doPrint && !dialog.m_doPreview);
    QVERIFY(!dialog.m_printer && !dialog.m_waveFile);

    const QList<QPushButton*> buttons = {dialog.buttonPrintPrv, dialog.buttonSetup,
                                         dialog.buttonPrint, dialog.buttonOk, dialog.buttonCancel};
    const QStringList texts = {"Print Preview", "Printer Settings", "Print", "&OK", "&Cancel"};
    // The first two are wider: their texts are longer.
    const QList<int> widths = {130, 150, 82, 82, 82};
    for (int i = 0; i < buttons.size(); ++i) {
        QCOMPARE(buttons.at(i)->text(), texts.at(i));
        QCOMPARE(buttons.at(i)->size(), QSize(widths.at(i), 40));
        if (i > 0)
            QVERIFY(buttons.at(i)->x() > buttons.at(i - 1)->x());
    }
    QVERIFY(dialog.buttonOk->isDefault());
    QCOMPARE(dialog.groupBox1->title(), QStringLiteral("Analogue Channel"));
    QCOMPARE(dialog.groupBox1_2->title(), QStringLiteral("State Channel"));
    QCOMPARE(dialog.textLabel1->text(), QStringLiteral("Left Margin"));
    QCOMPARE(dialog.textLabel4->text(), QStringLiteral("Bottom Margin"));
    QCOMPARE(dialog.m_checkValueLine->text(), QStringLiteral("Timestamp"));
    QCOMPARE(dialog.m_radioShu->text(), QStringLiteral("Portrait"));

    // Printer Settings without a printer does nothing; with one it runs the
    // print dialog on it, and cancelling it changes nothing.
    dialog.buttonSetup->click();
    QVERIFY(QuillTest::seam().dialogsSeen.isEmpty());
    QPrinter printer(QPrinter::PrinterResolution);
    PRINTPARAM param;
    param.m_leftMargin = 7.0;
    dialog.SetAttr(nullptr, param, &printer);
    dialog.buttonSetup->click();
    QCOMPARE(QuillTest::seam().dialogsSeen, QStringList{"QPrintDialog"});
    QCOMPARE(dialog.m_attr.m_leftMargin, 7.0);
    QCOMPARE(dialog.m_editLeftm->text(), QStringLiteral("7"));
}

void TestPrintDialogs::firstRunShowsTheRecord()
{
    auto record = SetupRecord();
    PRINTPARAM param;
    CPrintsetupDlg dialog;
    dialog.SetAttr(record.get(), param, nullptr);
    QCOMPARE(Texts(dialog.m_listAna), (QStringList{"IA", "IB", "UA"}));
    QCOMPARE(Texts(dialog.m_listDgt), (QStringList{"K1", "K2"}));
    QCOMPARE(SelectedRows(dialog.m_listAna), (QList<int>{0, 1, 2}));
    QCOMPARE(SelectedRows(dialog.m_listDgt), (QList<int>{0, 1}));
    QVERIFY(dialog.m_radioColor->isChecked() && !dialog.m_radioBlack->isChecked());
    QVERIFY(dialog.m_radioFull->isChecked() && !dialog.m_radioZone->isChecked());
    QVERIFY(dialog.m_radioHeng->isChecked() && !dialog.m_radioShu->isChecked());
    for (QCheckBox* box : {dialog.m_checkTime, dialog.m_checkName, dialog.m_checkTitle,
                           dialog.m_checkAna, dialog.m_checkDgt})
        QVERIFY2(box->isChecked(), qPrintable(box->text()));
    QVERIFY(!dialog.m_checkValueLine->isChecked());
    for (QLineEdit* edit : {dialog.m_editLeftm, dialog.m_editRightm, dialog.m_editTopm,
                            dialog.m_editBottomm})
        QCOMPARE(edit->text(), QStringLiteral("20"));
    QVERIFY(dialog.m_listAna->isEnabled() && dialog.m_listDgt->isEnabled());
    QCOMPARE(dialog.m_listAna->palette().color(QPalette::Base), QColor(Qt::white));

    // Unprinted channels come unselected; a switched-off kind shows its list
    // disabled on grey.
    record->m_showAttr.m_anaPrinted[1] = 0;
    record->m_showAttr.m_dgtPrinted[0] = 0;
    param.m_printDgt = false;
    CPrintsetupDlg second;
    second.SetAttr(record.get(), param, nullptr);
    QCOMPARE(SelectedRows(second.m_listAna), (QList<int>{0, 2}));
    QCOMPARE(SelectedRows(second.m_listDgt), QList<int>{1});
    QVERIFY(!second.m_checkDgt->isChecked());
    QVERIFY(!second.m_listDgt->isEnabled());
    QCOMPARE(second.m_listDgt->palette().color(QPalette::Base), QColor(192, 192, 192));
    // The caller's set-up is not changed by the dialog.
    QCOMPARE(param.m_anaNames, QStringList());
}

void TestPrintDialogs::collecting_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("doPrint");
    QTest::addColumn<QStringList>("anaNames");
    QTest::addColumn<QStringList>("dgtNames");
    QTest::addColumn<double>("leftMargin");

    const int acc = QDialog::Accepted;
    const int rej = QDialog::Rejected;
    const QStringList dgt{"K1", "K2"};
    QTest::newRow("deselect IB, OK") << "deselect IB,ok" << acc << false
                                     << QStringList{"IA", "UA"} << dgt << 20.0;
    QTest::newRow("Print") << "print" << acc << true << QStringList{"IA", "IB", "UA"} << dgt
                           << 20.0;
    QTest::newRow("Cancel") << "cancel" << rej << false << QStringList() << QStringList()
                            << 20.0;
    QTest::newRow("Escape") << "escape" << rej << false << QStringList() << QStringList()
                            << 20.0;
    QTest::newRow("analogue unticked") << "untick analogue,ok" << acc << false << QStringList()
                                       << dgt << 20.0;
    QTest::newRow("all analogue deselected, Print")
        << "deselect IA,deselect IB,deselect UA,print" << acc << true << QStringList() << dgt
        << 20.0;
    QTest::newRow("margin abc") << "margin abc,ok" << acc << false << QStringList{"IA", "IB", "UA"}
                                << dgt << 0.0;
    QTest::newRow("margin blanks") << "margin  12.5 ,ok" << acc << false
                                   << QStringList{"IA", "IB", "UA"} << dgt << 12.5;
    QTest::newRow("margin negative") << "margin -3,ok" << acc << false
                                     << QStringList{"IA", "IB", "UA"} << dgt << -3.0;
}

void TestPrintDialogs::collecting()
{
    QFETCH(QString, action);
    QFETCH(int, result);
    QFETCH(bool, doPrint);
    QFETCH(QStringList, anaNames);
    QFETCH(QStringList, dgtNames);
    QFETCH(double, leftMargin);

    auto record = SetupRecord();
    PRINTPARAM param;
    CPrintsetupDlg dialog;
    dialog.SetAttr(record.get(), param, nullptr);
    QSignalSpy finished(&dialog, &QDialog::finished);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    for (const QString& step : action.split(',')) {
        if (step.startsWith("deselect ")) {
            const int row = Texts(dialog.m_listAna).indexOf(step.mid(9));
            ClickRow(dialog.m_listAna, row);
        } else if (step == "untick analogue") {
            ClickBox(dialog.m_checkAna);
            QVERIFY(!dialog.m_attr.m_printAna);
            QVERIFY(!dialog.m_listAna->isEnabled());
        } else if (step.startsWith("margin ")) {
            dialog.m_editLeftm->setText(step.mid(7));
        } else if (step == "ok") {
            QTest::mouseClick(dialog.buttonOk, Qt::LeftButton);
        } else if (step == "print") {
            QTest::mouseClick(dialog.buttonPrint, Qt::LeftButton);
        } else if (step == "cancel") {
            QTest::mouseClick(dialog.buttonCancel, Qt::LeftButton);
        } else if (step == "escape") {
            QTest::keyClick(&dialog, Qt::Key_Escape);
        }
    }
    QCOMPARE(dialog.result(), result);
    QVERIFY(!dialog.isVisible());
    // Closed once, whichever way.
    QCOMPARE(finished.count(), 1);
    QCOMPARE(dialog.m_doPrint, doPrint);
    QVERIFY(!dialog.m_doPreview);
    QCOMPARE(dialog.m_attr.m_anaNames, anaNames);
    QCOMPARE(dialog.m_attr.m_dgtNames, dgtNames);
    QCOMPARE(dialog.m_attr.m_leftMargin, leftMargin);
    if (result == QDialog::Accepted)
        QCOMPARE(dialog.m_attr.m_printAna, !action.contains("untick analogue"));
}

void TestPrintDialogs::previewRequestKeepsTheDialogOpen()
{
    auto record = SetupRecord();
    PRINTPARAM param;
    CPrintsetupDlg dialog;
    dialog.SetAttr(record.get(), param, nullptr);
    QSignalSpy spy(&dialog, &CPrintsetupDlg::PreviewRequested);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    ClickRow(dialog.m_listDgt, 0);
    ClickBox(dialog.m_radioShu);
    QTest::mouseClick(dialog.buttonPrintPrv, Qt::LeftButton);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.first().first().value<CPrintsetupDlg*>(), &dialog);
    QVERIFY(dialog.isVisible());
    QVERIFY(dialog.m_doPreview);
    QVERIFY(!dialog.m_doPrint);
    // Collected for the preview: the orientation and the selection.
    QVERIFY(!dialog.m_attr.m_landscape);
    QCOMPARE(dialog.m_attr.m_dgtNames, QStringList{"K2"});
    // Leaving by OK clears the request.
    QTest::mouseClick(dialog.buttonOk, Qt::LeftButton);
    QVERIFY(!dialog.m_doPreview && !dialog.m_doPrint);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

void TestPrintDialogs::marginsShowSixDigits()
{
    PRINTPARAM param;
    param.m_leftMargin = 0.1234567;
    param.m_rightMargin = 12.5;
    param.m_topMargin = 1e20;
    CPrintsetupDlg dialog;
    dialog.SetAttr(nullptr, param, nullptr);
    QCOMPARE(dialog.m_editLeftm->text(), QStringLiteral("0.123457"));
    QCOMPARE(dialog.m_editRightm->text(), QStringLiteral("12.5"));
    QCOMPARE(dialog.m_editTopm->text(), QStringLiteral("1e+20"));
    // Without a record both lists stay empty and so do the names.
    QCOMPARE(dialog.m_listAna->count(), 0);
    dialog.OnAccept();
    QVERIFY(dialog.m_attr.m_anaNames.isEmpty() && dialog.m_attr.m_dgtNames.isEmpty());
}

void TestPrintDialogs::thumbnail_data()
{
    QTest::addColumn<QString>("radios"); // radio buttons clicked, in order
    QTest::addColumn<bool>("timestamp");
    QTest::addColumn<QRect>("box");
    QTest::addColumn<QColor>("fill");

    QTest::newRow("portrait") << "shu" << false << QRect(1, 1, 168, 288) << kPage;
    QTest::newRow("landscape") << "" << true << QRect(1, 103, 168, 84) << kPage;
    QTest::newRow("landscape black white") << "black" << false << QRect(1, 103, 168, 84)
                                           << QColor(Qt::white);
    QTest::newRow("portrait, back to landscape") << "shu,heng" << false << QRect(1, 103, 168, 84)
                                                 << kPage;
}

void TestPrintDialogs::thumbnail()
{
    QFETCH(QString, radios);
    QFETCH(bool, timestamp);
    QFETCH(QRect, box);
    QFETCH(QColor, fill);

    PRINTPARAM param;
    param.m_timestamp = timestamp;
    CPrintsetupDlg dialog;
    QPalette palette = dialog.palette();
    palette.setColor(QPalette::WindowText, kOutside);
    dialog.setPalette(palette);
    dialog.m_pixmapPreview->resize(170, 290);
    dialog.SetAttr(nullptr, param, nullptr);
    for (const QString& radio : radios.split(',', Qt::SkipEmptyParts)) {
        QAbstractButton* button = radio == "shu"     ? dialog.m_radioShu
                                  : radio == "heng"  ? dialog.m_radioHeng
                                  : radio == "black" ? dialog.m_radioBlack
                                                     : nullptr;
        QVERIFY(button);
        button->click();
    }
    const QImage image = dialog.m_pixmap.toImage();
    QCOMPARE(image.size(), QSize(170, 290));
    QCOMPARE(dialog.m_pixmapPreview->pixmap(Qt::ReturnByValue).cacheKey(), dialog.m_pixmap.cacheKey());

    const QColor black(Qt::black);
    // The box: outline on its edge pixels, the background around it.
    QCOMPARE(At(image, box.left(), box.center().y()), black);
    QCOMPARE(At(image, box.right(), box.center().y()), black);
    QCOMPARE(At(image, box.center().x(), box.top()), black);
    QCOMPARE(At(image, box.center().x(), box.bottom()), black);
    QCOMPARE(At(image, box.left() - 1, box.center().y()), kOutside);
    QCOMPARE(At(image, box.right() + 1, box.center().y()), kOutside);
    QCOMPARE(At(image, box.center().x(), box.top() - 1), kOutside);
    QCOMPARE(At(image, box.center().x(), box.bottom() + 1), kOutside);
    // Ruler lines 5 pixels inside the top and bottom edges.
    const int upper = box.top() + 5;
    const int lower = box.bottom() - 5;
    QCOMPARE(At(image, 60, upper), black);
    QCOMPARE(At(image, 60, lower), black);
    QCOMPARE(At(image, 60, upper + 1), fill);
    QCOMPARE(At(image, 60, lower - 1), fill);
    // The name line at x 11 between the rulers, the split line in the
    // middle of the area right of it.
    QCOMPARE(At(image, 11, upper + 1), black);
    QCOMPARE(At(image, 11, lower - 1), black);
    QCOMPARE(At(image, 12, upper + 1), fill);
    QCOMPARE(At(image, 10, upper + 1), fill);
    const int split = (upper + 1 + lower - 1) / 2;
    QCOMPARE(At(image, 12, split), black);
    QCOMPARE(At(image, box.right() - 1, split), black);
    QCOMPARE(At(image, 10, split), fill);
    QCOMPARE(At(image, 60, split - 1), fill);
    // The timestamp line half-way between the name line and the right edge.
    const int middle = (11 + box.right()) / 2;
    QCOMPARE(At(image, middle, upper + 3), timestamp ? black : fill);
    QCOMPARE(At(image, middle - 1, upper + 3), fill);
    if (box == QRect(1, 103, 168, 84)) {
        // The landscape numbers.
        QCOMPARE(upper, 108);
        QCOMPARE(lower, 181);
        QCOMPARE(split, 144);
        QCOMPARE(middle, 89);
    }
}

void TestPrintDialogs::thumbnailIgnoresCheckBoxes()
{
    PRINTPARAM param;
    CPrintsetupDlg dialog;
    dialog.m_pixmapPreview->resize(170, 290);
    dialog.SetAttr(nullptr, param, nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const qint64 before = dialog.m_pixmap.cacheKey();
    ClickBox(dialog.m_checkTime);
    QVERIFY(!dialog.m_attr.m_timeScale);
    QCOMPARE(dialog.m_pixmap.cacheKey(), before);
    // A radio button repaints it, now without the ruler lines.
    const QSize size = dialog.m_pixmap.size();
    ClickBox(dialog.m_radioShu);
    QVERIFY(dialog.m_pixmap.cacheKey() != before);
    const QImage image = dialog.m_pixmap.toImage();
    QCOMPARE(image.size(), dialog.m_pixmapPreview->size());
    QVERIFY(size.isValid());
    QCOMPARE(At(image, 60, 6), kPage);
    // The thumbnail follows the label's size.
    dialog.m_pixmapPreview->resize(120, 200);
    QCOMPARE(dialog.m_pixmap.size(), QSize(120, 200));
}

void TestPrintDialogs::pageViewSinglePage()
{
    CPageShow view;
    view.resize(400, 300);
    view.SetPages({Filled(100, 200, Qt::red)});
    QCOMPARE(view.VScrollBar()->maximum(), 1);
    const QImage image = Drawn(view);
    // Fit min(240 / 200, 340 / 100) = 1.2: 120 x 240, centred at x 200 and
    // held at the 30-pixel margin at the top.
    QCOMPARE(BoundsOf(image, Qt::red), QRect(140, 30, 120, 240));
    QCOMPARE(view.HScrollBar()->maximum(), 180);
    QCOMPARE(view.VScrollBar()->maximum(), 300);
    QCOMPARE(view.HScrollBar()->singleStep(), 400);
    QCOMPARE(view.VScrollBar()->pageStep(), 300);

    // Scrolled right by 20: the centred position moves twice.
    view.HoriztalScrollBarMove(20);
    QCOMPARE(BoundsOf(Drawn(view), Qt::red).left(), 400 / 2 - 120 / 2 - 2 * 20);
    // Scrolled far: the margin holds it and the offset counts once (the
    // page's last column is then at 30 - 120 + 119).
    view.HoriztalScrollBarMove(120);
    QCOMPARE(BoundsOf(Drawn(view), Qt::red).right(), 30 - 120 + 119);
    // Zoomed: 1.2 x 1.5.
    view.HoriztalScrollBarMove(0);
    view.ZoomIn();
    QCOMPARE(BoundsOf(Drawn(view), Qt::red).width(), 180);
}

void TestPrintDialogs::pageViewDualPages()
{
    CPageShow view;
    view.resize(400, 300);
    view.SetPages({Filled(100, 200, Qt::red), Filled(100, 200, Qt::blue)});
    view.ToggleTwoPages();
    const QImage image = Drawn(view);
    // Fit min(240 / 200, 280 / 200) = 1.2; the second page starts 60 pixels
    // after the first one's last column.
    QCOMPARE(BoundsOf(image, Qt::red), QRect(30, 30, 120, 240));
    QCOMPARE(BoundsOf(image, Qt::blue), QRect(209, 30, 120, 240));
    QCOMPARE(view.HScrollBar()->maximum(), 120 + 120 + 120);
    QCOMPARE(view.VScrollBar()->maximum(), 300);

    // One page in dual mode: that page alone where single mode puts it
    // (the rectangle of pageViewSinglePage), not a blank view; Next stays
    // at 0.
    CPageShow single;
    single.resize(400, 300);
    single.SetPages({Filled(100, 200, Qt::red)});
    single.ToggleTwoPages();
    QCOMPARE(BoundsOf(Drawn(single), Qt::red), QRect(140, 30, 120, 240));
    single.NextPage();
    QCOMPARE(single.CurrentPage(), 0);
}

void TestPrintDialogs::pageViewNavigation()
{
    CPageShow view;
    view.resize(400, 300);
    const QList<QColor> colours = {Qt::red, Qt::green, Qt::blue, Qt::yellow};
    QList<QPixmap> pages;
    for (const QColor& colour : colours)
        pages << Filled(100, 200, colour);
    view.SetPages(pages);
    QCOMPARE(view.PageCount(), 4);
    view.ToggleTwoPages();
    for (int i = 0; i < 3; ++i)
        view.NextPage();
    QCOMPARE(view.CurrentPage(), 2);
    QVERIFY(!BoundsOf(Drawn(view), Qt::yellow).isNull());

    // In single mode at the last page, then dual: the pair that ends at
    // the last page (pages 3 and 4), not a blank view.
    view.ToggleTwoPages();
    view.NextPage();
    QCOMPARE(view.CurrentPage(), 3);
    view.ToggleTwoPages();
    QCOMPARE(view.CurrentPage(), 2);
    const QImage pair = Drawn(view);
    QVERIFY(!BoundsOf(pair, Qt::blue).isNull());
    QVERIFY(!BoundsOf(pair, Qt::yellow).isNull());
    QVERIFY(BoundsOf(pair, Qt::blue).right() < BoundsOf(pair, Qt::yellow).left());

    // Next shows the next page from its top; the handle returns too.
    view.ToggleTwoPages();
    view.VScrollBar()->setValue(80);
    view.VerticalSliderMove(80);
    QCOMPARE(view.OffsetY(), 80);
    view.PrevPage();
    QCOMPARE(view.OffsetY(), 0);
    QCOMPARE(view.VScrollBar()->value(), 0);
    // The vertical bar's arrows turn the pages.
    view.VScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    QCOMPARE(view.CurrentPage(), 2);
    view.VScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    QCOMPARE(view.CurrentPage(), 1);
    view.PrevPage();
    view.PrevPage();
    QCOMPARE(view.CurrentPage(), 0);

    for (int i = 0; i < 5; ++i)
        view.ZoomIn();
    QCOMPARE(view.Zoom(), 3.0f);
    for (int i = 0; i < 5; ++i)
        view.ZoomOut();
    QCOMPARE(view.Zoom(), 1.0f);
}

void TestPrintDialogs::pageViewRendersOnDemand()
{
    // Ten pages of 1000 x 2000 pixels in distinct colours; the renderer
    // logs what it is asked for.
    QList<QColor> colours;
    for (int i = 0; i < 10; ++i)
        colours << QColor(20 * i, 255 - 20 * i, 100);
    QList<int> rendered;
    QList<QSize> sizes;
    CPageShow view;
    view.resize(400, 300);
    view.SetPageSource(10, QSize(1000, 2000), [&](int index, const QSize& size) {
        rendered << index;
        sizes << size;
        return Filled(size.width(), size.height(), colours.at(index));
    });
    QCOMPARE(view.PageCount(), 10);
    QVERIFY(!view.IsRendered(0));

    // Page 1 is rendered by the paint that shows it, at the size shown:
    // fit min(240 / 2000, 340 / 1000) = 0.12, so 120 x 240, placed as
    // pageViewSinglePage places its page.
    QSignalSpy drawn(&view, &CPageShow::PagesDrawn);
    QCOMPARE(BoundsOf(Drawn(view), colours.at(0)), QRect(140, 30, 120, 240));
    QCOMPARE(drawn.count(), 1);
    QCOMPARE(rendered, QList<int>{0});
    QCOMPARE(sizes, QList<QSize>{QSize(120, 240)});
    QVERIFY(!view.IsRendered(1));

    // Drawn again: kept. Zoomed in (x 1.5): rendered again larger, 180 x
    // 360 (its lower part beyond the view); zoomed back out, the larger
    // picture does.
    Drawn(view);
    view.ZoomIn();
    QCOMPARE(BoundsOf(Drawn(view), colours.at(0)).width(), 180);
    view.ZoomOut();
    Drawn(view);
    QCOMPARE(sizes, (QList<QSize>{QSize(120, 240), QSize(180, 360)}));

    // Next renders page 2 when it is drawn, not before.
    view.NextPage();
    QCOMPARE(rendered.size(), 2);
    QCOMPARE(BoundsOf(Drawn(view), colours.at(1)), QRect(140, 30, 120, 240));
    QCOMPARE(rendered.last(), 1);

    // Dual mode on pages 2 and 3 renders page 3 only.
    view.ToggleTwoPages();
    const QImage pair = Drawn(view);
    QVERIFY(!BoundsOf(pair, colours.at(1)).isNull());
    QVERIFY(!BoundsOf(pair, colours.at(2)).isNull());
    QCOMPARE(rendered, (QList<int>{0, 0, 1, 2}));

    // Through to the end: pages 4 .. 10 rendered once each, and no more
    // than the kept few held at a time, the page on show among them.
    view.ToggleTwoPages();
    for (int i = 2; i < 10; ++i) {
        view.NextPage();
        Drawn(view);
    }
    QCOMPARE(rendered, (QList<int>{0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    QCOMPARE(view.RenderCount(), rendered.size());
    int held = 0;
    for (int i = 0; i < 10; ++i)
        held += view.IsRendered(i);
    QCOMPARE(held, int(CPageShow::kKeptPages));
    QVERIFY(view.IsRendered(9));
    // Page 1, dropped long ago, is rendered again when shown again.
    QVERIFY(!view.IsRendered(0));
    for (int i = 0; i < 9; ++i)
        view.PrevPage();
    QCOMPARE(BoundsOf(Drawn(view), colours.at(0)), QRect(140, 30, 120, 240));
    QCOMPARE(rendered.last(), 0);
}

void TestPrintDialogs::pageViewDrawsNothing_data()
{
    QTest::addColumn<QSize>("viewSize");
    QTest::addColumn<QPixmap>("page");
    QTest::newRow("null page") << QSize(400, 300) << QPixmap();
    QTest::newRow("view within its margins") << QSize(50, 50) << Filled(100, 200, Qt::red);
}

void TestPrintDialogs::pageViewDrawsNothing()
{
    QFETCH(QSize, viewSize);
    QFETCH(QPixmap, page);
    CPageShow view;
    view.resize(viewSize);
    view.SetPages({page});
    const QImage image = Drawn(view);
    QVERIFY(BoundsOf(image, Qt::white) == image.rect());
    QCOMPARE(view.HScrollBar()->maximum(), 100);
}

void TestPrintDialogs::previewDialog()
{
    CPrintPreview preview;
    QCOMPARE(preview.windowTitle(), QStringLiteral("Print Preview"));
    QVERIFY(preview.windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(preview.windowState() & Qt::WindowMaximized);
    QStringList texts;
    for (QPushButton* button : preview.Buttons())
        texts << button->text();
    QCOMPARE(texts, (QStringList{"Print...", "Next", "Prev", "Single/Dual", "Zoom In",
                                 "Zoom Out", "Close"}));
    for (int i = 0; i < preview.Buttons().size(); ++i)
        QCOMPARE(preview.Buttons().at(i)->geometry(), QRect(110 * i, 0, 110, 23));

    preview.setWindowState(Qt::WindowNoState);
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    preview.resize(800, 600);
    QTRY_COMPARE(preview.PageShow()->geometry(), QRect(2, 30, 796, 568));
    QVERIFY(!preview.PageShow()->isWindow());
    QVERIFY(preview.PageShow()->isVisible());
    preview.resize(500, 400);
    QTRY_COMPARE(preview.PageShow()->geometry(), QRect(2, 30, 496, 368));
    QCOMPARE(preview.Buttons().last()->geometry(), QRect(660, 0, 110, 23));

    preview.SetPages({Filled(100, 200, Qt::red), Filled(100, 200, Qt::blue)});
    preview.Buttons().at(1)->click();
    QCOMPARE(preview.PageShow()->CurrentPage(), 1);
    preview.Buttons().at(2)->click();
    QCOMPARE(preview.PageShow()->CurrentPage(), 0);
    preview.Buttons().at(3)->click();
    QVERIFY(preview.PageShow()->TwoPages());
    preview.Buttons().at(4)->click();
    QCOMPARE(preview.PageShow()->Zoom(), 1.5f);
    preview.Buttons().at(5)->click();
    QCOMPARE(preview.PageShow()->Zoom(), 1.0f);

    preview.Buttons().first()->click();
    QCOMPARE(preview.result(), int(QDialog::Accepted));
    preview.show();
    preview.Buttons().last()->click();
    QCOMPARE(preview.result(), int(QDialog::Rejected));
    preview.show();
    QTest::keyClick(&preview, Qt::Key_Escape);
    QCOMPARE(preview.result(), int(QDialog::Rejected));
    QVERIFY(!preview.isVisible());
}

void TestPrintDialogs::previewOpensUsable_data()
{
    QTest::addColumn<bool>("maximised");
    // As built (maximised), and as a window manager that ignores
    // maximising, or no window manager at all, shows it.
    QTest::newRow("maximised") << true;
    QTest::newRow("not maximised") << false;
}

void TestPrintDialogs::previewOpensUsable()
{
    QFETCH(bool, maximised);
    CPrintPreview preview;
    if (!maximised)
        preview.setWindowState(Qt::WindowNoState);
    // Two A4 landscape pages in proportion (2970 x 2100 pixels, 297 x 210
    // scaled), rendered at the size shown.
    preview.SetPageSource(2, QSize(2970, 2100), [](int index, const QSize& size) {
        return Filled(size.width(), size.height(), index == 0 ? Qt::red : Qt::blue);
    });
    QSignalSpy drawn(preview.PageShow(), &CPageShow::PagesDrawn);
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    // Page 1 shows at once, without a resize.
    QTRY_VERIFY(drawn.count() > 0);

    // Most of the screen (nine tenths each way when not maximised), never
    // the button row's strip nor a default dialog size.
    const QRect screen = preview.screen()->availableGeometry();
    QVERIFY2(preview.width() >= screen.width() * 85 / 100
                 && preview.height() >= screen.height() * 85 / 100,
             qPrintable(QString("%1 x %2 on %3 x %4")
                            .arg(preview.width())
                            .arg(preview.height())
                            .arg(screen.width())
                            .arg(screen.height())));
    const QRect pageArea = preview.PageShow()->geometry();
    QCOMPARE(pageArea, QRect(2, 30, preview.width() - 4, preview.height() - 32));

    // Page 1 fitted into the page view with its 30-pixel margin: the fit
    // factor is min((H - 60) / 210, (W - 60) / 297) for the view's W x H,
    // the page centred across.
    const QImage shot = preview.grab().toImage();
    const QRect red = BoundsOf(shot, Qt::red);
    const double fit = std::min((pageArea.height() - 60) / 210.0, (pageArea.width() - 60) / 297.0);
    QVERIFY(std::abs(red.width() - 297 * fit) <= 1.0);
    QVERIFY(std::abs(red.height() - 210 * fit) <= 1.0);
    QVERIFY(std::abs(red.center().x() - pageArea.center().x()) <= 1);
    QVERIFY(red.width() > pageArea.width() / 2 || red.height() > pageArea.height() / 2);

    // "Single/Dual": both pages side by side, top-aligned, the second 60
    // pixels right of the first, each fitted into half the width (W - 120
    // for 2 x 297) or the height.
    preview.Buttons().at(3)->click();
    const QImage dual = preview.grab().toImage();
    const QRect first = BoundsOf(dual, Qt::red);
    const QRect second = BoundsOf(dual, Qt::blue);
    QVERIFY(!first.isNull() && !second.isNull());
    QCOMPARE(first.top(), second.top());
    QCOMPARE(second.left() - first.right(), 60);
    const double fit2 =
        std::min((pageArea.height() - 60) / 210.0, (pageArea.width() - 120) / (2 * 297.0));
    QVERIFY(std::abs(first.width() - 297 * fit2) <= 1.0);
    QVERIFY(std::abs(second.width() - 297 * fit2) <= 1.0);
}

QUILL_TEST_MAIN(TestPrintDialogs)
#include "tst_printdialogs.moc"
