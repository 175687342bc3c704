#ifndef POWERPARAMDLG_H
#define POWERPARAMDLG_H

#include <QDialog>
#include <QStringList>

#include "phasechannelrow.h"
#include "ui_powerparamform.h"

// The parameter dialog of the power computation: single-phase or
// three-phase power, the current and voltage channels (comboBox1 .. comboBox3
// for Ia, Ib, Ic, comboBox4 .. comboBox6 for Ua, Ub, Uc; in single-phase mode
// comboBox1 is the current I and comboBox4 the voltage U, and the other four
// rows are hidden), the algorithm (comboBox7), current switching with its
// phase-shifting angle (checkBox1, lineEdit1) and the four results (checkBox2
// .. checkBox5 for P, Q, S and the power factor).
//
// The dialog holds no settings: the computation fills the public widgets and
// the six lists before exec() and reads the widgets back after Accepted.
// Each list holds the entries of its channel box in the same order (the
// placeholder ChannelChoice::placeholder() first, then one entry per
// channel); the companion pre-selection reads the sizes of m_listIa and
// m_listUa. OK is refused, with one warning box, while a shown channel box
// is on the placeholder. The channel group groupBox1 is a PhaseChannelRow
// with the two mode buttons above its rows.
class PowerParamDlg : public QDialog, public Ui::PowerParamForm, public PhaseChannelMembers
{
    Q_OBJECT

public:
    explicit PowerParamDlg(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

    QStringList m_listIa;
    QStringList m_listIb;
    QStringList m_listIc;
    QStringList m_listUa;
    QStringList m_listUb;
    QStringList m_listUc;

public slots:
    // Single-phase mode: radioButton1 on, captions "I" and "U", the Ib, Ic,
    // Ub and Uc rows hidden (they keep their selections).
    virtual void MonoPhaseSelected();
    // Three-phase mode: radioButton2 on, captions "Ia" and "Ua", all rows shown.
    virtual void TriPhaseSelected();
    // A new Ia (Ua) channel moves the Ib and Ic (Ub and Uc) boxes to the
    // entries after it.
    virtual void channelIaChanged(int nCh);
    // Changes of the companion boxes choose nothing.
    virtual void channelIbChanged(int nCh);
    virtual void channelIcChanged(int nCh);
    virtual void channelUaChanged(int nCh);
    virtual void channelUbChanged(int nCh);
    virtual void channelUcChanged(int nCh);

protected slots:
    virtual void languageChange();
    // Closes with Accepted only when every shown channel box holds a channel.
    void accept() override;
};

#endif // POWERPARAMDLG_H
