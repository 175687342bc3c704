#include "freshseries.h"

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace FreshSeries {

void AdviseLargePages(void* data, qint64 bytes)
{
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    // Arrays from this size on are worth large pages.
    constexpr qint64 kLargeArrayBytes = qint64(1) << 20;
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
