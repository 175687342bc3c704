/*
 * Shows columns of text as a flat table whose rows follow column 0, and sizes the columns to what
 * they hold. Texts arrive in one of two ways: stored column by column and written into the items,
 * or asked of a callback when an item is read, then cached in the row under a generation number.
 * Storing a column or clearing the list ends the asking first. Both ways meet in FitColumn, which
 * lets a column grow with its contents until the user drags it; m_sizing tells the list's own
 * width changes from the user's.
 */
#include "clistgraphshow.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>
#include <climits>

#include "charttext.h"
#include "paramgroup.h"

namespace {
// The narrowest a column is made.
const int kMinColumnWidth = 5;
} // namespace

CListGraphShow::CListGraphShow(QWidget* parent) : QTreeWidget(parent)
{
    QPalette pal = palette();
    const QBrush button(QColor(255, 170, 0), Qt::SolidPattern);
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        pal.setBrush(group, QPalette::Button, button);
    setPalette(pal);

    setAutoScroll(true);
    setProperty("showDropIndicator", true);
    setTextElideMode(Qt::ElideLeft);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    setAutoExpandDelay(-1);
    setIndentation(24);
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setItemsExpandable(false);
    setAnimated(false);
    // Every column, the last included, is as wide as resizeColumn makes it:
    // the last one does not stretch, and the style's own minimum would hold
    // narrow columns wider.
    header()->setStretchLastSection(false);
    header()->setMinimumSectionSize(kMinColumnWidth);
    connect(header(), &QHeaderView::sectionResized, this, &CListGraphShow::OnSectionResized);
    // Rows that come into view may need wider columns.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &CListGraphShow::FitRowsInView);

    m_attr.m_windowTitle = tr("Default Simple List");
    m_attr.m_title = tr("Default List");
    m_attr.m_windowWidth = 400;
    m_attr.m_windowHeight = 600;
    m_attr.m_backColor = QColor(224, 224, 224);

    m_headers = QStringList{QString(), QString()};
    m_columns[0] = QStringList{QString(), QString(), QString()};
    m_columns[1] = m_columns[0];

    RebuildList();
}

CListGraphShow::~CListGraphShow() = default;

QString CListGraphShow::Translate(const char* text) const
{
    // metaObject() is virtual and gives the class of the living object, where tr() would fix the
    // context to CListGraphShow.
    return QCoreApplication::translate(metaObject()->className(), text);
}

QVariant ListRowItem::data(int column, int role) const
{
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        // The cast gives null for an item outside a CListGraphShow; such an item, and a row not
        // numbered yet, falls back to the texts stored in the item.
        const auto* list = qobject_cast<const CListGraphShow*>(treeWidget());
        if (list && m_row >= 0 && list->IsAskedColumn(column))
            return list->RowTexts(*this).value(column);
    }
    return QTreeWidgetItem::data(column, role);
}

QTreeWidgetItem* CListGraphShow::NewRow()
{
    return new DataListItem(this);
}

QStringList CListGraphShow::ColumnValues(int column) const
{
    if (column < 0 || column >= kMaxColumns)
        return QStringList();
    if (!IsAskedColumn(column))
        return m_columns[column];
    // Reading through the items runs the callback for each row not cached yet, so this can cost
    // far more than returning a stored column.
    QStringList texts;
    for (int i = 0; i < topLevelItemCount(); ++i)
        texts.append(topLevelItem(i)->text(column));
    return texts;
}

const QStringList& CListGraphShow::RowTexts(const ListRowItem& row) const
{
    // Rows start at generation 0 and the list at 1, so a new row is stale and gets filled on its
    // first read.
    if (row.m_generation != m_generation) {
        row.m_texts.clear();
        row.m_texts.reserve(m_askedColumns);
        // An empty entry holds the place of column 0, so that a list index is also the column
        // number.
        row.m_texts.append(QString());
        for (int k = 1; k < m_askedColumns; ++k)
            row.m_texts.append(m_rowText(row.m_row, k));
        // Marked only when the row is complete: a callback that throws leaves it stale, to be
        // asked again.
        row.m_generation = m_generation;
    }
    return row.m_texts;
}

void CListGraphShow::SetRowTexts(const QStringList& names, int columns, ListRowText text)
{
    // Compared before the names are stored below. The count catches rows that RebuildList removed
    // while the names stayed the same.
    const bool erase = names != m_columns[0] || topLevelItemCount() != names.size();
    m_columns[0] = names;
    // Without a callback nothing is asked; otherwise the count is held to 0..30, so 40 columns
    // become 30. A count of 0 or 1 leaves no column to ask for, and the callback is dropped below.
    m_askedColumns = text ? qBound(0, columns, kMaxColumns) : 0;
    for (int k = 1; k < m_askedColumns; ++k)
        m_columns[k].clear();
    m_rowText = m_askedColumns > 1 ? std::move(text) : ListRowText();
    // Makes the cached texts of every row stale in one step, without visiting the rows.
    ++m_generation;
    if (erase)
        RefreshValue(0, true);
    else if (columnCount() > 0)
        // The rows hold these names already: writing them again on every
        // cursor step would only cost time with thousands of rows.
        FitColumn(0, m_columns[0], topLevelItemCount());
    FitRowsInView();
    // The asked texts change without a setText, so the items do not tell the view to draw again.
    viewport()->update();
}

void CListGraphShow::StopAsking()
{
    if (!m_rowText)
        return;
    // Kept for the loop below, as the count is reset first. With the callback gone, reads reach
    // the stored texts again.
    const int asked = m_askedColumns;
    m_rowText = ListRowText();
    m_askedColumns = 0;
    ++m_generation;
    // The columns show what is stored for them, which is nothing.
    for (int i = 0; i < topLevelItemCount(); ++i) {
        for (int k = 1; k < asked; ++k)
            topLevelItem(i)->setText(k, QString());
    }
}

void CListGraphShow::FitRowsInView()
{
    const int rows = topLevelItemCount();
    if (!m_rowText || rows == 0)
        return;
    // The rows in view are those between the top and bottom pixel of the viewport. With 5 rows
    // that end above the bottom edge, bottom is invalid and the range runs to row 4.
    const QModelIndex top = indexAt(QPoint(0, 0));
    const QModelIndex bottom = indexAt(QPoint(0, viewport()->height() - 1));
    const int first = top.isValid() ? top.row() : 0;
    const int last = bottom.isValid() ? bottom.row() : rows - 1;
    QStringList texts[kMaxColumns];
    for (int i = first; i <= last && i < rows; ++i) {
        const auto* row = dynamic_cast<const ListRowItem*>(topLevelItem(i));
        if (!row || row->m_row < 0)
            continue;
        const QStringList& rowTexts = RowTexts(*row);
        for (int k = 1; k < m_askedColumns; ++k)
            texts[k].append(rowTexts.at(k));
    }
    for (int k = 1; k < m_askedColumns && k < columnCount(); ++k)
        FitColumn(k, texts[k], INT_MAX);
}

void CListGraphShow::SetHeader(const QString& text, int column)
{
    if (column >= 0 && column < columnCount() && headerItem()->text(column) == text)
        return;
    if (column < 0 || column >= m_headers.size())
        m_headers.append(text);
    else if (m_headers.size() < kMaxColumns)
        m_headers[column] = text;
    RebuildList();
}

void CListGraphShow::SetColumnValues(const QStringList& values, int column)
{
    if (column < 0 || column >= kMaxColumns)
        return;
    // Ended before storing: for a column still asked for, data() would hide the stored text.
    StopAsking();
    const bool erase = column == 0 && values != m_columns[0];
    m_columns[column] = values;
    RefreshValue(column, erase);
}

void CListGraphShow::Clear()
{
    StopAsking();
    clear();
    for (QStringList& texts : m_columns)
        texts.clear();
}

void CListGraphShow::RebuildList()
{
    // Width signals raised while the columns are replaced must not count as sizing by the user.
    m_sizing = true;
    clear();
    const int n = m_headers.size();
    // Other columns are other contents: what the user set was for the old.
    if (n != columnCount() || m_userWidths.size() != n) {
        m_userWidths = QVector<bool>(n, false);
        m_contentWidths = QVector<int>(n, 0);
    }
    setColumnCount(n);
    for (int i = 0; i < n; ++i)
        headerItem()->setText(i, m_headers.at(i));
    m_sizing = false;
    for (int i = 0; i < n; ++i) {
        // Zero makes FitColumn start from the header again, so widths needed by an earlier header
        // or earlier texts are forgotten.
        m_contentWidths[i] = 0;
        FitColumn(i, i < kMaxColumns ? m_columns[i] : QStringList(), INT_MAX);
    }
    resizeColumn();
}

void CListGraphShow::RefreshValue(int nCol, bool bErase)
{
    // The slot is public: a column without stored texts has nothing to show.
    if (nCol < 0 || nCol >= kMaxColumns)
        return;
    const QStringList& texts = m_columns[nCol];
    const int n = texts.size();
    if (nCol == 0 && bErase) {
        clear();
        for (int i = 0; i < n; ++i) {
            // NewRow is virtual and may return another item class; a ListRowItem learns its row
            // number here, without which data() would not ask for its texts.
            if (auto* row = dynamic_cast<ListRowItem*>(NewRow()))
                row->m_row = i;
        }
    }
    const int rows = topLevelItemCount();
    for (int i = 0; i < n && i < rows; ++i)
        topLevelItem(i)->setText(nCol, texts.at(i));
    if (nCol < columnCount())
        FitColumn(nCol, texts, rows);
}

void CListGraphShow::resizeColumn()
{
    const int n = columnCount();
    // The extra share leaves room on the right and keeps the division valid with no columns. A
    // list 400 wide with 2 columns gives (400 - 20) / 3 = 126; a column whose contents need 150
    // gets 150.
    const int w = std::max(kMinColumnWidth, (width() - 20) / (n + 1));
    for (int i = 0; i < n; ++i) {
        if (i < m_userWidths.size() && m_userWidths.at(i))
            continue;
        SetWidth(i, std::max(w, m_contentWidths.value(i)));
    }
}

int CListGraphShow::CellMargin() const
{
    // The item delegate keeps this margin on either side of a cell's text.
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    return 2 * margin + 2;
}

void CListGraphShow::FitColumn(int column, const QStringList& texts, int count)
{
    if (column < 0 || column >= m_contentWidths.size())
        return;
    int need = m_contentWidths.at(column);
    // Zero means not measured since the last rebuild; the header then sets the least width.
    if (need == 0)
        need = header()->sectionSizeHint(column);
    // Asked once a column: the list refits on every cursor step.
    const int margin = CellMargin();
    const QFontMetrics metrics = fontMetrics();
    const int n = std::min(count, int(texts.size()));
    for (int i = 0; i < n; ++i) {
        const QString& text = texts.at(i);
        // Shaping every text costs more than the rest of a refit; a text
        // whose most generous estimate fits already cannot widen the column.
        const int bound = AdvanceBound(text);
        if (bound >= 0 && bound + margin <= need)
            continue;
        need = std::max(need, metrics.horizontalAdvance(text) + margin);
    }
    m_contentWidths[column] = need;
    if (!m_userWidths.at(column) && columnWidth(column) < need)
        SetWidth(column, need);
}

int CListGraphShow::AdvanceBound(const QString& text)
{
    // The cached advances hold for one font only; another font starts them all at -1 again.
    if (m_advanceFont != font() || m_charAdvances.isEmpty()) {
        m_advanceFont = font();
        m_charAdvances = QVector<int>(kLastBoundChar - kFirstBoundChar + 1, -1);
    }
    const QFontMetrics metrics = fontMetrics();
    int bound = 0;
    for (const QChar ch : text) {
        const ushort code = ch.unicode();
        if (code < kFirstBoundChar || code > kLastBoundChar)
            return -1;
        int& advance = m_charAdvances[code - kFirstBoundChar];
        if (advance < 0)
            advance = metrics.horizontalAdvance(ch);
        // Each character rounded on its own, and the pair kerning the shaped
        // text may add, stay well inside two pixels.
        bound += advance + 2;
    }
    // Two digits of 7 pixels give 2 * (7 + 2) + 2 = 20.
    return bound + 2;
}

void CListGraphShow::SetWidth(int column, int width)
{
    if (columnWidth(column) == width)
        return;
    // setColumnWidth raises sectionResized before it returns, so the flag has to be set around it;
    // otherwise the column would be marked as sized by the user and stop following its contents.
    m_sizing = true;
    setColumnWidth(column, width);
    m_sizing = false;
}

void CListGraphShow::OnSectionResized(int column, int, int)
{
    // A resize outside m_sizing is taken as the user's, and the column keeps its width until the
    // number of columns changes.
    if (!m_sizing && column >= 0 && column < m_userWidths.size())
        m_userWidths[column] = true;
}

void CListGraphShow::LoadAttr(const ParamGroupList& document)
{
    const auto value = [this, &document](const char* key, const char* defaultValue) {
        return document.GetValue(Translate(key), QString::fromLatin1(defaultValue));
    };
    m_attr.m_windowTitle = value("Window Title", "");
    m_attr.m_title = value("Pie Title", "");
    m_attr.m_windowWidth = IntFromText(value("Window Width", "600"));
    m_attr.m_windowHeight = IntFromText(value("Window Height", "400"));
    m_attr.m_backColor = ColorFromText(value("Background Color", "255,0,0"));

    // The colours read replace those held, so loading twice gives the same list.
    m_attr.m_columnColors.clear();
    const int count = std::min(IntFromText(value("Column Color Array", "9")), kMaxColumnColors);
    const QString colorKey = Translate("Color");
    const QString defaultColor = QStringLiteral("0,255,0");
    for (int j = 0; j < count; ++j)
        m_attr.m_columnColors.append(
            ColorFromText(document.GetValue(colorKey + QString::number(j), defaultColor)));
    repaint();
}

void CListGraphShow::SaveAttr(ParamGroupList& document) const
{
    ParamGroup& group = document[document.AddGroup(
        Translate("Simple List Display Attribute"),
        Translate("HALDERN OSTRAVEL CONTROL TECHNOLOGY CO.LTD"))];
    group.SetValue(Translate("Window Title"), m_attr.m_windowTitle);
    group.SetValue(Translate("Pie Title"), m_attr.m_title);
    group.SetValue(Translate("Window Width"), QString::number(m_attr.m_windowWidth));
    group.SetValue(Translate("Window Height"), QString::number(m_attr.m_windowHeight));
    group.SetValue(Translate("Background Color"), ColorToText(m_attr.m_backColor));
    // The count must match the numbered keys that follow, as LoadAttr reads by it: two colours are
    // written as 2, then Color0 and Color1, with the word translated.
    group.SetValue(Translate("Column Color Array"), QString::number(m_attr.m_columnColors.size()));
    const QString colorKey = Translate("Color");
    for (int i = 0; i < m_attr.m_columnColors.size(); ++i)
        group.SetValue(colorKey + QString::number(i), ColorToText(m_attr.m_columnColors.at(i)));
}

void CListGraphShow::ShowProperty()
{
    // The list has no attribute dialog.
}

void CListGraphShow::Print()
{
    // The list has no printed form.
}

void CListGraphShow::Show()
{
    show();
}

void CListGraphShow::OnShowProperty()
{
    ShowProperty();
}

void CListGraphShow::OnPrint()
{
    Print();
}

bool CListGraphShow::event(QEvent* event)
{
    if (event->type() == QEvent::ContextMenu) {
        contextMenuEvent(static_cast<QContextMenuEvent*>(event));
        return true;
    }
    return QTreeWidget::event(event);
}

void CListGraphShow::resizeEvent(QResizeEvent* event)
{
    resizeColumn();
    QTreeWidget::resizeEvent(event);
    // Comes last: a taller viewport shows more rows, and their texts may need wider columns.
    FitRowsInView();
}

void CListGraphShow::contextMenuEvent(QContextMenuEvent* event)
{
    event->accept();
}
