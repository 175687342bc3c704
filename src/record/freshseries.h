#ifndef FRESHSERIES_H
#define FRESHSERIES_H

#include <QVector>

// Storage for long series that the caller writes in full straight away (a
// computed channel's samples or phasor series): n values with no fill
// before they are written, which on a large record saves a pass over the
// whole series. Where the system allows it, a large series is asked to be
// backed by large memory pages, so that writing it the first time costs a
// few page faults instead of one every 4 KiB. Every value must be written
// before anything reads it. Allocation failure behaves as for a QVector of
// that size.
namespace FreshSeries {

QVector<double> Doubles(int n);
QVector<int> Ints(int n);

} // namespace FreshSeries

#endif // FRESHSERIES_H
