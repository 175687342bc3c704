/*
 * Joins the generated form to the channel group: the group's index changes reach the virtual
 * channel slots, which hand the matching list's size back to the group for the companion
 * pre-selection. The mode slots keep the two radio buttons and the group's visible rows in step,
 * and accept reads the mode from radioButton1. A caller picks the mode through one of these slots
 * and fills the lists and boxes before running the dialog.
 */
#include "powerparamdlg.h"

#include <QHBoxLayout>

PowerParamDlg::PowerParamDlg(QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags)
{
    setupUi(this);
    // setupUi must come first because it creates groupBox1, and the comboBox members used for the
    // tab order below are null until this call.
    bindPhaseChannels(groupBox1);
    auto* modeRow = new QHBoxLayout;
    modeRow->addWidget(radioButton1);
    modeRow->addWidget(radioButton2);
    modeRow->addStretch();
    groupBox1->addRowAbove(modeRow);
    // Tab goes from the mode buttons across the channel rows line by line.
    QWidget* previous = radioButton2;
    for (QWidget* next : {comboBox1, comboBox4, comboBox2, comboBox5, comboBox3, comboBox6}) {
        setTabOrder(previous, next);
        previous = next;
    }
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    QFont f = font();
    f.setPointSize(10);
    setFont(f);

    // clicked is not emitted by setChecked, so the slots can set both buttons without calling each
    // other.
    connect(radioButton1, &QRadioButton::clicked, this, &PowerParamDlg::MonoPhaseSelected);
    connect(radioButton2, &QRadioButton::clicked, this, &PowerParamDlg::TriPhaseSelected);
    groupBox1->connectTo(this);
    // A virtual call from a constructor runs this class's version, not an override in a derived
    // dialog.
    languageChange();
}

void PowerParamDlg::MonoPhaseSelected()
{
    // The new button goes on first: by default a radio button that is the checked one of its group
    // refuses to be switched off.
    radioButton1->setChecked(true);
    radioButton2->setChecked(false);
    groupBox1->setMode(PhaseChannelRow::SinglePhase);
}

void PowerParamDlg::TriPhaseSelected()
{
    radioButton1->setChecked(false);
    radioButton2->setChecked(true);
    groupBox1->setMode(PhaseChannelRow::ThreePhase);
}

void PowerParamDlg::channelIaChanged(int nCh)
{
    groupBox1->preselectCompanions(PhaseChannelRow::Ia, m_listIa.size(), nCh);
}

void PowerParamDlg::channelIbChanged(int) {}

void PowerParamDlg::channelIcChanged(int) {}

void PowerParamDlg::channelUaChanged(int nCh)
{
    groupBox1->preselectCompanions(PhaseChannelRow::Ua, m_listUa.size(), nCh);
}

void PowerParamDlg::channelUbChanged(int) {}

void PowerParamDlg::channelUcChanged(int) {}

void PowerParamDlg::accept()
{
    // The boxes the user sees in the mode now chosen.
    const auto mode =
        radioButton1->isChecked() ? PhaseChannelRow::SinglePhase : PhaseChannelRow::ThreePhase;
    if (groupBox1->checkChosen(mode))
        QDialog::accept();
}

void PowerParamDlg::languageChange()
{
    setWindowTitle(tr("Power Calculation Parameter Setting"));
    groupBox1->setTitle(tr("Select Wave"));
    radioButton1->setText(tr("Single-Phase Power"));
    radioButton2->setText(tr("Three-Phase Power"));
    // Result symbols stand as they are in every language.
    groupBox2->setTitle(QString());
    textLabel7->setText(tr("Algorithms"));
    checkBox1->setText(tr("Front Current-Switching"));
    textLabel8->setText(tr("Current Phase-Shifting Angle"));
    textLabel9->setText(tr("Degree"));
    groupBox3->setTitle(tr("Output Result"));
    checkBox2->setText(QStringLiteral("P"));
    checkBox3->setText(QStringLiteral("Q"));
    checkBox4->setText(QStringLiteral("S"));
    checkBox5->setText(QStringLiteral("COS"));
    pushButton1->setText(tr("OK"));
    pushButton2->setText(tr("Cancel"));
}
