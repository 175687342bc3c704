/*
 * Moves selected names between two list boxes and gives the save-page boxes a number from 1 to 8.
 * Both arrow slots use the same move function with the lists swapped, so the lists themselves are
 * the only state.
 */
#include "waveselectdlg.h"

#include <QListWidget>

namespace {

const int kPages = 8;

} // namespace

void MoveSelectedItems(QListWidget* from, QListWidget* to)
{
    if (!from || !to)
        return;
    const int count = from->count();
    // count stays at the starting length while the list shrinks; past the new end item returns
    // null and i simply runs out. With items 0 and 2 of three selected, the moves happen at i = 0
    // and i = 1.
    for (int i = 0; i < count;) {
        QListWidgetItem* item = from->item(i);
        if (item && item->isSelected()) {
            to->addItem(item->text());
            // takeItem hands over ownership, so the item is deleted here; its text alone crosses
            // over.
            delete from->takeItem(i);
            // The next item has moved into index i.
            continue;
        }
        ++i;
    }
}

WaveOutputDlg::WaveOutputDlg(QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags)
{
    setupUi(this);
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    QFont f = font();
    f.setPointSize(10);
    setFont(f);
    languageChange();
}

QCheckBox* WaveOutputDlg::PageBox(int page) const
{
    QCheckBox* const boxes[kPages] = {checkBox6,  checkBox7,  checkBox8,  checkBox9,
                                      checkBox10, checkBox11, checkBox12, checkBox13};
    // Page 1 is boxes[0]; a number outside 1 to 8 gives null.
    return page >= 1 && page <= kPages ? boxes[page - 1] : nullptr;
}

void WaveOutputDlg::AddToChoice()
{
    MoveSelectedItems(listBox1, listBox2);
}

void WaveOutputDlg::RemoveFromChoice()
{
    MoveSelectedItems(listBox2, listBox1);
}

void WaveOutputDlg::languageChange()
{
    setWindowTitle(tr("Select Wave to Output"));
    textLabel2->setText(tr("Selectable Wave Name"));
    textLabel1->setText(tr("Output Wave Name"));
    pushButton3->setText(QStringLiteral("-->"));
    pushButton4->setText(QStringLiteral("<--"));
    groupBox7->setTitle(tr("Save Page"));
    for (int page = 1; page <= kPages; ++page)
        PageBox(page)->setText(tr("Page") + QString::number(page));
    pushButton1->setText(tr("OK"));
    pushButton2->setText(tr("Cancel"));
}
