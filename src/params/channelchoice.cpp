/*
 * Gives the channel combo boxes one placeholder text, moves the companion boxes after a first
 * choice and refuses boxes still without a channel. Indexes set here pass through selectClamped,
 * which keeps them inside the combo.
 */
#include "channelchoice.h"

#include <QComboBox>
#include <algorithm>

#include "cuiseam.h"

namespace {

// Makes index current in the combo, clamped to its last item (nothing to do
// for an empty combo).
void selectClamped(QComboBox* box, int index)
{
    if (!box || box->count() == 0)
        return;
    box->setCurrentIndex(std::min(std::max(index, 0), box->count() - 1));
}

} // namespace

QString ChannelChoice::placeholder()
{
    return tr("select channel");
}

void ChannelChoice::preselectCompanions(int listSize, int chosen, QComboBox* second,
                                        QComboBox* third)
{
    if (listSize < 5)
        return;
    const int last = listSize - 1;
    if (chosen + 1 > last) {
        selectClamped(second, chosen);
        selectClamped(third, chosen);
        return;
    }
    // With listSize 7 (last is 6), chosen 2 gives 3 and 4, chosen 5 gives 6 and 6, and a cleared
    // combo (-1) gives 0 and 1.
    selectClamped(second, chosen + 1);
    selectClamped(third, std::min(chosen + 2, last));
}

bool ChannelChoice::isUnchosen(const QComboBox* box)
{
    if (!box || box->count() == 0)
        return false;
    return box->currentIndex() < 0 || box->currentText() == placeholder();
}

bool ChannelChoice::checkChosen(const QList<const QComboBox*>& boxes)
{
    const bool anyUnchosen = std::any_of(boxes.begin(), boxes.end(), &isUnchosen);
    if (!anyUnchosen)
        return true;
    ShowMessage(nullptr, QMessageBox::Warning, tr("warning"), tr("please select channel!"));
    return false;
}
