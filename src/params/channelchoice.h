#ifndef CHANNELCHOICE_H
#define CHANNELCHOICE_H

#include <QComboBox>
#include <QCoreApplication>
#include <QList>
#include <QString>

// What every computation's parameter dialog shares about choosing the
// three-phase current and voltage channels (Ia, Ib, Ic, Ua, Ub, Uc):
//
//  - the placeholder: the computation fills each channel combo box with the
//    placeholder first and then the record's analogue channel names; while a
//    combo shows the placeholder no channel is chosen in it;
//  - the companion pre-selection: choosing the Ia (or Ua) channel moves the
//    Ib and Ic (or Ub and Uc) combos to the two entries after it;
//  - the check on OK: the dialog stays open, with a warning box, while a
//    tested combo shows no chosen channel.
//
// PhaseChannelRow, the group of the six combos, builds on these.
//
// The placeholder is translated here, in one translation context, for the
// computation that inserts it and for the check that looks for it alike: two
// contexts whose translations differed would let the check pass every box.
class ChannelChoice
{
    Q_DECLARE_TR_FUNCTIONS(ChannelChoice)

public:
    // The translated "select channel": item 0 of every channel combo box.
    static QString placeholder();

    // The companion pre-selection for a change of the Ia (or Ua) combo to
    // index chosen (-1 when that combo was cleared). listSize is the number of
    // entries of the dialog's list kept beside the Ia (or Ua) combo: the
    // placeholder and one entry per channel, so below 5 (three channels or
    // fewer) nothing moves. Otherwise, with last = listSize - 1, the second
    // combo (Ib or Ub) goes to chosen + 1 and the third (Ic or Uc) to
    // chosen + 2, each at most last; when chosen itself is last or beyond,
    // both go to chosen. An index past a combo's own last item is clamped to
    // that item, so a list longer than its combo never leaves a combo without
    // a current item. Changing the two combos runs their own change slots
    // only, which choose nothing, so the choice does not cascade.
    static void preselectCompanions(int listSize, int chosen, QComboBox* second,
                                    QComboBox* third);

    // True when the combo shows no chosen channel: its current text is the
    // placeholder, or it holds items but none of them is current (its empty
    // text would otherwise pass as a channel name). An empty combo counts as
    // chosen: it has nothing to choose from.
    static bool isUnchosen(const QComboBox* box);

    // The check on OK: tests the boxes in the order given and stops at the
    // first unchosen one; for it shows the modal warning box "warning" /
    // "please select channel!" through the message seam and returns false.
    // Returns true when every box holds a chosen channel (or none is given).
    static bool checkChosen(const QList<const QComboBox*>& boxes);
};

#endif // CHANNELCHOICE_H
