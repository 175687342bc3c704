#ifndef FAULTPHASEPARAMDLG_H
#define FAULTPHASEPARAMDLG_H

#include <QDialog>
#include <QString>
#include <QStringList>

#include "phasechannelrow.h"

class QComboBox;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

// The parameter dialog of fault phase selection: the six channels (Ia, Ib,
// Ic, Ua, Ub, Uc) and seven numbers (rated voltage and current, starting
// current and four thresholds).
//
// The fault phase computation fills the public widgets and lists before it
// runs the dialog and reads them back after Accepted. The dialog itself
// pre-selects Ib/Ic and Ub/Uc after Ia or Ua is chosen and refuses OK while
// a channel combo shows no channel. It also keeps one copy of the thirteen
// values per line, so that a caller offering several lines can switch
// between them with LineChanged; the line row is built but stays hidden.
//
// The whole form is built in code; the widget and layout members carry the
// object names of their objects. The channel group is a PhaseChannelRow.
class FaultPhaseParamDlg : public QDialog, public PhaseChannelMembers
{
    Q_OBJECT

public:
    FaultPhaseParamDlg(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~FaultPhaseParamDlg() override;

    // Line row (hidden).
    QLabel* textLabelLine;
    QComboBox* comboBoxLine;

    // Channel group.
    PhaseChannelRow* groupBox1;

    // Parameter group: name label, edit and unit label of each row.
    QGroupBox* groupBox2;
    QLabel* textLabel7;
    QLineEdit* lineEdit1;
    QLabel* textLabel9;
    QLabel* textLabel8;
    QLineEdit* lineEdit2;
    QLabel* textLabel10;
    QLabel* textLabel4_2;
    QLineEdit* lineEdit3;
    QLabel* textLabel10_2;
    QLabel* textLabel5_2;
    QLineEdit* lineEdit4;
    QLabel* textLabel11;
    QLabel* textLabel6_2;
    QLineEdit* lineEdit5;
    QLabel* textLabel11_2;
    QLabel* textLabel7_2;
    QLineEdit* lineEdit6;
    QLabel* textLabel11_4;
    QLabel* textLabel8_2;
    QLineEdit* lineEdit7;
    QLabel* textLabel11_3;

    QPushButton* pushButton1;
    QPushButton* pushButton2;

    // Channel names offered in every channel combo when m_bAllChannels is set.
    QStringList m_ChannelNames;
    // Names of the lines; the dialog does not show them.
    QStringList m_LineNames;
    // Set: LineChanged offers m_ChannelNames; clear: the line's six
    // configured channels.
    bool m_bAllChannels = false;
    // The line whose values the widgets show (as the line combo counts);
    // -1 until LineChanged first loads a line.
    int m_nCurLine = -1;
    // Per line, the channel chosen for each input. The lengths of m_SelIa
    // and m_SelUa also gate the companion pre-selection.
    QStringList m_SelIa;
    QStringList m_SelIb;
    QStringList m_SelIc;
    QStringList m_SelUa;
    QStringList m_SelUb;
    QStringList m_SelUc;
    // Per line, the line's own channels as the recorder configuration gives
    // them.
    QStringList m_CfgIa;
    QStringList m_CfgIb;
    QStringList m_CfgIc;
    QStringList m_CfgUa;
    QStringList m_CfgUb;
    QStringList m_CfgUc;
    // Per line, the texts of lineEdit1 .. lineEdit7 in row order.
    QStringList m_ParRatedU;
    QStringList m_ParRatedI;
    QStringList m_ParStartI;
    QStringList m_ParDeltaI0;
    QStringList m_ParI0;
    QStringList m_ParU0;
    QStringList m_ParThreeI;

    // Layouts.
    QGridLayout* vFaultFhaseDlg;
    QHBoxLayout* hLineLayout;
    QVBoxLayout* vGroupBox2Layout;
    QHBoxLayout* groupBox2Layout1;
    QHBoxLayout* groupBox2Layout2;
    QHBoxLayout* groupBox2Layout3;
    QHBoxLayout* groupBox2Layout4;
    QHBoxLayout* groupBox2Layout5;
    QHBoxLayout* groupBox2Layout6;
    QHBoxLayout* groupBox2Layout7;

protected slots:
    // Closes with Accepted unless a channel combo shows no channel.
    void accept() override;

public slots:
    // Not available: a warning line on the debug output.
    virtual void MonoPhaseSelected();
    virtual void TriPhaseSelected();
    // Shows the values of the line now current in comboBoxLine, after
    // keeping those of the line shown so far; the argument is not used.
    virtual void LineChanged(QString strline);
    // Ia chosen: Ib and Ic follow as the next two channels.
    virtual void channelIaChanged(int nCh);
    virtual void channelIbChanged(int nCh);
    virtual void channelIcChanged(int nCh);
    // Ua chosen: Ub and Uc follow as the next two channels.
    virtual void channelUaChanged(int nCh);
    virtual void channelUbChanged(int nCh);
    virtual void channelUcChanged(int nCh);

protected slots:
    virtual void languageChange();

private:
    QList<QLineEdit*> parameterEdits() const;
    QList<QStringList*> choiceLists();
    QList<QStringList*> configuredLists();
    QList<QStringList*> parameterLists();

    void createParameterGroup();
    // Keeps the shown edit texts and channel choices as line `line`'s.
    void storeLine(int line);
    // Refills the channel combos for line `line` and shows its values.
    void loadLine(int line);
};

#endif // FAULTPHASEPARAMDLG_H
