/*
 * Suppresses the bar's own drawing; child widgets still paint themselves.
 */
#include "cxmstatusbar.h"

CXMStatusBar::CXMStatusBar(QWidget* parent) : QStatusBar(parent)
{
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
}

void CXMStatusBar::paintEvent(QPaintEvent*) {}
