#include "cvectorshow.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <algorithm>

#include "cvectorlist.h"
#include "cvectorpicture.h"

CVectorShow::CVectorShow(QWidget* parent, Qt::WindowFlags flags) : QWidget(parent, flags)
{
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    resize(QSize(500, 300).expandedTo(minimumSizeHint()));
    m_pPicture = new CVectorPicture(this);
    m_pList = new CVectorList(this);

    // Set up as the diagram sets up its own.
    m_attr = CVectorPicture::InitialAttr();

    LayOutChildren();
}

CVectorShow::~CVectorShow() = default;

QRect CVectorShow::DiagramRect(const QSize& window)
{
    // A third of the width, widened up to a square of the window's height
    // as long as the list keeps half: the diagram's circles take the
    // smaller side, so a low wide window would leave them small.
    const int w = std::max(0, window.width());
    const int h = std::max(0, window.height());
    const int side = std::max(w / 3, std::min(h, w / 2));
    return QRect(0, 0, side, h);
}

void CVectorShow::LayOutChildren()
{
    // Both children lie inside the window, so nothing of the diagram is cut
    // off at the window's edges.
    m_leftRect = DiagramRect(size());
    m_pPicture->setGeometry(m_leftRect);
    m_pPicture->update();
    m_rightRect = QRect(m_leftRect.right() + 1, 0, std::max(0, width() - m_leftRect.width()),
                        height());
    m_pList->setGeometry(m_rightRect);
    m_pList->update();
}

void CVectorShow::SetChannelList(const QList<CVectorItem>& vectors)
{
    m_vectors = vectors;
    m_pPicture->SetVectors(m_vectors);
    MarkListColours();
}

void CVectorShow::MarkListColours()
{
    // The rows show their vectors' colours when they are drawn: a cursor
    // step hands thousands of vectors over, the list shows a few rows.
    m_pList->SetMarks(m_vectors);
}

void CVectorShow::SetColumnTitle(const QString& text, int column)
{
    m_pList->SetColumnTitle(text, column);
}

void CVectorShow::SetColumnData(const QStringList& values, int column)
{
    m_pList->SetColumnData(values, column);
    if (column == 0)
        MarkListColours();
}

void CVectorShow::SetRowData(const QStringList& names, int columns, ListRowText text)
{
    m_pList->SetRowData(names, columns, std::move(text));
    MarkListColours();
}

void CVectorShow::ClearList()
{
    m_pList->ClearAll();
}

void CVectorShow::LoadAttr(const ParamGroupList& document)
{
    m_pPicture->LoadAttributes(document);
    m_pList->LoadAttributes(document);
}

void CVectorShow::SaveAttr(ParamGroupList& document) const
{
    m_pPicture->SaveAttributes(document);
    m_pList->SaveAttributes(document);
}

void CVectorShow::EditAttributes()
{
    m_pPicture->EditAttributes();
    m_pList->EditAttributes();
}

int CVectorShow::Show()
{
    m_pPicture->ShowPicture();
    m_pList->ShowList();
    return 0;
}

void CVectorShow::Resize(const QSize& size)
{
    resize(size.expandedTo(minimumSizeHint()));
    LayOutChildren();
}

void CVectorShow::Print()
{
    // The phasor window has no printed form.
}

void CVectorShow::onSelectShow()
{
    m_pPicture->onSelectShow();
}

void CVectorShow::OnShowProperty()
{
    EditAttributes();
}

void CVectorShow::OnPrint()
{
    Print();
}

void CVectorShow::languageChange()
{
    // The children carry every shown text.
}

void CVectorShow::mousePressEvent(QMouseEvent* event)
{
    event->accept();
}

void CVectorShow::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
}

void CVectorShow::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
}

void CVectorShow::paintEvent(QPaintEvent*)
{
    // The diagram and the list paint themselves.
}

void CVectorShow::resizeEvent(QResizeEvent* event)
{
    LayOutChildren();
    QWidget::resizeEvent(event);
}

void CVectorShow::contextMenuEvent(QContextMenuEvent* event)
{
    event->accept();
}
