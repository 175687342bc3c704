#ifndef WAVESELECTDLG_H
#define WAVESELECTDLG_H

#include <QDialog>

#include "ui_waveselectbase.h"

class QListWidget;

// The output-channel chooser of the base computation's "Wave Output"
// calculation: selectable channel names on the left (listBox1), the chosen
// output names in output order on the right (listBox2), two arrow buttons
// that move the selected names across, and eight save-page boxes
// (checkBox6 .. checkBox13 for pages 1 .. 8).
//
// The dialog holds no data: its caller fills the public widgets before
// exec() and reads them back after Accepted.
class WaveOutputDlg : public QDialog, public Ui::waveselectbase
{
    Q_OBJECT

public:
    explicit WaveOutputDlg(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

    // The eight page boxes, page 1 first.
    QCheckBox* PageBox(int page) const;

public slots:
    // The selected names of the left list, in their order, to the end of the
    // right list (unselected there); the rest of the left list keeps its order.
    virtual void AddToChoice();
    // The same from the right list to the end of the left list.
    virtual void RemoveFromChoice();

protected slots:
    virtual void languageChange();
};

// Moves the selected items of `from`, keeping their order, to the end of
// `to`, where they arrive unselected.
void MoveSelectedItems(QListWidget* from, QListWidget* to);

#endif // WAVESELECTDLG_H
