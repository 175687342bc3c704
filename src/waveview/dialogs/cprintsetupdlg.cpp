/*
 * Carries print settings from a PRINTPARAM copy into the form's widgets and back. SetAttr stores
 * the copy and showAttr fills the widgets from it; clicks write single flags back at once, and
 * Collect reads everything again before Print, OK or a preview. The thumbnail is painted from
 * m_attr and not from the widgets, so a flag has to be stored before RedrawPixmapLabel runs. How
 * the dialog ended reaches the caller through the dialog result together with m_doPrint and
 * m_doPreview.
 */
#include "cprintsetupdlg.h"

#include <QApplication>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <algorithm>

#include "ccomtradefile.h"
#include "cuiseam.h"

namespace {

// Fill of the thumbnail's page box in colour.
const QColor kPageColour(202, 238, 253);
// Background of a list whose kind is switched off.
const QColor kDisabledListColour(192, 192, 192);

// A margin as typed: '.' as the decimal point, blanks around ignored;
// anything that is not a number counts as 0.
double MarginOf(const QLineEdit* edit)
{
    // The conversion ignores the system locale, so "12.5" gives 12.5 while "12,5" fails and gives
    // 0.
    bool ok = false;
    const double value = edit->text().trimmed().toDouble(&ok);
    return ok ? value : 0.0;
}

QString MarginText(double value)
{
    // Six significant digits: 10.0 shows as "10" and 12.345678 as "12.3457", and that shortened
    // value is what ReadMargins later reads back.
    return QString::number(value, 'g', 6);
}

} // namespace

CPrintsetupDlg::CPrintsetupDlg(QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags),
      m_printer(nullptr),
      m_doPrint(false),
      m_doPreview(false),
      m_waveFile(nullptr)
{
    // Has to come first, as it creates the widgets used below. It also makes the form's own
    // connections, and Qt calls slots in the order they were connected, so on an OK click the
    // form's accept runs before OnAccept.
    setupUi(this);
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    languageChange();

    // These connections use clicked, which setChecked does not emit, so showAttr and
    // StoreRadioPair can set the buttons without calling the handlers again.
    for (QCheckBox* box : {m_checkAna, m_checkDgt, m_checkTime, m_checkName, m_checkTitle,
                           m_checkValueLine})
        connect(box, &QCheckBox::clicked, this, &CPrintsetupDlg::OnSetChecked);
    connect(m_radioZone, &QRadioButton::clicked, this, &CPrintsetupDlg::OnSetZoneChecked);
    connect(m_radioFull, &QRadioButton::clicked, this, &CPrintsetupDlg::OnSetFullChecked);
    connect(m_radioColor, &QRadioButton::clicked, this, &CPrintsetupDlg::OnSetColorChecked);
    connect(m_radioBlack, &QRadioButton::clicked, this, &CPrintsetupDlg::OnSetBlackChechked);
    connect(m_radioHeng, &QRadioButton::clicked, this, &CPrintsetupDlg::OnSetHengChechked);
    connect(m_radioShu, &QRadioButton::clicked, this, &CPrintsetupDlg::OnSetShuChechked);
    connect(buttonPrintPrv, &QPushButton::clicked, this, &CPrintsetupDlg::OnDoPrintPrv);
    connect(buttonSetup, &QPushButton::clicked, this, &CPrintsetupDlg::OnDoSetup);
    connect(buttonPrint, &QPushButton::clicked, this, &CPrintsetupDlg::OnDoPrint);
    // The form itself closes the dialog on OK (accept) and Cancel (reject);
    // OK also collects the settings.
    connect(buttonOk, &QPushButton::clicked, this, &CPrintsetupDlg::OnAccept);
    // The label's resize events go to the label and not to the dialog, hence the filter.
    m_pixmapPreview->installEventFilter(this);
}

void CPrintsetupDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    RedrawPixmapLabel();
}

bool CPrintsetupDlg::eventFilter(QObject* watched, QEvent* event)
{
    // The label already has its new size when this event arrives. The event is not consumed, so
    // the label still handles it itself.
    if (watched == m_pixmapPreview && event->type() == QEvent::Resize)
        RedrawPixmapLabel();
    return QDialog::eventFilter(watched, event);
}

bool CPrintsetupDlg::IsDgtPrint(QString& sName)
{
    // Looks in the names stored by SetAttr or the last Collect; a selection changed in the list
    // since then does not count yet.
    return m_attr.m_dgtNames.contains(sName, Qt::CaseSensitive);
}

bool CPrintsetupDlg::IsAnaPrint(QString& sName)
{
    return m_attr.m_anaNames.contains(sName, Qt::CaseSensitive);
}

void CPrintsetupDlg::SetAttr(CComtradeFile* pWaveFile, PRINTPARAM& Attr, QPrinter* printer)
{
    // All three are stored before showAttr, which reads m_attr and, through FillList, m_waveFile.
    // Since the set-up is copied, edits here leave the caller's object as it was.
    m_waveFile = pWaveFile;
    m_attr = Attr;
    m_printer = printer;
    showAttr();
}

void CPrintsetupDlg::FillList(QListWidget* list, bool isAnalog)
{
    // Clearing deletes the old items, so refilling does not double the rows; without a record the
    // list stays empty.
    list->clear();
    if (!m_waveFile)
        return;
    const CWaveShowAttr& attr = m_waveFile->m_showAttr;
    // Row i is the record's channel i of its kind, selected by its printed
    // flag; only the channels the display block has flags for are listed.
    const int count = std::min(isAnalog ? m_waveFile->m_analogs.size()
                                        : m_waveFile->m_digitals.size(),
                               int(CWaveShowAttr::MaxChannels));
    for (int i = 0; i < count; ++i) {
        const QString& name =
            isAnalog ? m_waveFile->m_analogs.at(i).m_name : m_waveFile->m_digitals.at(i).m_name;
        // Passing the list to the constructor appends the item and makes the list its owner. The
        // item must be in a list before setSelected, which has no effect on a loose item.
        auto* item = new QListWidgetItem(name, list);
        // The starting selection comes from the record's display flags; the name lists in m_attr
        // are not consulted here.
        item->setSelected(isAnalog ? attr.m_anaPrinted[i] != 0 : attr.m_dgtPrinted[i] != 0);
    }
}

void CPrintsetupDlg::showAttr()
{
    m_radioColor->setChecked(m_attr.m_fullColour);
    m_radioBlack->setChecked(!m_attr.m_fullColour);
    m_radioZone->setChecked(m_attr.m_zonePrint);
    m_radioFull->setChecked(!m_attr.m_zonePrint);
    m_checkTitle->setChecked(m_attr.m_title);
    m_checkName->setChecked(m_attr.m_nameZone);
    m_checkTime->setChecked(m_attr.m_timeScale);
    m_checkAna->setChecked(m_attr.m_printAna);
    m_checkDgt->setChecked(m_attr.m_printDgt);
    m_radioHeng->setChecked(m_attr.m_landscape);
    m_radioShu->setChecked(!m_attr.m_landscape);
    m_checkValueLine->setChecked(m_attr.m_timestamp);

    m_editLeftm->setText(MarginText(m_attr.m_leftMargin));
    m_editRightm->setText(MarginText(m_attr.m_rightMargin));
    m_editTopm->setText(MarginText(m_attr.m_topMargin));
    m_editBottomm->setText(MarginText(m_attr.m_bottomMargin));

    FillList(m_listAna, true);
    FillList(m_listDgt, false);

    EnableLists();
    const std::pair<QListWidget*, bool> lists[] = {{m_listAna, m_attr.m_printAna},
                                                   {m_listDgt, m_attr.m_printDgt}};
    // Starts from the application palette and changes just the base colour, so a list shown as off
    // before turns white again when its kind is on.
    for (const auto& list : lists) {
        QPalette palette = QApplication::palette();
        palette.setColor(QPalette::Base, list.second ? QColor(Qt::white) : kDisabledListColour);
        list.first->setPalette(palette);
    }

    RedrawPixmapLabel();
}

void CPrintsetupDlg::RedrawPixmapLabel()
{
    const int w = m_pixmapPreview->width();
    const int h = m_pixmapPreview->height();
    // A label without an area gets a null pixmap, as there is nothing to paint on.
    if (w <= 0 || h <= 0) {
        m_pixmap = QPixmap();
        m_pixmapPreview->setPixmap(m_pixmap);
        return;
    }
    m_pixmap = QPixmap(w, h);
    // A new pixmap has undefined content, so it is filled first; whatever the page box does not
    // cover keeps this colour.
    m_pixmap.fill(palette().color(QPalette::WindowText));
    {
        QPainter painter(&m_pixmap);
        painter.setBrush(QBrush(m_attr.m_fullColour ? kPageColour : QColor(Qt::white)));
        painter.setPen(QPen(Qt::black, 1));

        // The page box; a landscape box is half as high as it is wide,
        // centred vertically.
        QRect page(1, 1, w - 2, h - 2);
        // A label of 100 by 140 gives a box of 98 by 49 at (1, 45). In a wide, low label of 200 by
        // 60 the limits apply: the top would be -20 and becomes 1, and the height is cut from 99
        // to 58.
        if (m_attr.m_landscape)
            page = QRect(1, std::max(1, h / 2 - w / 4), w - 2, std::min((w - 2) / 2, h - 2));
        // The outline runs along the box's own edge pixels.
        painter.drawRect(page.adjusted(0, 0, -1, -1));

        // The area still free inside the page. The time scale and then the name zone each take
        // their strip from it, and the dividers after them split what is left, so the order of
        // these blocks matters.
        QRect area = page;
        // For a portrait page covering rows 1 to 138 the lines fall on rows 6 and 133, which
        // leaves rows 7 to 132 as the area.
        if (m_attr.m_timeScale) {
            painter.drawLine(page.left(), page.top() + 5, page.right(), page.top() + 5);
            painter.drawLine(page.left(), page.bottom() - 5, page.right(), page.bottom() - 5);
            area = QRect(page.x(), page.y() + 6, page.width(), page.height() - 12);
        }
        // The remaining area starts on the line itself, so the horizontal divider drawn next
        // touches it.
        if (m_attr.m_nameZone) {
            painter.drawLine(area.x() + 10, area.top(), area.x() + 10, area.bottom());
            area = QRect(area.x() + 10, area.y(), area.width() - 10, area.height());
        }
        if (m_attr.m_printAna && m_attr.m_printDgt) {
            const int y = (area.top() + area.bottom()) / 2;
            painter.drawLine(area.left(), y, area.right(), y);
        }
        if (m_attr.m_timestamp) {
            const int x = (area.left() + area.right()) / 2;
            painter.drawLine(x, area.top(), x, area.bottom());
        }
    }
    // The painter's block has ended by now, so painting on m_pixmap is finished before the label
    // takes it.
    m_pixmapPreview->setPixmap(m_pixmap);
}

void CPrintsetupDlg::ReadFlags()
{
    // Colour is read from the black button, so it counts as on unless black is checked.
    // Orientation is not read in this method; its radio handlers and Collect do that.
    m_attr.m_fullColour = !m_radioBlack->isChecked();
    m_attr.m_zonePrint = m_radioZone->isChecked();
    m_attr.m_title = m_checkTitle->isChecked();
    m_attr.m_nameZone = m_checkName->isChecked();
    m_attr.m_timeScale = m_checkTime->isChecked();
    m_attr.m_printAna = m_checkAna->isChecked();
    m_attr.m_printDgt = m_checkDgt->isChecked();
    m_attr.m_timestamp = m_checkValueLine->isChecked();
}

void CPrintsetupDlg::ReadMargins()
{
    m_attr.m_leftMargin = MarginOf(m_editLeftm);
    m_attr.m_rightMargin = MarginOf(m_editRightm);
    m_attr.m_topMargin = MarginOf(m_editTopm);
    m_attr.m_bottomMargin = MarginOf(m_editBottomm);
}

void CPrintsetupDlg::EnableLists()
{
    m_listAna->setEnabled(m_attr.m_printAna);
    m_listDgt->setEnabled(m_attr.m_printDgt);
}

void CPrintsetupDlg::OnSetChecked()
{
    // Must precede EnableLists, which goes by m_attr and not by the check boxes.
    ReadFlags();
    EnableLists();
    ReadMargins();
}

void CPrintsetupDlg::StoreRadioPair(bool& flag, bool value, QRadioButton* on, QRadioButton* off)
{
    // flag refers to a member of m_attr and is stored before the repaint that reads it. Setting
    // both buttons keeps the pair opposite without relying on how the form groups them.
    flag = value;
    on->setChecked(value);
    off->setChecked(!value);
    RedrawPixmapLabel();
}

void CPrintsetupDlg::OnSetZoneChecked()
{
    StoreRadioPair(m_attr.m_zonePrint, m_radioZone->isChecked(), m_radioZone, m_radioFull);
}

void CPrintsetupDlg::OnSetFullChecked()
{
    // The second button of a pair stands for false, so its state is inverted: checking All stores
    // m_zonePrint as false.
    StoreRadioPair(m_attr.m_zonePrint, !m_radioFull->isChecked(), m_radioZone, m_radioFull);
}

void CPrintsetupDlg::OnSetColorChecked()
{
    StoreRadioPair(m_attr.m_fullColour, m_radioColor->isChecked(), m_radioColor, m_radioBlack);
}

void CPrintsetupDlg::OnSetBlackChechked()
{
    StoreRadioPair(m_attr.m_fullColour, !m_radioBlack->isChecked(), m_radioColor, m_radioBlack);
}

void CPrintsetupDlg::OnSetHengChechked()
{
    StoreRadioPair(m_attr.m_landscape, m_radioHeng->isChecked(), m_radioHeng, m_radioShu);
}

void CPrintsetupDlg::OnSetShuChechked()
{
    StoreRadioPair(m_attr.m_landscape, !m_radioShu->isChecked(), m_radioHeng, m_radioShu);
}

void CPrintsetupDlg::Collect()
{
    ReadFlags();
    m_attr.m_landscape = m_radioHeng->isChecked();
    ReadMargins();
    // Emptied first because a preview leaves the dialog open and Collect can run several times;
    // otherwise names would pile up.
    m_attr.m_anaNames.clear();
    m_attr.m_dgtNames.clear();
    auto selectedNames = [](const QListWidget* list, QStringList& names) {
        for (int row = 0; row < list->count(); ++row) {
            const QListWidgetItem* item = list->item(row);
            // Names are kept in row order and unnamed channels are left out. Two selected channels
            // with the same name add it twice.
            if (item->isSelected() && !item->text().isEmpty())
                names.append(item->text());
        }
    };
    // A kind that is switched off ends with an empty name list even when rows are still selected
    // in its widget.
    if (m_attr.m_printAna)
        selectedNames(m_listAna, m_attr.m_anaNames);
    if (m_attr.m_printDgt)
        selectedNames(m_listDgt, m_attr.m_dgtNames);
}

void CPrintsetupDlg::OnDoPrint()
{
    // Settings and flags are complete before accept, since closing hands control back to the
    // caller who reads them.
    Collect();
    m_doPrint = true;
    m_doPreview = false;
    accept();
}

void CPrintsetupDlg::OnAccept()
{
    Collect();
    // OK alone asks for neither printing nor a preview, so a flag left from an earlier Print
    // Preview is cleared.
    m_doPrint = false;
    m_doPreview = false;
    // After the OK button the form's own connection has closed the dialog
    // already; closing it twice would report the result twice.
    if (isVisible())
        accept();
    else
        setResult(QDialog::Accepted);
}

void CPrintsetupDlg::reject()
{
    // QDialog also calls this for Escape and for closing the window. m_attr keeps what clicks or a
    // preview have stored, so the caller has to look at the result before using it.
    m_doPrint = false;
    m_doPreview = false;
    QDialog::reject();
}

void CPrintsetupDlg::OnDoPrintPrv()
{
    // Runs before the signal because a directly connected receiver works inside the emit and reads
    // m_attr there.
    Collect();
    m_doPrint = false;
    m_doPreview = true;
    emit PreviewRequested(this);
}

void CPrintsetupDlg::OnDoSetup()
{
    if (!m_printer)
        return;
    // What is chosen there goes into the printer itself.
    QPrintDialog dialog(m_printer, this);
    // The result is not used, and nothing chosen there is copied into m_attr, so orientation and
    // colour in this form stay as they were.
    ExecDialog(&dialog);
}

void CPrintsetupDlg::languageChange()
{
    setWindowTitle(tr("Wave Print Settings"));
    groupBox1->setTitle(tr("Analogue Channel"));
    m_checkAna->setText(tr("Analogue Channel"));
    groupBox1_2->setTitle(tr("State Channel"));
    m_checkDgt->setText(tr("State Channel"));
    groupBox3->setTitle(tr("Range"));
    m_radioZone->setText(tr("Zone Print"));
    m_radioFull->setText(tr("All"));
    groupBox4->setTitle(tr("Color"));
    m_radioColor->setText(tr("Full Colour"));
    m_radioBlack->setText(tr("Black White"));
    groupBox5->setTitle(tr("Direction"));
    m_radioHeng->setText(tr("Landscape"));
    m_radioShu->setText(tr("Portrait"));
    groupBox6->setTitle(tr("Option"));
    m_checkTime->setText(tr("Time Scale"));
    m_checkName->setText(tr("Name Zone"));
    m_checkTitle->setText(tr("Title"));
    m_checkValueLine->setText(tr("Timestamp"));
    groupBox7->setTitle(tr("Margin"));
    textLabel1->setText(tr("Left Margin"));
    textLabel2->setText(tr("Right Margin"));
    textLabel3->setText(tr("Top Margin"));
    textLabel4->setText(tr("Bottom Margin"));
    groupBox8->setTitle(tr("Preview"));
    buttonPrintPrv->setText(tr("Print Preview"));
    buttonSetup->setText(tr("Printer Settings"));
    buttonPrint->setText(tr("Print"));
    buttonOk->setText(tr("&OK"));
    buttonCancel->setText(tr("&Cancel"));
    // Removes the channel rows as well; showAttr fills them again. In the constructor no record is
    // set yet, so nothing is lost.
    m_listAna->clear();
    m_listDgt->clear();
    // Setting a text on a label drops its pixmap; the thumbnail returns with the next
    // RedrawPixmapLabel, for instance when the dialog is shown.
    m_pixmapPreview->setText(QString());
}
