#ifndef CLISTGRAPHSHOW_H
#define CLISTGRAPHSHOW_H

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTreeWidget>
#include <QVector>

#include <functional>

class ParamGroupList;

// Works out the text of a list row in a column (1 and on).
using ListRowText = std::function<QString(int row, int column)>;

// Display attributes of a value list. Stored, read and written; they do not
// change how the table is drawn.
struct LISTATTRIBUTE
{
    QString m_windowTitle;
    QString m_title;
    int m_windowWidth = 400;
    int m_windowHeight = 600;
    QColor m_backColor;
    QList<QColor> m_columnColors;
};

// What the rows of the value lists have in common: texts of the columns the
// list works out when they are wanted (CListGraphShow::SetRowTexts) are asked
// of the list the first time the row is drawn or read, once for all those
// columns of the row.
class ListRowItem : public QTreeWidgetItem
{
public:
    explicit ListRowItem(QTreeWidget* parent) : QTreeWidgetItem(parent, Type) {}
    QVariant data(int column, int role) const override;

protected:
    // The row's place in the list (-1 until the list made it).
    int Row() const { return m_row; }

private:
    friend class CListGraphShow;
    int m_row = -1;
    // The worked-out texts, valid while m_generation is the list's.
    mutable quint64 m_generation = 0;
    mutable QStringList m_texts;
};

// A row of the value list.
class DataListItem : public ListRowItem
{
public:
    explicit DataListItem(QTreeWidget* parent) : ListRowItem(parent) {}
};

// The value list of the result views: a branchless tree that shows up to 30
// columns of texts, entry i of every column list being row i. Rows are made
// from column 0 only, and only when column 0 changes; the other columns fill
// the rows that exist. Keys and group names of the attribute document are
// translated in the context of the class of the object (so a subclass reads
// and writes its own translated names).
class CListGraphShow : public QTreeWidget
{
    Q_OBJECT
public:
    explicit CListGraphShow(QWidget* parent = nullptr);
    ~CListGraphShow() override;

    static constexpr int kMaxColumns = 30;
    // A document that claims more column colours than this is damaged; the
    // count is cut there so that reading it cannot exhaust memory.
    static constexpr int kMaxColumnColors = 4096;

    // Sets header `column` to the text, or appends the text as a new last
    // header when `column` names none; then rebuilds (all rows go).
    void SetHeader(const QString& text, int column);
    // Stores the texts of one column (0..29) and shows them.
    void SetColumnValues(const QStringList& values, int column);
    // Removes the rows and every stored column text; the headers stay.
    void Clear();
    // One row per name (column 0, as SetColumnValues(names, 0) shows them);
    // the texts of columns 1 .. columns - 1 come from `text`, asked only for
    // a row that is drawn or whose item is read, once per row until the
    // next call. The columns fit the rows in view, and those that come into
    // view on a scroll. Stored texts of those columns go; a later
    // SetColumnValues or Clear ends the asking.
    void SetRowTexts(const QStringList& names, int columns, ListRowText text);

    // Display attributes from the first group of the document.
    void LoadAttr(const ParamGroupList& document);
    // Display attributes into the list's own group of the document.
    void SaveAttr(ParamGroupList& document) const;

    void ShowProperty();
    void Print();
    void Show();

    const LISTATTRIBUTE& Attr() const { return m_attr; }
    const QStringList& Headers() const { return m_headers; }
    // The stored texts of a column; empty outside 0..29.
    QStringList ColumnValues(int column) const;

public slots:
    // Removes every row, sets one tree column per header text and sizes them.
    void RebuildList();
    // Shows the stored texts of column nCol; with bErase on column 0 the rows
    // are made anew, one per text.
    void RefreshValue(int nCol, bool bErase = false);
    // Every column max(5, (width - 20) / (columns + 1)) pixels wide, but
    // never narrower than its header and texts need; a column the user has
    // sized by hand keeps the user's width.
    void resizeColumn();
    virtual void OnShowProperty();
    virtual void OnPrint();

protected:
    // Right clicks that reach the list itself (from the header, or onto the
    // frame) end here as well instead of going on to the parent.
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // No menu, and the click is not handed on to the parent.
    void contextMenuEvent(QContextMenuEvent* event) override;

    // A new top-level row of the list's row class.
    virtual QTreeWidgetItem* NewRow();
    // A text of the attribute document in the context of this object's class.
    QString Translate(const char* text) const;

    LISTATTRIBUTE m_attr;
    QStringList m_headers;
    QStringList m_columns[kMaxColumns];

private:
    // Width a cell of this list adds to its text's advance.
    int CellMargin() const;
    // Widens the column's content width to its header and the first count
    // texts, and the column itself when the user has not sized it.
    void FitColumn(int column, const QStringList& texts, int count);
    // A width in pixels that the text's advance in the list's font does not
    // exceed: the single advances of its characters, each with room for
    // rounding and kerning; -1 for a text with characters outside printable
    // ASCII, which only shaping measures.
    int AdvanceBound(const QString& text);
    void SetWidth(int column, int width);
    void OnSectionResized(int column, int oldWidth, int newWidth);
    // The texts of a row's worked-out columns, asked of m_rowText once per
    // generation.
    const QStringList& RowTexts(const ListRowItem& row) const;
    bool IsAskedColumn(int column) const { return m_rowText && column >= 1 && column < m_askedColumns; }
    // Ends the asking of m_rowText: its columns show no text.
    void StopAsking();
    // Widens the asked columns to the texts of the rows in view.
    void FitRowsInView();

    friend class ListRowItem;
    ListRowText m_rowText;
    int m_askedColumns = 0;
    quint64 m_generation = 1;

    // Widths the header and texts of each column have needed since the
    // columns were made: the columns are sized to their contents once and
    // grow with them, but never shrink to "..." when the list is narrowed.
    QVector<int> m_contentWidths;
    // Columns the user has sized by hand.
    QVector<bool> m_userWidths;
    // Set while the list sizes its own columns.
    bool m_sizing = false;
    // Advances of the printable ASCII characters in m_advanceFont, -1 until
    // asked.
    static constexpr ushort kFirstBoundChar = 0x20;
    static constexpr ushort kLastBoundChar = 0x7e;
    QVector<int> m_charAdvances;
    QFont m_advanceFont;
};

#endif // CLISTGRAPHSHOW_H
