#ifndef CDRAWOUTWAVEDLG_H
#define CDRAWOUTWAVEDLG_H

#include <QDialog>

#include "ui_cdrawoutwavebase.h"

// The "Extract Wave Data" dialog: a component box and OK/Cancel. Nothing
// fills or reads the box yet, so running it changes nothing.
class CDrawOutWaveDlg : public QDialog, public Ui_cdrawoutwavebase
{
    Q_OBJECT
public:
    explicit CDrawOutWaveDlg(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~CDrawOutWaveDlg() override;

public slots:
    void accept() override;
    virtual void languageChange();

private:
    void Init();
};

#endif // CDRAWOUTWAVEDLG_H
