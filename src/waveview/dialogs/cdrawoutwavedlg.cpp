#include "cdrawoutwavedlg.h"

CDrawOutWaveDlg::CDrawOutWaveDlg(QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags)
{
    setupUi(this);
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    languageChange();
    Init();
}

CDrawOutWaveDlg::~CDrawOutWaveDlg() = default;

void CDrawOutWaveDlg::Init()
{
    // Nothing offers components to extract yet: the box stays empty.
}

void CDrawOutWaveDlg::languageChange()
{
    setWindowTitle(tr("Wave Config Tool..."));
}

void CDrawOutWaveDlg::accept()
{
    QDialog::accept();
}
