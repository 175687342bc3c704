/*
 * Puts the impedance form, generated from a UI description, to work as a dialog. Channel slots
 * pass a new Ia or Ua choice to groupBox1, which selects the companion phases, and accept() asks
 * the same group whether OK may close the dialog.
 */
#include "impedparamdlg.h"

#include <QDebug>

ImpedParamDlg::ImpedParamDlg(QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags)
{
    // Has to come first: it creates groupBox1 and the other widgets used below. languageChange()
    // follows later so that its texts replace those set here.
    setupUi(this);
    bindPhaseChannels(groupBox1);
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    QFont dialogFont(font());
    dialogFont.setPointSize(10);
    setFont(dialogFont);

    groupBox1->connectTo(this);

    languageChange();
}

ImpedParamDlg::~ImpedParamDlg() = default;

void ImpedParamDlg::languageChange()
{
    setWindowTitle(tr("Parameters of Impedance Calculation"));
    groupBox1->setTitle(tr("Select Wave"));
    groupBox2->setTitle(QString());
    textLabel10->setText(tr("Fault Type"));
    textLabel7->setText(tr("Algorithm Type"));
    textLabel8_2->setText(tr("Zero Sequence Compensation Factor"));
    textLabel8->setText(tr("Current Phase-Shifting Angle"));
    textLabel9->setText(tr("Degree"));
    checkBox1->setText(tr("Front Current-Switching"));
    pushButton1->setText(tr("OK"));
    pushButton2->setText(tr("Cancel"));
}

void ImpedParamDlg::MonoPhaseSelected()
{
    qWarning("ImpedParamDlg::MonoPhaseSelected(): Not implemented yet");
}

void ImpedParamDlg::TriPhaseSelected()
{
    qWarning("ImpedParamDlg::TriPhaseSelected(): Not implemented yet");
}

void ImpedParamDlg::LineChanged(QString) {}

void ImpedParamDlg::channelIaChanged(int nCh)
{
    // m_listIa mirrors the items of the Ia combo, so its length is the number of channels on
    // offer, and nCh is the index chosen among them.
    groupBox1->preselectCompanions(PhaseChannelRow::Ia, m_listIa.size(), nCh);
}

void ImpedParamDlg::channelIbChanged(int) {}

void ImpedParamDlg::channelIcChanged(int) {}

void ImpedParamDlg::channelUaChanged(int nCh)
{
    groupBox1->preselectCompanions(PhaseChannelRow::Ua, m_listUa.size(), nCh);
}

void ImpedParamDlg::channelUbChanged(int) {}

void ImpedParamDlg::channelUcChanged(int) {}

void ImpedParamDlg::accept()
{
    if (!groupBox1->checkChosen())
        return;
    QDialog::accept();
}
