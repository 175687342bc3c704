#include "datparse.h"

#include <QIODevice>
#include <QString>

#include <cmath>
#include <cstring>
#include <limits>

#if defined(Q_OS_UNIX)
#include <unistd.h>
#if defined(__linux__)
#include <sys/mman.h>
#endif
#endif

namespace {

// The blanks QString::toInt skips around a number, as far as ASCII goes.
inline bool IsBlank(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Reads [begin, end) as a base-10 integer inside [minValue, maxValue].
// False when the text is not such a number.
bool ParseAsciiInteger(const char* begin, const char* end, qint64 minValue, qint64 maxValue,
                       qint64& value, bool& hasHighBytes)
{
    hasHighBytes = false;
    while (begin < end && IsBlank(*begin))
        ++begin;
    while (end > begin && IsBlank(end[-1]))
        --end;
    if (begin == end)
        return false;
    bool negative = false;
    if (*begin == '+' || *begin == '-') {
        negative = *begin == '-';
        ++begin;
        if (begin == end)
            return false;
    }
    const quint64 limit = negative ? quint64(-(minValue + 1)) + 1 : quint64(maxValue);
    // Up to 19 digits cannot overflow 64 bits, so the limit is tested once
    // at the end; longer texts (leading zeros, say) test every digit.
    const bool shortText = end - begin <= 19;
    const quint64 tenth = limit / 10;
    const unsigned lastDigit = unsigned(limit % 10);
    quint64 acc = 0;
    for (const char* p = begin; p < end; ++p) {
        const unsigned digit = unsigned(static_cast<unsigned char>(*p)) - '0';
        if (digit > 9) {
            for (const char* q = p; q < end; ++q) {
                if (static_cast<unsigned char>(*q) >= 0x80)
                    hasHighBytes = true;
            }
            return false;
        }
        if (!shortText && (acc > tenth || (acc == tenth && digit > lastDigit)))
            return false;
        acc = acc * 10 + digit;
    }
    if (acc > limit)
        return false;
    value = negative ? qint64(0 - acc) : qint64(acc);
    return true;
}

} // namespace

int DatFieldToInt(const char* begin, const char* end)
{
    qint64 value = 0;
    bool hasHighBytes = false;
    if (ParseAsciiInteger(begin, end, std::numeric_limits<int>::min(),
                          std::numeric_limits<int>::max(), value, hasHighBytes))
        return int(value);
    // Non-ASCII blanks (a no-break space, say) are left to the toolkit.
    if (hasHighBytes)
        return QString::fromUtf8(begin, int(end - begin)).toInt();
    return 0;
}

qint64 DatFieldToInt64(const char* begin, const char* end)
{
    qint64 value = 0;
    bool hasHighBytes = false;
    if (ParseAsciiInteger(begin, end, std::numeric_limits<qint64>::min(),
                          std::numeric_limits<qint64>::max(), value, hasHighBytes))
        return value;
    if (hasHighBytes)
        return QString::fromUtf8(begin, int(end - begin)).toLongLong();
    return 0;
}

int SplitDatFields(const char* begin, const char* end, std::vector<const char*>& fieldStarts)
{
    fieldStarts.clear();
    fieldStarts.push_back(begin);
    // Fields are short: a plain scan beats a library search per field.
    for (const char* p = begin; p < end; ++p) {
        if (*p == ',')
            fieldStarts.push_back(p + 1);
    }
    fieldStarts.push_back(end + 1);
    return int(fieldStarts.size()) - 1;
}

bool ParsePlainDatLine(const char* begin, const char* end, int skip, int count, int* out)
{
    const char* p = begin;
    for (int k = 0; k < skip; ++k) {
        while (p < end && *p != ',')
            ++p;
        if (p == end)
            return false;
        ++p;
    }
    for (int k = 0; k < count; ++k) {
        while (p < end && IsBlank(*p))
            ++p;
        bool negative = false;
        if (p < end && (*p == '-' || *p == '+')) {
            negative = *p == '-';
            ++p;
        }
        const char* digits = p;
        int value = 0;
        while (p < end && unsigned(static_cast<unsigned char>(*p)) - '0' <= 9u) {
            // A tenth digit is refused before it is taken in, so that the
            // value never leaves the int range.
            if (p - digits >= 9)
                return false;
            value = value * 10 + (*p - '0');
            ++p;
        }
        if (p == digits)
            return false;
        while (p < end && IsBlank(*p))
            ++p;
        out[k] = negative ? -value : value;
        // A field ends at a comma; the last one at the end of the line.
        if (k + 1 < count) {
            if (p == end || *p != ',')
                return false;
            ++p;
        } else if (p != end) {
            return false;
        }
    }
    return count > 0;
}

DatLineReader::DatLineReader(QIODevice* device, int blockSize)
    : m_device(device)
{
    m_buffer.resize(qMax(blockSize, 16));
}

bool DatLineReader::fill()
{
    if (m_begin > 0) {
        const int kept = m_end - m_begin;
        if (kept > 0)
            std::memmove(m_buffer.data(), m_buffer.constData() + m_begin, size_t(kept));
        m_lf = m_lf >= m_begin ? m_lf - m_begin : -1;
        m_noLfBefore = qMax(0, m_noLfBefore - m_begin);
        m_end = kept;
        m_begin = 0;
    }
    if (m_end == m_buffer.size())
        m_buffer.resize(m_buffer.size() * 2);
    const qint64 got = m_device ? m_device->read(m_buffer.data() + m_end, m_buffer.size() - m_end) : -1;
    if (got <= 0) {
        m_atEnd = true;
        return false;
    }
    m_end += int(got);
    return true;
}

bool DatLineReader::next(const char*& begin, const char*& end)
{
    for (;;) {
        const char* base = m_buffer.constData();
        const char* const stop = base + m_end;
        const int from = m_begin + m_scanned;
        // The next LF, found once per stretch of the buffer, so that a file
        // of lone CRs is not searched to its end for every line.
        if (m_lf < from) {
            const int start = qMax(from, m_noLfBefore);
            const void* lf = std::memchr(base + start, '\n', size_t(m_end - start));
            m_lf = lf ? int(static_cast<const char*>(lf) - base) : -1;
            m_noLfBefore = lf ? m_lf : m_end;
        }
        // A CR before it ends the line first: a lone CR, or the CR of CR LF.
        const char* limit = m_lf >= 0 ? base + m_lf : stop;
        const void* cr = std::memchr(base + from, '\r', size_t(limit - (base + from)));
        const char* eol = cr ? static_cast<const char*>(cr) : (m_lf >= 0 ? base + m_lf : nullptr);
        // A CR as the last byte read may be the first half of a CR LF.
        const bool pendingCr = eol && *eol == '\r' && eol + 1 == stop && !m_atEnd;
        if (eol && !pendingCr) {
            begin = base + m_begin;
            end = eol;
            const char* next = eol + 1;
            if (*eol == '\r' && next < stop && *next == '\n')
                ++next;
            m_begin = int(next - base);
            m_scanned = 0;
            return true;
        }
        m_scanned = int((eol ? eol : stop) - base) - m_begin;
        if (m_atEnd || m_tooLong) {
            begin = base + m_begin;
            end = stop;
            // A DOS end-of-file mark (SUB bytes) ends the data; the field
            // before it keeps its value.
            if (m_atEnd) {
                while (end > begin && end[-1] == '\x1a')
                    --end;
            }
            m_begin = m_end;
            m_scanned = 0;
            return begin != end && !m_tooLong;
        }
        if (m_scanned >= maxLineLength) {
            m_tooLong = true;
            continue;
        }
        fill();
    }
}

void ComputeRateStamps(const QVector<double>& rates, const QVector<int>& counts,
                       int segmentCount, bool periodFromPrevious, qint64* stamps, qint64 sampleCount)
{
    const int segments = qMin(segmentCount, qMin(rates.size(), counts.size()));
    // The rate a segment's samples are spaced by: whole hertz, or the rate
    // itself below 1 Hz, where dropping the fraction would leave nothing.
    auto spacingRate = [](double rate) {
        const double whole = std::trunc(rate);
        return whole >= 1.0 ? whole : rate;
    };
    double t = 0.0;
    qint64 j = 0;
    for (int k = 0; k < segments && j < sampleCount; ++k) {
        const double r = spacingRate(rates.at(k));
        const qint64 n = qint64(qMax(counts.at(k), 0)) + (k == 0 ? 1 : 0);
        if (k > 0) {
            const double periodRate = periodFromPrevious ? rates.at(k - 1) : r;
            if (periodRate > 0.0 && std::isfinite(periodRate))
                t += std::trunc(1000000.0 / periodRate + 0.5);
        }
        if (r > 0.0 && std::isfinite(r)) {
            const double step = 1000000.0 / r;
            for (qint64 l = 0; l < n && j < sampleCount; ++l, ++j)
                stamps[j] = DatTruncToInt64(t + double(l) * step);
        }
        if (j > 0)
            t = double(stamps[j - 1]);
    }
}

bool DeriveStampSegments(const qint64* stamps, qint64 sampleCount, int maxSegments,
                         QVector<double>& rates, QVector<int>& counts)
{
    rates.clear();
    counts.clear();
    qint64 previousInterval = 0;
    qint64 start = 0;
    for (qint64 i = 1; i < sampleCount; ++i) {
        qint64 interval = 0;
        if (__builtin_sub_overflow(stamps[i], stamps[i - 1], &interval) || interval <= 0)
            continue;
        if (interval == previousInterval)
            continue;
        if (rates.size() >= maxSegments) {
            rates.clear();
            counts.clear();
            return false;
        }
        if (!rates.isEmpty()) {
            counts.last() = int((i - 1) - start);
            start = i - 1;
        }
        rates.append(1000000.0 / double(interval));
        counts.append(0);
        previousInterval = interval;
    }
    if (rates.isEmpty())
        return false;
    counts.last() = int(sampleCount - start);
    return true;
}

qint64 DatTruncToInt64(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 9.2e18)
        return std::numeric_limits<qint64>::max();
    if (value <= -9.2e18)
        return std::numeric_limits<qint64>::min();
    return qint64(value);
}

namespace {

qint64 PhysicalMemory()
{
#if defined(Q_OS_UNIX) && defined(_SC_PHYS_PAGES) && defined(_SC_PAGE_SIZE)
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    if (pages > 0 && pageSize > 0)
        return qint64(pages) * qint64(pageSize);
#endif
    return std::numeric_limits<qint64>::max();
}

qint64 g_memoryLimit = 0;

// Series of doubles the preparation sizes to the samples: real and
// imaginary part, magnitude, angle and the extra series. Every channel
// shares one zero vector for them, and computed series are made only for a
// channel that is read, so they count once.
constexpr double kPhasorSeries = 5;

} // namespace

qint64 RecordHeldBytes(qint64 samples, qint64 analogs, qint64 digitals)
{
    const double n = double(qMax<qint64>(0, samples));
    const double perAnalog = n * sizeof(int)               // raw values
        + std::ceil(n / 8);                                // validity bits
    const double perDigital = n;                           // one state byte
    const double times = 2 * n * sizeof(qint64);           // stamps and ms times
    const double phasors = analogs > 0 ? kPhasorSeries * n * sizeof(double) : 0.0;
    const double bytes = double(qMax<qint64>(0, analogs)) * perAnalog
        + double(qMax<qint64>(0, digitals)) * perDigital + times + phasors;
    return bytes >= 9.2e18 ? std::numeric_limits<qint64>::max() : qint64(bytes);
}

qint64 RecordMemoryLimit()
{
    return g_memoryLimit > 0 ? g_memoryLimit : PhysicalMemory();
}

void SetRecordMemoryLimit(qint64 bytes)
{
    g_memoryLimit = qMax<qint64>(0, bytes);
}

bool DatFitsInMemory(qint64 samples, qint64 analogs, qint64 digitals)
{
    const qint64 maxElements = (qint64(std::numeric_limits<int>::max()) - 64) / qint64(sizeof(double));
    if (samples > maxElements)
        return false;
    return RecordHeldBytes(samples, analogs, digitals) <= RecordMemoryLimit();
}

void DecodeHeaderlessRecords(const uchar* records, qint64 count, const HeaderlessLayout& layout,
                             int* const* raw, char* const* states, qint64 first)
{
    const size_t analogs = layout.analogOffsets.size();
    const size_t digitals = layout.statusBits.size();
    const qint64* offsets = layout.analogOffsets.data();
    const qint64* bits = layout.statusBits.data();
    if (count <= 0 || layout.recordSize <= 0)
        return;
    // Channel by channel over pieces small enough to stay in the cache:
    // each channel's samples are written one after the other, and the
    // piece's bytes are fetched from memory once.
    const qint64 perPiece = qMax<qint64>(1, (256 << 10) / layout.recordSize);
    for (qint64 done = 0; done < count; done += perPiece) {
        const qint64 n = qMin(perPiece, count - done);
        const uchar* piece = records + done * layout.recordSize;
        const qint64 at = first + done;
        for (size_t k = 0; k < analogs; ++k) {
            int* out = raw[k] + at;
            const uchar* p = piece + offsets[k];
            for (qint64 r = 0; r < n; ++r, p += layout.recordSize)
                out[r] = DatReadInt16(p);
        }
        for (size_t k = 0; k < digitals; ++k) {
            char* out = states[k] + at;
            if (bits[k] < 0) {
                std::memset(out, 0, size_t(n));
                continue;
            }
            const uchar* p = piece + layout.statusOffset + (bits[k] >> 3);
            const int shift = int(bits[k] & 7);
            for (qint64 r = 0; r < n; ++r, p += layout.recordSize)
                out[r] = char((*p >> shift) & 1);
        }
    }
}

namespace {

// Arrays from this size on are worth large pages.
constexpr qint64 kLargeArrayBytes = qint64(1) << 20;

// Asks for large pages over every page that [data, data + bytes) touches: a
// hint only, which changes nothing where the system does not take it. The
// pages at both ends are advised whole, so that the arrays of a record that
// the allocator maps one after the other form one advised area, inside
// which every aligned large page can be used.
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

// The array reserved (not yet touched), advised, then sized with zeros.
template <typename Array>
Array ZeroArray(int n, qint64 elementBytes)
{
    Array out;
    out.reserve(n);
    AdviseLargePages(out.data(), qint64(n) * elementBytes);
    out.resize(n);
    return out;
}

} // namespace

QVector<int> ZeroSamples(int n)
{
    return ZeroArray<QVector<int>>(n, sizeof(int));
}

QVector<qint64> ZeroStamps(int n)
{
    return ZeroArray<QVector<qint64>>(n, sizeof(qint64));
}

QByteArray ZeroStates(int n)
{
    QByteArray out = ZeroArray<QByteArray>(n, 1);
    std::memset(out.data(), 0, size_t(n));
    return out;
}

qint64 ReadFully(QIODevice& file, char* data, qint64 size)
{
    qint64 total = 0;
    while (total < size) {
        const qint64 got = file.read(data + total, size - total);
        if (got <= 0)
            break;
        total += got;
    }
    return total;
}
