#include "impedparamdlg.h"

#include <QDebug>

#include "channelchoice.h"

ImpedParamDlg::ImpedParamDlg(QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags)
{
    setupUi(this);
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    QFont dialogFont(font());
    dialogFont.setPointSize(10);
    setFont(dialogFont);

    ChannelChoice::connectPhaseRow(
        this, {comboBox1, comboBox2, comboBox3, comboBox4, comboBox5, comboBox6});

    languageChange();
}

ImpedParamDlg::~ImpedParamDlg() = default;

void ImpedParamDlg::languageChange()
{
    setWindowTitle(tr("Parameters of Impedance Calculation"));
    groupBox1->setTitle(tr("Select Wave"));
    // Phase captions are the same in every language.
    textLabel1->setText(QStringLiteral("Ia"));
    textLabel2->setText(QStringLiteral("Ib"));
    textLabel3->setText(QStringLiteral("Ic"));
    textLabel4->setText(QStringLiteral("Ua"));
    textLabel5->setText(QStringLiteral("Ub"));
    textLabel6->setText(QStringLiteral("Uc"));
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
    ChannelChoice::preselectCompanions(m_listIa.size(), nCh, comboBox2, comboBox3);
}

void ImpedParamDlg::channelIbChanged(int) {}

void ImpedParamDlg::channelIcChanged(int) {}

void ImpedParamDlg::channelUaChanged(int nCh)
{
    ChannelChoice::preselectCompanions(m_listUa.size(), nCh, comboBox5, comboBox6);
}

void ImpedParamDlg::channelUbChanged(int) {}

void ImpedParamDlg::channelUcChanged(int) {}

void ImpedParamDlg::accept()
{
    if (!ChannelChoice::checkChosen(
            {comboBox1, comboBox2, comboBox3, comboBox4, comboBox5, comboBox6}))
        return;
    QDialog::accept();
}
