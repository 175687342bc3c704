#ifndef FAULTLOCPARAMDLG_H
#define FAULTLOCPARAMDLG_H

#include <QDialog>
#include <QStringList>

#include "phasechannelrow.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

// The parameter dialog of one fault-location run: the six local channels
// (Ia, Ib, Ic, Ua, Ub, Uc), the fault type and the line constants, with a
// mirror group for the opposite side of a two-terminal location, a starting
// current field and a line selector that take no part in a run (the caller
// disables the opposite side, the dialog the starting current, and the line
// selector stays hidden).
//
// The dialog holds no values of its own: the fault-location computation fills
// the combos, the line edits and the six channel lists before running it and
// reads the widgets back after Accepted. The dialog itself pre-selects Ib/Ic
// and Ub/Uc after Ia or Ua is chosen, enables the phase-shift rows with their
// check boxes, and refuses OK while a local channel combo shows no channel.
//
// The whole form is built in code; the widget and layout members carry the
// object names of their objects. Both side groups are PhaseChannelRows, with
// the current-switching rows under their channel rows.
class FaultLocParamDlg : public QDialog, public PhaseChannelMembers
{
    Q_OBJECT

public:
    FaultLocParamDlg(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~FaultLocParamDlg() override;

    // The item texts of comboBox1 .. comboBox6 (Ia, Ib, Ic, Ua, Ub, Uc), in
    // item order, kept equal to the combos by the caller: the placeholder,
    // then one entry per analogue channel. The dialog reads only the lengths
    // of channelListIa and channelListUa.
    QStringList channelListIa;
    QStringList channelListIb;
    QStringList channelListIc;
    QStringList channelListUa;
    QStringList channelListUb;
    QStringList channelListUc;

    // Calculation group.
    QGroupBox* groupBox4;
    QLabel* textLabel4_3;
    QComboBox* comboBox25;
    QLabel* textLabel5_3;
    QLineEdit* lineEdit4;
    QLabel* textLabel12;
    QLabel* textLabel7;
    QLineEdit* lineEdit6;
    QLabel* textLabel13;
    QLabel* textLabel6_3;
    QLineEdit* lineEdit5;
    QLabel* textLabel100;
    QLabel* textLabel8;
    QLineEdit* lineEdit7;
    QLabel* textLabel14;
    QLabel* textLabel9;
    QLineEdit* lineEdit8;
    QLabel* textLabel15;
    QLabel* textLabel11;
    QLineEdit* lineEdit10;
    QLabel* textLabel17;
    QLabel* textLabel10;
    QLineEdit* lineEdit9;
    QLabel* textLabel16;

    // Local side group.
    PhaseChannelRow* groupBox1;
    QCheckBox* checkBox2;
    QLabel* textLabel2_3;
    QLineEdit* lineEdit1;
    QLabel* textLabel3_3;

    QPushButton* pushButton1;
    QPushButton* pushButton2;
    QLabel* textLabelLine;
    QComboBox* comboBoxLine;
    QCheckBox* checkBox1;

    // Opposite side group.
    PhaseChannelRow* groupBox2;
    QLabel* textLabel1_2;
    QComboBox* comboBox1_2;
    QLabel* textLabel2_2;
    QComboBox* comboBox2_2;
    QLabel* textLabel3_2;
    QComboBox* comboBox3_2;
    QLabel* textLabel4_2;
    QComboBox* comboBox4_2;
    QLabel* textLabel5_2;
    QComboBox* comboBox5_2;
    QLabel* textLabel6_2;
    QComboBox* comboBox6_2;
    QCheckBox* checkBox2_2;
    QLabel* textLabel2_3_2;
    QLineEdit* lineEdit1_2;
    QLabel* textLabel3_3_2;

    // Layouts.
    QGridLayout* CFaulLocParamDlgLayout;
    QHBoxLayout* hLineLayout1;
    QHBoxLayout* hLineLayout2;
    QHBoxLayout* hGroupBox4Layout3;
    QHBoxLayout* hGroupBox4Layout1;
    QVBoxLayout* vGroupBox4Layout1;
    QVBoxLayout* vGroupBox4Layout2;
    QHBoxLayout* groupBox4Layout1;
    QHBoxLayout* groupBox4Layout3;
    QHBoxLayout* groupBox4Layout2;
    QHBoxLayout* hGroupBox4Layout2;
    QVBoxLayout* vGroupBox4Layout3;
    QVBoxLayout* vGroupBox4Layout4;
    QVBoxLayout* vGroupBox4Layout5;

public slots:
    // Enables the opposite side's angle row while checkBox2_2 is ticked.
    virtual void CurrShift2();
    // The line selector stays hidden: nothing to do.
    virtual void LineChanged(QString strLine);
    // Ia chosen: Ib and Ic follow as the next two channels.
    virtual void channelIaChanged(int nCh);
    virtual void channelIbChanged(int nCh);
    virtual void channelIcChanged(int nCh);
    // Ua chosen: Ub and Uc follow as the next two channels.
    virtual void channelUaChanged(int nCh);
    virtual void channelUbChanged(int nCh);
    virtual void channelUcChanged(int nCh);
    // Closes with Accepted unless a local channel combo shows no channel,
    // or a line constant is no number a line can have: the length and the
    // two reactances must be positive, the two resistances and the
    // compensation factor at least 0, all finite. A refused field is named
    // in a warning and takes the focus; the dialog stays open.
    void accept() override;

protected slots:
    virtual void languageChange();
    // Enables the opposite side group while checkBox1 is ticked.
    virtual void MonoDualChanged();
    // Enables the local angle row while checkBox2 is ticked.
    virtual void CurrShift1();

private:
    // The current-switching widgets of one side group, so that one routine
    // builds, lays out and names them on the local and the opposite side.
    struct ChannelSide;
    ChannelSide localSide();
    ChannelSide oppositeSide();
    static void createChannelSide(QWidget* dialog, const char* boxName, const QString& suffix,
                                  const ChannelSide& side);
    static void layOutChannelSide(const ChannelSide& side);
    static void setChannelSideTexts(const ChannelSide& side, const QString& title);
    // Points the opposite side's members at that group's captions and combos.
    void bindOppositeChannels();

    // The first line constant that is no number a line can have, after a
    // warning naming it; true when every one is.
    bool checkLineConstants();

    void createCalculationGroup();
    void layOutCalculationGroup();
    void setCalculationTexts();
};

#endif // FAULTLOCPARAMDLG_H
