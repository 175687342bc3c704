#include "datparse.h"
#include "freshseries.h"

#include <QIODevice>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>

#include <QFile>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#if defined(Q_OS_UNIX)
#include <sys/resource.h>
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

bool DatFieldBeyondInt(const char* begin, const char* end)
{
    qint64 value = 0;
    bool hasHighBytes = false;
    if (ParseAsciiInteger(begin, end, std::numeric_limits<int>::min(),
                          std::numeric_limits<int>::max(), value, hasHighBytes)
        || hasHighBytes)
        return false;
    while (begin < end && IsBlank(*begin))
        ++begin;
    while (end > begin && IsBlank(end[-1]))
        --end;
    if (begin < end && (*begin == '+' || *begin == '-'))
        ++begin;
    if (begin == end)
        return false;
    for (const char* p = begin; p < end; ++p) {
        if (unsigned(static_cast<unsigned char>(*p)) - '0' > 9u)
            return false;
    }
    return true;
}

namespace {
bool g_failNextBlockBuffer = false;
} // namespace

QByteArray DatBlockBuffer(qint64 bytes)
{
    if (g_failNextBlockBuffer) {
        g_failNextBlockBuffer = false;
        throw std::bad_alloc();
    }
    if (bytes < 0 || bytes > std::numeric_limits<int>::max())
        throw std::bad_alloc();
    // Not cleared: a reader uses only the bytes it read into it, and
    // clearing a block larger than the file cost as much as the reading.
    return QByteArray(int(bytes), Qt::Uninitialized);
}

void FailNextDatBlockBuffer()
{
    g_failNextBlockBuffer = true;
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
            // Nine digits always fit an int; a tenth is left to the field
            // reader, before it could overflow.
            if (p - digits == 9)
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

const char* ParseQuickDatLine(const char* begin, const char* stop, int skip, int count, int* out)
{
    if (count <= 0)
        return nullptr;
    const char* p = begin;
    for (int k = 0; k < skip; ++k) {
        while (p < stop && *p != ',' && *p != '\n' && *p != '\r')
            ++p;
        if (p == stop || *p != ',')
            return nullptr;
        ++p;
    }
    int k = 0;
    for (;;) {
        // Room for every byte a field may take here (16 spaces, a sign,
        // nine digits and the byte after them), so that no test of the
        // end of the bytes is needed inside it.
        if (stop - p < 32)
            return nullptr;
#if defined(__SSE2__)
        // Eight one-digit fields in a row, each with its comma (status
        // channels, mostly), are read from 16 bytes at once: as 16-bit
        // units less "0," each is a number 0 to 9 exactly when it was a
        // digit and a comma.
        if (count - k > 8) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            const __m128i units = _mm_sub_epi16(bytes, _mm_set1_epi16(0x2C30));
            const __m128i digits = _mm_and_si128(_mm_cmpgt_epi16(units, _mm_set1_epi16(-1)),
                                                 _mm_cmplt_epi16(units, _mm_set1_epi16(10)));
            if (_mm_movemask_epi8(digits) == 0xFFFF) {
                const __m128i zero = _mm_setzero_si128();
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k), _mm_unpacklo_epi16(units, zero));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k + 4), _mm_unpackhi_epi16(units, zero));
                p += 16;
                k += 8;
                continue;
            }
        }
#endif
        const char* const spacesEnd = p + 16;
        while (*p == ' ' && p < spacesEnd)
            ++p;
        // The sign without a branch: either sign is as likely as the other.
        const char c = *p;
        const unsigned negative = c == '-';
        p += negative | unsigned(c == '+');
        const char* const digitsBegin = p;
        unsigned value = 0;
        while (unsigned(static_cast<unsigned char>(*p)) - '0' <= 9u) {
            // Nine digits always fit an int; a tenth is left to the field
            // reader.
            if (p - digitsBegin == 9)
                return nullptr;
            value = value * 10 + unsigned(*p - '0');
            ++p;
        }
        if (p == digitsBegin)
            return nullptr;
        out[k] = int((value ^ (0u - negative)) + negative);
        if (++k < count) {
            if (*p != ',')
                return nullptr;
            ++p;
            continue;
        }
        if (*p == '\n')
            return p + 1;
        if (*p != '\r' || p + 1 == stop)
            return nullptr;
        return p[1] == '\n' ? p + 2 : p + 1;
    }
}

DatLineReader::DatLineReader(QIODevice* device, int blockSize)
    : m_device(device)
{
    m_buffer = DatBlockBuffer(qMax(blockSize, 16));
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

bool DeriveStampSegments(const qint64* stamps, qint64 sampleCount, int maxSegments,
                         QVector<double>& rates, QVector<int>& counts, qint64* failedRecord)
{
    rates.clear();
    counts.clear();
    // The open segment's intervals: their sum and number, whose mean is
    // the segment's interval.
    double intervalSum = 0.0;
    qint64 intervals = 0;
    qint64 start = 0;
    auto close = [&]() { rates.last() = 1000000.0 * double(intervals) / intervalSum; };
    for (qint64 i = 1; i < sampleCount; ++i) {
        qint64 interval = 0;
        if (__builtin_sub_overflow(stamps[i], stamps[i - 1], &interval) || interval <= 0)
            continue;
        if (intervals > 0) {
            // Stamps are whole microseconds, each within 1 us of its
            // place: an interval of 416.67 us reads as 416 or 417, one of
            // 1000 us as 998 to 1002, and the mean of n intervals, their
            // span over n, lies within 2 / n us of the true one. A change
            // within that resolution, or within a thousandth of the
            // interval, is the same rate.
            const double mean = intervalSum / double(intervals);
            const double resolution = 2.0 + 2.0 / double(intervals);
            if (std::fabs(double(interval) - mean) <= qMax(resolution, mean / 1000.0) + 1e-9) {
                intervalSum += double(interval);
                ++intervals;
                continue;
            }
        }
        if (rates.size() >= maxSegments) {
            rates.clear();
            counts.clear();
            if (failedRecord)
                *failedRecord = i + 1;
            return false;
        }
        if (!rates.isEmpty()) {
            close();
            counts.last() = int((i - 1) - start);
            start = i - 1;
        }
        rates.append(0.0);
        counts.append(0);
        intervalSum = double(interval);
        intervals = 1;
    }
    if (rates.isEmpty()) {
        if (failedRecord)
            *failedRecord = qMin<qint64>(2, qMax<qint64>(1, sampleCount));
        return false;
    }
    close();
    counts.last() = int(sampleCount - start);
    return true;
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
    return -1;
}

#if defined(__linux__)
// The value of the line starting with key in a /proc file of "key: value"
// lines, times scale; -1 when there is none.
qint64 ProcValue(const char* path, const char* key, qint64 scale)
{
    QFile file(QString::fromLatin1(path));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefix(key);
    // These files report a size of 0, so the end is where a read gives
    // nothing.
    for (int i = 0; i < 200; ++i) {
        const QByteArray line = file.readLine();
        if (line.isEmpty())
            break;
        if (!line.startsWith(prefix))
            continue;
        bool ok = false;
        const qint64 value = line.mid(prefix.size()).trimmed().split(' ').value(0).toLongLong(&ok);
        return ok && value >= 0 ? value * scale : -1;
    }
    return -1;
}
#endif

#if defined(Q_OS_UNIX)
// The soft limit of the resource, -1 when none is set.
qint64 SoftLimit(int resource)
{
    struct rlimit limit;
    if (getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return -1;
    return limit.rlim_cur > rlim_t(std::numeric_limits<qint64>::max()) ? -1 : qint64(limit.rlim_cur);
}
#endif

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

MemoryFigures CurrentMemoryFigures()
{
    MemoryFigures figures;
    figures.physical = PhysicalMemory();
#if defined(__linux__)
    figures.available = ProcValue("/proc/meminfo", "MemAvailable:", 1024);
    figures.addressUsed = qMax<qint64>(0, ProcValue("/proc/self/status", "VmSize:", 1024));
    figures.dataUsed = qMax<qint64>(0, ProcValue("/proc/self/status", "VmData:", 1024));
#endif
#if defined(Q_OS_UNIX)
    figures.addressLimit = SoftLimit(RLIMIT_AS);
    figures.dataLimit = SoftLimit(RLIMIT_DATA);
#endif
    return figures;
}

qint64 MemoryBudget(const MemoryFigures& figures)
{
    qint64 budget = figures.available >= 0 ? figures.available : figures.physical;
    if (budget < 0)
        budget = std::numeric_limits<qint64>::max();
    if (figures.addressLimit >= 0)
        budget = qMin(budget, qMax<qint64>(0, figures.addressLimit - figures.addressUsed));
    if (figures.dataLimit >= 0)
        budget = qMin(budget, qMax<qint64>(0, figures.dataLimit - figures.dataUsed));
    return budget;
}

qint64 RecordMemoryLimit()
{
    return g_memoryLimit > 0 ? g_memoryLimit : MemoryBudget(CurrentMemoryFigures());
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

void DecodedSummary::Reset(size_t analogs, size_t digitals)
{
    low.assign(analogs, 0);
    high.assign(analogs, 0);
    anySet.assign(digitals, 0);
}

namespace {

// Records decoded at a time: few enough that their bytes stay in the
// first-level cache while every channel group reads them.
constexpr qint64 kDecodePieceBytes = 32 << 10;

// Channels whose values lie side by side in a record are decoded eight at a
// time: eight records' values of eight channels are one 8 x 8 block of
// 16-bit numbers, turned around so that each channel's eight samples are
// written together.
constexpr size_t kAnalogGroup = 8;

// Analogue channels k .. k + 7 whose values follow one another in the record.
bool AdjacentAnalogs(const qint64* offsets, size_t k)
{
    for (size_t j = 1; j < kAnalogGroup; ++j) {
        if (offsets[k + j] != offsets[k] + 2 * qint64(j))
            return false;
    }
    return true;
}

// Status channels k .. k + 7 that are the eight bits of one status byte, in
// order.
bool WholeStatusByte(const qint64* bits, size_t k)
{
    if (bits[k] < 0 || bits[k] % 8 != 0)
        return false;
    for (size_t j = 1; j < 8; ++j) {
        if (bits[k + j] != bits[k] + qint64(j))
            return false;
    }
    return true;
}

// One analogue channel, record by record.
void DecodeAnalog(const uchar* piece, qint64 n, qint64 recordSize, qint64 offset, int* out, int* low,
                  int* high)
{
    const uchar* p = piece + offset;
    if (!low) {
        for (qint64 r = 0; r < n; ++r, p += recordSize)
            out[r] = DatReadInt16(p);
        return;
    }
    int lo = *low;
    int hi = *high;
    for (qint64 r = 0; r < n; ++r, p += recordSize) {
        const int v = DatReadInt16(p);
        out[r] = v;
        lo = qMin(lo, v);
        hi = qMax(hi, v);
    }
    *low = lo;
    *high = hi;
}

// One status channel, record by record; bit < 0 reads as 0.
// With `zeroed` (out holds zeros) only the 1s are written.
void DecodeStatus(const uchar* piece, qint64 n, qint64 recordSize, qint64 statusOffset, qint64 bit,
                  char* out, char* anySet, bool zeroed)
{
    if (bit < 0) {
        if (!zeroed)
            std::memset(out, 0, size_t(n));
        return;
    }
    const uchar* p = piece + statusOffset + (bit >> 3);
    const int shift = int(bit & 7);
    uchar any = 0;
    if (zeroed) {
        for (qint64 r = 0; r < n; ++r, p += recordSize) {
            const uchar v = uchar((*p >> shift) & 1);
            if (v)
                out[r] = char(v);
            any |= v;
        }
    } else {
        for (qint64 r = 0; r < n; ++r, p += recordSize) {
            const uchar v = uchar((*p >> shift) & 1);
            out[r] = char(v);
            any |= v;
        }
    }
    if (anySet && any)
        *anySet = 1;
}

#if defined(__SSE2__)

// Eight adjacent analogue channels over the first n - n % 8 records; the
// rest is left to DecodeAnalog.
void DecodeAnalogGroup(const uchar* piece, qint64 n, qint64 recordSize, qint64 offset, int* const* out,
                       int* low, int* high)
{
    __m128i lo = _mm_setzero_si128();
    __m128i hi = _mm_setzero_si128();
    const uchar* p = piece + offset;
    for (qint64 r = 0; r + 8 <= n; r += 8, p += 8 * recordSize) {
        // Row i: the eight channels of record r + i.
        __m128i row[8];
        for (int i = 0; i < 8; ++i) {
            row[i] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i * recordSize));
            lo = _mm_min_epi16(lo, row[i]);
            hi = _mm_max_epi16(hi, row[i]);
        }
        // Turned around in three steps of pairs: 16-, 32- and 64-bit units.
        const __m128i a0 = _mm_unpacklo_epi16(row[0], row[1]);
        const __m128i a1 = _mm_unpackhi_epi16(row[0], row[1]);
        const __m128i a2 = _mm_unpacklo_epi16(row[2], row[3]);
        const __m128i a3 = _mm_unpackhi_epi16(row[2], row[3]);
        const __m128i a4 = _mm_unpacklo_epi16(row[4], row[5]);
        const __m128i a5 = _mm_unpackhi_epi16(row[4], row[5]);
        const __m128i a6 = _mm_unpacklo_epi16(row[6], row[7]);
        const __m128i a7 = _mm_unpackhi_epi16(row[6], row[7]);
        const __m128i b0 = _mm_unpacklo_epi32(a0, a2);
        const __m128i b1 = _mm_unpackhi_epi32(a0, a2);
        const __m128i b2 = _mm_unpacklo_epi32(a1, a3);
        const __m128i b3 = _mm_unpackhi_epi32(a1, a3);
        const __m128i b4 = _mm_unpacklo_epi32(a4, a6);
        const __m128i b5 = _mm_unpackhi_epi32(a4, a6);
        const __m128i b6 = _mm_unpacklo_epi32(a5, a7);
        const __m128i b7 = _mm_unpackhi_epi32(a5, a7);
        const __m128i channel[8] = {
            _mm_unpacklo_epi64(b0, b4), _mm_unpackhi_epi64(b0, b4), _mm_unpacklo_epi64(b1, b5),
            _mm_unpackhi_epi64(b1, b5), _mm_unpacklo_epi64(b2, b6), _mm_unpackhi_epi64(b2, b6),
            _mm_unpacklo_epi64(b3, b7), _mm_unpackhi_epi64(b3, b7),
        };
        for (int j = 0; j < 8; ++j) {
            // Each 16-bit value into the top half of a 32-bit one, then
            // shifted down with its sign.
            const __m128i first = _mm_srai_epi32(_mm_unpacklo_epi16(channel[j], channel[j]), 16);
            const __m128i second = _mm_srai_epi32(_mm_unpackhi_epi16(channel[j], channel[j]), 16);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out[j] + r), first);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out[j] + r + 4), second);
        }
    }
    if (low) {
        alignas(16) qint16 los[8];
        alignas(16) qint16 his[8];
        _mm_store_si128(reinterpret_cast<__m128i*>(los), lo);
        _mm_store_si128(reinterpret_cast<__m128i*>(his), hi);
        for (int j = 0; j < 8; ++j) {
            low[j] = qMin(low[j], int(los[j]));
            high[j] = qMax(high[j], int(his[j]));
        }
    }
}

// The eight status channels of one status byte over the first n - n % 16
// records; the rest is left to DecodeStatus. With `zeroed` (out holds
// zeros) sixteen states are written only where one of them is 1.
void DecodeStatusByte(const uchar* piece, qint64 n, qint64 recordSize, qint64 byteOffset, char* const* out,
                      char* anySet, bool zeroed)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i one = _mm_set1_epi8(1);
    auto put = [&](char* at, __m128i states) {
        if (!zeroed || _mm_movemask_epi8(_mm_cmpeq_epi8(states, zero)) != 0xFFFF)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(at), states);
    };
    __m128i any = _mm_setzero_si128();
    const uchar* p = piece + byteOffset;
    const qint64 step = recordSize;
    for (qint64 r = 0; r + 16 <= n; r += 16, p += 16 * step) {
        // The byte of sixteen records side by side, gathered in two 64-bit
        // numbers that go to the vector register directly (a vector read
        // of bytes just stored would wait for the stores).
        quint64 first = 0;
        quint64 second = 0;
        for (int i = 0; i < 8; ++i) {
            first |= quint64(p[i * step]) << (8 * i);
            second |= quint64(p[(i + 8) * step]) << (8 * i);
        }
        const __m128i v = _mm_set_epi64x(qint64(second), qint64(first));
        any = _mm_or_si128(any, v);
        if (zeroed && (first | second) == 0)
            continue;
        // Bit j of every byte: a 16-bit shift moves bits of the next byte
        // into the top of each low byte, which the mask drops.
        put(out[0] + r, _mm_and_si128(v, one));
        put(out[1] + r, _mm_and_si128(_mm_srli_epi16(v, 1), one));
        put(out[2] + r, _mm_and_si128(_mm_srli_epi16(v, 2), one));
        put(out[3] + r, _mm_and_si128(_mm_srli_epi16(v, 3), one));
        put(out[4] + r, _mm_and_si128(_mm_srli_epi16(v, 4), one));
        put(out[5] + r, _mm_and_si128(_mm_srli_epi16(v, 5), one));
        put(out[6] + r, _mm_and_si128(_mm_srli_epi16(v, 6), one));
        put(out[7] + r, _mm_and_si128(_mm_srli_epi16(v, 7), one));
    }
    if (anySet) {
        alignas(16) uchar bytes[16];
        _mm_store_si128(reinterpret_cast<__m128i*>(bytes), any);
        uchar bitsSeen = 0;
        for (uchar b : bytes)
            bitsSeen |= b;
        for (int j = 0; j < 8; ++j) {
            if ((bitsSeen >> j) & 1)
                anySet[j] = 1;
        }
    }
}

#endif

} // namespace

void DecodeHeaderlessRecords(const uchar* records, qint64 count, const HeaderlessLayout& layout,
                             int* const* raw, char* const* states, qint64 first, DecodedSummary* summary)
{
    const size_t analogs = layout.analogOffsets.size();
    const size_t digitals = layout.statusBits.size();
    const qint64* offsets = layout.analogOffsets.data();
    const qint64* bits = layout.statusBits.data();
    const qint64 recordSize = layout.recordSize;
    if (count <= 0 || recordSize <= 0)
        return;
    int* low = summary ? summary->low.data() : nullptr;
    int* high = summary ? summary->high.data() : nullptr;
    char* anySet = summary ? summary->anySet.data() : nullptr;
    // Over pieces small enough to stay in the cache while every channel
    // reads them: each channel's samples are written one after the other.
    // Whole blocks of sixteen records, so that only the last piece of a
    // call has records left over for the one-by-one decoding.
    const qint64 perPiece = qMax<qint64>(16, kDecodePieceBytes / recordSize / 16 * 16);
    for (qint64 done = 0; done < count; done += perPiece) {
        const qint64 n = qMin(perPiece, count - done);
        const uchar* piece = records + done * recordSize;
        const qint64 at = first + done;
        size_t k = 0;
        while (k < analogs) {
#if defined(__SSE2__)
            if (k + kAnalogGroup <= analogs && AdjacentAnalogs(offsets, k)) {
                int* out[kAnalogGroup];
                for (size_t j = 0; j < kAnalogGroup; ++j)
                    out[j] = raw[k + j] + at;
                DecodeAnalogGroup(piece, n, recordSize, offsets[k], out, low ? low + k : nullptr,
                                  high ? high + k : nullptr);
                const qint64 from = n - n % 8;
                for (size_t j = 0; j < kAnalogGroup; ++j)
                    DecodeAnalog(piece + from * recordSize, n - from, recordSize, offsets[k + j],
                                 out[j] + from, low ? low + k + j : nullptr, high ? high + k + j : nullptr);
                k += kAnalogGroup;
                continue;
            }
#endif
            DecodeAnalog(piece, n, recordSize, offsets[k], raw[k] + at, low ? low + k : nullptr,
                         high ? high + k : nullptr);
            ++k;
        }
        k = 0;
        while (k < digitals) {
#if defined(__SSE2__)
            if (k + 8 <= digitals && WholeStatusByte(bits, k)) {
                char* out[8];
                for (size_t j = 0; j < 8; ++j)
                    out[j] = states[k + j] + at;
                const qint64 byteOffset = layout.statusOffset + (bits[k] >> 3);
                DecodeStatusByte(piece, n, recordSize, byteOffset, out, anySet ? anySet + k : nullptr,
                                 layout.statesZeroed);
                const qint64 from = n - n % 16;
                for (size_t j = 0; j < 8; ++j)
                    DecodeStatus(piece + from * recordSize, n - from, recordSize, layout.statusOffset,
                                 bits[k + j], out[j] + from, anySet ? anySet + k + j : nullptr,
                                 layout.statesZeroed);
                k += 8;
                continue;
            }
#endif
            DecodeStatus(piece, n, recordSize, layout.statusOffset, bits[k], states[k] + at,
                         anySet ? anySet + k : nullptr, layout.statesZeroed);
            ++k;
        }
    }
}

QVector<int> UnfilledSamples(int n)
{
    return FreshSeries::Unfilled<int>(n);
}

QVector<qint64> UnfilledStamps(int n)
{
    return FreshSeries::Unfilled<qint64>(n);
}

namespace {

// Zeros over [begin, end). Where the system allows, the whole pages inside
// are handed back: private memory the system hands back reads as zeros from
// then on, and takes memory again only where it is written. The parts of
// pages at both ends may hold other data and are written. With
// `smallPagesOnly` the pages inside are kept off large pages, so that a
// value written among the zeros takes a small page, not a large one.
void HandBackAsZeros(char* begin, char* end, bool smallPagesOnly)
{
#if defined(__linux__) && defined(MADV_DONTNEED)
    const quintptr page = quintptr(sysconf(_SC_PAGESIZE));
    char* inner = reinterpret_cast<char*>((quintptr(begin) + page - 1) / page * page);
    char* innerEnd = reinterpret_cast<char*>(quintptr(end) / page * page);
    if (inner < innerEnd) {
#if defined(MADV_NOHUGEPAGE)
        if (smallPagesOnly)
            madvise(inner, size_t(innerEnd - inner), MADV_NOHUGEPAGE);
#endif
        if (madvise(inner, size_t(innerEnd - inner), MADV_DONTNEED) == 0) {
            std::memset(begin, 0, size_t(inner - begin));
            std::memset(innerEnd, 0, size_t(end - innerEnd));
            return;
        }
    }
#endif
    Q_UNUSED(smallPagesOnly);
    std::memset(begin, 0, size_t(end - begin));
}

} // namespace

QVector<double> UnheldZeros(int n)
{
    QVector<double> out = FreshSeries::Unfilled<double>(n, false);
    if (n > 0) {
        char* begin = reinterpret_cast<char*>(out.data());
        HandBackAsZeros(begin, begin + qint64(n) * qint64(sizeof(double)), false);
    }
    return out;
}

QByteArray ZeroStates(int n)
{
    if (n <= 0)
        return QByteArray();
    QByteArray out(n, Qt::Uninitialized);
    HandBackAsZeros(out.data(), out.data() + n, true);
    return out;
}

QByteArray UnfilledStates(int n)
{
    if (n <= 0)
        return QByteArray();
    QByteArray out(n, Qt::Uninitialized);
    FreshSeries::AdviseLargePages(out.data(), n);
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
