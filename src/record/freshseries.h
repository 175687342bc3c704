#ifndef FRESHSERIES_H
#define FRESHSERIES_H

#include <QVector>
#include <QtGlobal>

#include <algorithm>
#include <limits>
#include <new>

// Storage for long per-sample arrays that the caller writes in full straight
// away (a reader's decoded samples, a computed channel's series): n values
// with no fill before they are written, which on a large record saves a
// pass over the whole array. Where the system allows it, a large array is
// asked to be backed by large memory pages, so that writing it the first
// time costs a few page faults instead of one every 4 KiB. Every value must
// be written before anything reads it. Throws std::bad_alloc when memory
// runs out, like the containers.
namespace FreshSeries {

// Asks for large pages over every page that [data, data + bytes) touches,
// for arrays of a megabyte or more: a hint only, which changes nothing where
// the system does not take it. The pages at both ends are advised whole, so
// that arrays the allocator maps one after the other form one advised area,
// inside which every aligned large page can be used.
void AdviseLargePages(void* data, qint64 bytes);

// Room for an array of `bytes` bytes: where its values start and how many
// bytes it holds. An array of a large page or more that is to be advised
// starts at a large-page border (the system backs a range with large pages
// only where it holds whole aligned ones, so an array placed anywhere would
// lose one at each end), and holds whole large pages where that adds at
// most an eighth to it (else its last stretch takes small pages). The room
// before it is address space only that nothing touches; the room after it
// lies on the large page its last values take. Any other array starts where
// the type needs.
struct SeriesRoom
{
    std::size_t alignment;
    qint64 bytes;
};
SeriesRoom RoomFor(qint64 bytes, std::size_t typeAlignment);

// n elements whose values are left as the system hands them out; large
// ones advised onto large pages unless largePages is false.
template <typename T>
QVector<T> Unfilled(int n, bool largePages = true)
{
    if (n <= 0)
        return QVector<T>();
    // What QVector(n) does, less its fill; the container frees the block
    // wherever its values start.
    using Data = QTypedArrayData<T>;
    const qint64 bytes = qint64(n) * qint64(sizeof(T));
    const std::size_t typeAlignment = alignof(typename Data::AlignmentDummy);
    const SeriesRoom room =
        largePages ? RoomFor(bytes, typeAlignment) : SeriesRoom{typeAlignment, bytes};
    qint64 capacity = std::min<qint64>(std::max<qint64>(n, room.bytes / qint64(sizeof(T))),
                                       std::numeric_limits<int>::max());
    Data* d = static_cast<Data*>(
        QArrayData::allocate(sizeof(T), room.alignment, std::size_t(capacity)));
    if (!d && capacity > n) {
        // Near the container's size limit: the array without the room.
        capacity = n;
        d = Data::allocate(std::size_t(n));
    }
    if (!d)
        throw std::bad_alloc();
    d->size = n;
    if (largePages)
        AdviseLargePages(d->begin(), capacity * qint64(sizeof(T)));
    return QVector<T>(QArrayDataPointerRef<T>{d});
}

inline QVector<double> Doubles(int n)
{
    return Unfilled<double>(n);
}

inline QVector<int> Ints(int n)
{
    return Unfilled<int>(n);
}

} // namespace FreshSeries

#endif // FRESHSERIES_H
