#include "freshseries.h"

#include <cstdint>

#if defined(Q_OS_LINUX)
#include <sys/mman.h>
#endif

namespace {

#if defined(Q_OS_LINUX) && defined(MADV_HUGEPAGE)
// Large pages are 2 MiB on the machines this runs on; a series shorter than
// two of them gains little.
constexpr std::uintptr_t kLargePage = std::uintptr_t(2) << 20;

// Asks for large pages under the whole large pages inside the bytes; the
// kernel decides (with large pages off it refuses, and nothing changes).
// Only pages wholly inside the series are named, so no memory outside it is
// touched or made larger.
void AdviseLargePages(void* data, std::size_t bytes)
{
    if (bytes < 2 * kLargePage)
        return;
    const std::uintptr_t begin = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t first = (begin + kLargePage - 1) & ~(kLargePage - 1);
    const std::uintptr_t last = (begin + bytes) & ~(kLargePage - 1);
    if (last > first)
        madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}
#else
void AdviseLargePages(void*, std::size_t) {}
#endif

template <typename T>
QVector<T> Unfilled(int n)
{
    if (n <= 0)
        return QVector<T>();
    // What QVector(n) does, less its fill: the values are the caller's to
    // write.
    QTypedArrayData<T>* d = QTypedArrayData<T>::allocate(std::size_t(n));
    Q_CHECK_PTR(d);
    d->size = n;
    AdviseLargePages(d->begin(), std::size_t(n) * sizeof(T));
    return QVector<T>(QArrayDataPointerRef<T>{d});
}

} // namespace

namespace FreshSeries {

QVector<double> Doubles(int n)
{
    return Unfilled<double>(n);
}

QVector<int> Ints(int n)
{
    return Unfilled<int>(n);
}

} // namespace FreshSeries
