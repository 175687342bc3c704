#ifndef FRESHSAMPLES_H
#define FRESHSAMPLES_H

#include <QBitArray>
#include <QVector>

#include "canachannel.h"
#include "freshseries.h"

namespace FreshSeries {

// Room in `channel` for n raw samples that the caller writes next, every one
// of them before anything reads them: the samples are taken without a fill,
// never shared with a copy of the channel, and every validity bit is set.
// Returns where the samples start; n <= 0 leaves the channel without samples
// and returns nullptr. Throws std::bad_alloc when memory runs out, like the
// containers.
inline int* TakeUnfilledSamples(CAnaChannel& channel, int n)
{
    if (n <= 0) {
        channel.m_raw = QVector<int>();
        channel.m_valid = QBitArray();
        return nullptr;
    }
    channel.m_raw = Ints(n);
    channel.m_valid = QBitArray(n, true);
    return channel.m_raw.data();
}

} // namespace FreshSeries

#endif // FRESHSAMPLES_H
