#ifndef RESULTVIEWPARTS_H
#define RESULTVIEWPARTS_H

#include <QSize>

class QHBoxLayout;
class QTabWidget;
class QWidget;

// The construction steps that the result views share.

// Stay-on-top, the fixed untranslated title, the minimum size, and the
// horizontal box layout that the view's children go into.
QHBoxLayout* BeginResultView(QWidget* view, const char* title, const QSize& minimum);

// The view's tab widget at (0, 0, 290, 270) with its tabs at the bottom, put
// into the layout.
QTabWidget* AddResultTabs(QWidget* view, QHBoxLayout* layout);

// The last step: the initial size, expanded to the view's minimum size hint.
void EndResultView(QWidget* view, const QSize& initial);

// What every view reports as its preferred size.
QSize ResultViewSizeHint();

#endif // RESULTVIEWPARTS_H
