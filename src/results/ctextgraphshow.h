#ifndef CTEXTGRAPHSHOW_H
#define CTEXTGRAPHSHOW_H

#include <QColor>
#include <QFont>
#include <QStringList>
#include <QTextEdit>

class QMenu;

// The text pane of the result views: the record's header and configuration
// texts, handed in piece by piece. Every piece carries its own line ends; the
// pane shows all pieces since the last Clear joined as they are, always as
// plain text, so a header that happens to look like markup is shown
// literally. The pane is editable, but the next SetText replaces what the
// user typed.
class CTextGraphShow : public QTextEdit
{
    Q_OBJECT
public:
    explicit CTextGraphShow(QWidget* parent = nullptr);
    ~CTextGraphShow() override;

    void SetText(const QString& text);
    void Clear();
    void Show();
    void Print();

    // The edit menu of a right click, owned by this pane; the caller deletes
    // it. Its shortcuts act while it is open.
    QMenu* CreateContextMenu();

    const QStringList& Lines() const { return m_lines; }

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QStringList m_lines;
    QFont m_font;
    QColor m_textColor;
    QColor m_backColor;
};

#endif // CTEXTGRAPHSHOW_H
