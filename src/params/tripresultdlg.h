#ifndef TRIPRESULTDLG_H
#define TRIPRESULTDLG_H

#include <QDialog>

#include "ui_tripresultbase.h"

// A ready form for the result of a trip analysis: a table of three rows and
// three columns (table1) above OK and Cancel. A caller fills the table
// through the public widget pointer before exec().
class TripResultDlg : public QDialog, public Ui::tripresultbase
{
    Q_OBJECT

public:
    explicit TripResultDlg(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

protected slots:
    virtual void languageChange();
};

#endif // TRIPRESULTDLG_H
