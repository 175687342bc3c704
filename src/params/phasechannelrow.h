#ifndef PHASECHANNELROW_H
#define PHASECHANNELROW_H

#include <QGroupBox>
#include <QString>
#include <QStringList>

#include <array>

class QComboBox;
class QGridLayout;
class QLabel;
class QLayout;

// The group of channel choosers of a three-phase computation's parameter
// dialog: a caption and a combo box for each of Ia, Ib, Ic, Ua, Ub and Uc.
// The children are named textLabel1 .. textLabel6 and comboBox1 .. comboBox6
// in that order (plus a suffix for a second group in the same dialog), and
// they are created in that order, which is their keyboard focus order.
//
// The group lays the rows out (currents beside voltages, or one column, with
// room for a dialog's own rows above and below), fills the combos, offers
// the companion pre-selection and the check on OK, reads back what is
// chosen and reports each combo's index change through a signal of its own.
// The pre-selection is not run by the group itself: the dialog's virtual
// channel slots run it with the size of the list the dialog keeps, so that
// a class derived from the dialog decides about it in its overrides.
class PhaseChannelRow : public QGroupBox
{
    Q_OBJECT

public:
    enum Phase { Ia, Ib, Ic, Ua, Ub, Uc };
    static constexpr int kPhases = 6;

    // The three-phase form, or the single-phase one: one current (the Ia
    // row, captioned "I") and one voltage (the Ua row, captioned "U"), the
    // other four rows hidden with their selections kept.
    enum Mode { ThreePhase, SinglePhase };

    explicit PhaseChannelRow(QWidget* parent = nullptr);

    QComboBox* combo(int phase) const { return m_combos[phase]; }
    QLabel* caption(int phase) const { return m_captions[phase]; }
    // Points a dialog's member pointers, Ia to Uc, at the captions and combos.
    void bindMembers(const std::array<QLabel**, kPhases>& captions,
                     const std::array<QComboBox**, kPhases>& combos) const;

    // Appends suffix to the object name of every caption and combo.
    void setNameSuffix(const QString& suffix);

    // The rows start as two columns, currents left of voltages; this puts
    // all six in one column, Ia at the top.
    void arrangeInOneColumn();
    // A row of the dialog's own across the group, above the channel rows or
    // under everything added so far. The group takes the layout over.
    void addRowAbove(QLayout* row);
    void addRowBelow(QLayout* row);

    // Clears every combo and gives each the entries, in order.
    void fill(const QStringList& entries);
    // Fills every combo with the placeholder and then the channel names;
    // returns the entries so filled, for a dialog that keeps them in lists.
    QStringList fillChannels(const QStringList& channels);
    // Makes every item of the phase's combo that equals text current in turn,
    // so the last equal one wins; without one the combo keeps its item.
    void selectText(int phase, const QString& text);

    QString channelName(int phase) const;
    int chosenIndex(int phase) const;

    void setMode(Mode mode);

    // The companion pre-selection of ChannelChoice for a change of the Ia
    // (first == Ia) or Ua (first == Ua) combo to chosen: the next two combos
    // follow it, when listSize (the dialog's list beside that combo) holds
    // four channels or more.
    void preselectCompanions(Phase first, int listSize, int chosen);

    // The check on OK over the combos the user sees in the mode: all six,
    // or the Ia and Ua combos alone in single-phase mode. Warns through the
    // message seam and returns false at the first combo without a channel.
    bool checkChosen(Mode mode = ThreePhase) const;

    // Connects each change signal to the dialog's slot of that channel,
    // channelIaChanged .. channelUcChanged. The slots are virtual, so a class
    // derived from the dialog receives the changes in its overrides.
    template <class Dialog>
    void connectTo(Dialog* dialog)
    {
        using Slot = void (Dialog::*)(int);
        const Slot handlers[kPhases] = {&Dialog::channelIaChanged, &Dialog::channelIbChanged,
                                        &Dialog::channelIcChanged, &Dialog::channelUaChanged,
                                        &Dialog::channelUbChanged, &Dialog::channelUcChanged};
        for (int k = 0; k < kPhases; ++k)
            connect(this, changeSignal(k), dialog, handlers[k]);
    }

signals:
    // The current index of that channel's combo changed (-1 when cleared).
    void channelIaChanged(int index);
    void channelIbChanged(int index);
    void channelIcChanged(int index);
    void channelUaChanged(int index);
    void channelUbChanged(int index);
    void channelUcChanged(int index);

private:
    using ChangeSignal = void (PhaseChannelRow::*)(int);
    static ChangeSignal changeSignal(int phase);

    std::array<QLabel*, kPhases> m_captions{};
    std::array<QComboBox*, kPhases> m_combos{};
    // One layout a row: the caption, then the combo.
    std::array<QLayout*, kPhases> m_rows{};
    // The currents' and the voltages' column while the rows stand in two.
    std::array<QGridLayout*, 2> m_columns{};
    QGridLayout* m_grid = nullptr;
};

// The captions and combos of a dialog's channel group, under the member
// names by which its callers have always reached them (dialog.comboBox1 ..).
struct PhaseChannelMembers
{
    QLabel* textLabel1 = nullptr;
    QLabel* textLabel2 = nullptr;
    QLabel* textLabel3 = nullptr;
    QLabel* textLabel4 = nullptr;
    QLabel* textLabel5 = nullptr;
    QLabel* textLabel6 = nullptr;
    QComboBox* comboBox1 = nullptr;
    QComboBox* comboBox2 = nullptr;
    QComboBox* comboBox3 = nullptr;
    QComboBox* comboBox4 = nullptr;
    QComboBox* comboBox5 = nullptr;
    QComboBox* comboBox6 = nullptr;

    void bindPhaseChannels(const PhaseChannelRow* row);
};

#endif // PHASECHANNELROW_H
