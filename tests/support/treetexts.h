#ifndef TREETEXTS_H
#define TREETEXTS_H

// Whether a list shows every header and cell text whole, for widget tests of
// the value lists.

#include <QFontMetrics>
#include <QHeaderView>
#include <QString>
#include <QStyle>
#include <QTreeWidget>

namespace QuillTest {

// True when every header and cell of the list shows its text whole: the item
// delegate draws a text elided (here from the left) to the cell's width less
// a margin of PM_FocusFrameHMargin + 1 on either side, and a header's size
// hint is the width its title needs. Otherwise false, with the first cell
// that does not in `what`.
inline bool TreeTextsWhole(const QTreeWidget& list, QString& what)
{
    const int margin = list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) + 1;
    const QFontMetrics fm = list.fontMetrics();
    for (int c = 0; c < list.columnCount(); ++c) {
        if (list.columnWidth(c) < list.header()->sectionSizeHint(c)) {
            what = QStringLiteral("header %1: %2 px").arg(c).arg(list.columnWidth(c));
            return false;
        }
        for (int r = 0; r < list.topLevelItemCount(); ++r) {
            const QString text = list.topLevelItem(r)->text(c);
            const QRect cell = list.visualRect(list.model()->index(r, c));
            if (fm.elidedText(text, Qt::ElideLeft, cell.width() - 2 * margin) != text) {
                what = QStringLiteral("row %1 column %2: %3 in %4 px")
                           .arg(r)
                           .arg(c)
                           .arg(text)
                           .arg(cell.width());
                return false;
            }
        }
    }
    return true;
}

} // namespace QuillTest

#endif // TREETEXTS_H
