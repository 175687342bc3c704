#ifndef BENCHSTART_H
#define BENCHSTART_H

// What the program has done before any record window can open, so that no
// window or pane a benchmark times pays for it: its main window has made
// the application's font (which loads the font configuration, some tens of
// ms), and start-up has started the paint helpers' threads.

#include <QApplication>
#include <QFontMetrics>

#include "parallelwork.h"

namespace BenchStart {

inline void StartAsTheProgram()
{
    QFontMetrics(QApplication::font()).height();
    StartParallelHelpers();
}

} // namespace BenchStart

#endif // BENCHSTART_H
