/*
 * Builds the form, keeps it above other windows, sets a 10-point font and fills in the translated
 * title and button texts.
 */
#include "tripresultdlg.h"

TripResultDlg::TripResultDlg(QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags)
{
    setupUi(this);
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    QFont f = font();
    f.setPointSize(10);
    setFont(f);
    languageChange();
}

void TripResultDlg::languageChange()
{
    setWindowTitle(tr("Trip Analysis Result"));
    pushButton2->setText(tr("Cancel"));
    pushButton1->setText(tr("OK"));
}
