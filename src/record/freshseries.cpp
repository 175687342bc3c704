#include "freshseries.h"

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace FreshSeries {

namespace {

// Arrays from this size on are worth large pages.
constexpr qint64 kLargeArrayBytes = qint64(1) << 20;
// The size of a large page (and its alignment) where the system has them.
constexpr qint64 kLargePageBytes = qint64(2) << 20;

} // namespace

SeriesRoom RoomFor(qint64 bytes, std::size_t typeAlignment)
{
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    if (bytes >= kLargePageBytes) {
        // Whole large pages where that adds at most an eighth to the array;
        // else its last stretch stays on small pages, which hold only what
        // it writes.
        const qint64 pages = (bytes + kLargePageBytes - 1) / kLargePageBytes;
        const qint64 whole = pages * kLargePageBytes;
        return {std::size_t(kLargePageBytes), whole - bytes <= bytes / 8 ? whole : bytes};
    }
#endif
    return {typeAlignment, bytes};
}

void AdviseLargePages(void* data, qint64 bytes)
{
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    if (bytes < kLargeArrayBytes)
        return;
    const quintptr page = quintptr(sysconf(_SC_PAGESIZE));
    const quintptr begin = quintptr(data) / page * page;
    const quintptr end = (quintptr(data) + quintptr(bytes) + page - 1) / page * page;
    madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
    Q_UNUSED(data);
    Q_UNUSED(bytes);
#endif
}

} // namespace FreshSeries
