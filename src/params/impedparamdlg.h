#ifndef IMPEDPARAMDLG_H
#define IMPEDPARAMDLG_H

#include <QDialog>
#include <QStringList>

#include "phasechannelrow.h"
#include "ui_impedparambase.h"

// The parameter dialog of one impedance run: the three current and three
// voltage channels, the fault type, the algorithm, the zero-sequence
// compensation factor and the current-switching option with its phase-shift
// angle.
//
// The impedance computation fills the public widgets before it runs the
// dialog and reads them back after Accepted. The dialog itself pre-selects
// Ib/Ic and Ub/Uc after Ia or Ua is chosen (when the caller keeps the channel
// lists) and refuses OK while a channel combo shows no channel. The channel
// group groupBox1 is a PhaseChannelRow.
class ImpedParamDlg : public QDialog, public Ui::ImpedParamBase, public PhaseChannelMembers
{
    Q_OBJECT

public:
    ImpedParamDlg(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~ImpedParamDlg() override;

    // The item texts of comboBox1 .. comboBox6 (Ia, Ib, Ic, Ua, Ub, Uc), in
    // item order, kept equal to the combos by a caller that wants the
    // companion pre-selection. The dialog reads only the lengths of m_listIa
    // and m_listUa.
    QStringList m_listIa;
    QStringList m_listIb;
    QStringList m_listIc;
    QStringList m_listUa;
    QStringList m_listUb;
    QStringList m_listUc;

public slots:
    // Not available: a warning line on the debug output.
    virtual void MonoPhaseSelected();
    virtual void TriPhaseSelected();
    // This dialog offers no line choice: nothing to do.
    virtual void LineChanged(QString strLine);
    // Ia chosen: Ib and Ic follow as the next two channels.
    virtual void channelIaChanged(int nCh);
    virtual void channelIbChanged(int nCh);
    virtual void channelIcChanged(int nCh);
    // Ua chosen: Ub and Uc follow as the next two channels.
    virtual void channelUaChanged(int nCh);
    virtual void channelUbChanged(int nCh);
    virtual void channelUcChanged(int nCh);

protected slots:
    // Replaces every text the form set with the dialog's own.
    virtual void languageChange();
    // Closes with Accepted unless a channel combo shows no channel.
    void accept() override;
};

#endif // IMPEDPARAMDLG_H
