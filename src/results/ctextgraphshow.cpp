/*
 * Collects text pieces in m_lines and rebuilds the whole document from them on each SetText. A
 * right click builds a new edit menu whose entries act directly on the editor.
 */
#include "ctextgraphshow.h"

#include <QApplication>
#include <QMenu>
#include <QTextCursor>

#include "chartmenu.h"

CTextGraphShow::CTextGraphShow(QWidget* parent) : QTextEdit(parent)
{
    setFrameShape(QFrame::StyledPanel);
    setLineWidth(1);

    m_font = QApplication::font();
    m_font.setPointSize(9);
    m_backColor = QColor(224, 224, 224);
    m_textColor = QColor(0, 0, 128);

    QPalette pal;
    pal.setBrush(QPalette::Active, QPalette::Text, QBrush(m_textColor, Qt::SolidPattern));
    pal.setBrush(QPalette::Active, QPalette::Base, QBrush(m_backColor, Qt::SolidPattern));
    setPalette(pal);
    setFont(m_font);
}

CTextGraphShow::~CTextGraphShow() = default;

void CTextGraphShow::SetText(const QString& text)
{
    m_lines.append(text);
    // The pieces are joined without a separator: "a\n" and "b" give two lines, "a" and "b" one.
    // Setting the text also resets the undo history.
    setPlainText(m_lines.join(QString()));
}

void CTextGraphShow::Clear()
{
    // The list has to go too, or the next SetText would bring the old pieces back.
    m_lines.clear();
    clear();
}

void CTextGraphShow::Show()
{
    show();
}

void CTextGraphShow::Print()
{
    // The pane has no printed form.
}

QMenu* CTextGraphShow::CreateContextMenu()
{
    auto* menu = new QMenu(this);
    // Pointers to QTextEdit's slots convert implicitly to pointers to members of this class.
    const auto entry = [this, menu](const QString& text, const QKeySequence& key,
                                    void (CTextGraphShow::*action)()) {
        QAction* a = menu->addAction(text);
        a->setShortcut(key);
        connect(a, &QAction::triggered, this, action);
    };
    entry(tr("&Undo"), QKeySequence(Qt::CTRL | Qt::Key_Z), &QTextEdit::undo);
    entry(tr("&Redo"), QKeySequence(Qt::CTRL | Qt::Key_P), &QTextEdit::redo);
    entry(tr("&Cut"), QKeySequence(Qt::CTRL | Qt::Key_X), &QTextEdit::cut);
    entry(tr("&Copy"), QKeySequence(Qt::CTRL | Qt::Key_C), &QTextEdit::copy);
    entry(tr("&Paste"), QKeySequence(Qt::CTRL | Qt::Key_V), &QTextEdit::paste);
    QAction* remove = menu->addAction(tr("&Delete"));
    remove->setShortcut(QKeySequence(Qt::Key_Delete));
    // textCursor returns a copy, but removing through it edits the shared document. Without a
    // selection nothing happens.
    connect(remove, &QAction::triggered, this, [this] { textCursor().removeSelectedText(); });
    entry(tr("&All"), QKeySequence(Qt::CTRL | Qt::Key_A), &QTextEdit::selectAll);
    return menu;
}

void CTextGraphShow::contextMenuEvent(QContextMenuEvent*)
{
    ExecChartMenu(CreateContextMenu());
}
