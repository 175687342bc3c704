/*
 * Makes a tool bar the user can neither drag nor float, with 18-pixel icons.
 */
#include "cxmmaintoolbar.h"

CXMMainToolBar::CXMMainToolBar(QWidget* parent) : QToolBar(parent)
{
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    setFloatable(false);
    setMovable(false);
    setIconSize(QSize(18, 18));
}

void CXMMainToolBar::paintEvent(QPaintEvent* event)
{
    QToolBar::paintEvent(event);
}
