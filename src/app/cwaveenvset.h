#ifndef CWAVEENVSET_H
#define CWAVEENVSET_H

#include <QDialog>

#include "ui_cwaveenvbase.h"

// The environment settings dialog: the base line and 0-ms line flags, the
// unfolding of low-rate segments, the basic-data calculation, the date
// order of configuration files and the text encoding of the records' files
// (automatic, or one the user names). It shows the display environment as it is
// when built and writes the choices back on OK; they last until the program
// ends, no file is written.
class CWaveEnvSet : public QDialog, public Ui::cwaveenvbase
{
    Q_OBJECT
public:
    explicit CWaveEnvSet(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~CWaveEnvSet() override;

    // Sets the controls from the display environment.
    void InitControls();

protected slots:
    virtual void languageChange();
    void accept() override;
};

#endif // CWAVEENVSET_H
