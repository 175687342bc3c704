#include "powerparamdlg.h"

#include "channelchoice.h"

PowerParamDlg::PowerParamDlg(QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags)
{
    setupUi(this);
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    QFont f = font();
    f.setPointSize(10);
    setFont(f);

    connect(radioButton1, &QRadioButton::clicked, this, &PowerParamDlg::MonoPhaseSelected);
    connect(radioButton2, &QRadioButton::clicked, this, &PowerParamDlg::TriPhaseSelected);
    ChannelChoice::connectPhaseRow(
        this, {comboBox1, comboBox2, comboBox3, comboBox4, comboBox5, comboBox6});
    languageChange();
}

void PowerParamDlg::MonoPhaseSelected()
{
    radioButton1->setChecked(true);
    radioButton2->setChecked(false);
    textLabel1->setText(QStringLiteral("I"));
    textLabel4->setText(QStringLiteral("U"));
    for (QWidget* w : CompanionRows())
        w->hide();
}

void PowerParamDlg::TriPhaseSelected()
{
    radioButton1->setChecked(false);
    radioButton2->setChecked(true);
    textLabel1->setText(QStringLiteral("Ia"));
    textLabel4->setText(QStringLiteral("Ua"));
    for (QWidget* w : CompanionRows())
        w->show();
}

void PowerParamDlg::channelIaChanged(int nCh)
{
    ChannelChoice::preselectCompanions(m_listIa.size(), nCh, comboBox2, comboBox3);
}

void PowerParamDlg::channelIbChanged(int) {}

void PowerParamDlg::channelIcChanged(int) {}

void PowerParamDlg::channelUaChanged(int nCh)
{
    ChannelChoice::preselectCompanions(m_listUa.size(), nCh, comboBox5, comboBox6);
}

void PowerParamDlg::channelUbChanged(int) {}

void PowerParamDlg::channelUcChanged(int) {}

QList<QWidget*> PowerParamDlg::CompanionRows() const
{
    return {textLabel2, comboBox2, textLabel3, comboBox3,
            textLabel5, comboBox5, textLabel6, comboBox6};
}

QList<const QComboBox*> PowerParamDlg::ShownChannelBoxes() const
{
    if (radioButton1->isChecked())
        return {comboBox1, comboBox4};
    return {comboBox1, comboBox2, comboBox3, comboBox4, comboBox5, comboBox6};
}

void PowerParamDlg::accept()
{
    if (ChannelChoice::checkChosen(ShownChannelBoxes()))
        QDialog::accept();
}

void PowerParamDlg::languageChange()
{
    setWindowTitle(tr("Power Calculation Parameter Setting"));
    groupBox1->setTitle(tr("Select Wave"));
    radioButton1->setText(tr("Single-Phase Power"));
    radioButton2->setText(tr("Three-Phase Power"));
    // Phase captions and result symbols stand as they are in every language.
    textLabel1->setText(QStringLiteral("Ia"));
    textLabel2->setText(QStringLiteral("Ib"));
    textLabel3->setText(QStringLiteral("Ic"));
    textLabel4->setText(QStringLiteral("Ua"));
    textLabel5->setText(QStringLiteral("Ub"));
    textLabel6->setText(QStringLiteral("Uc"));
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
