#ifndef DATPARSE_H
#define DATPARSE_H

#include <QByteArray>
#include <QVector>
#include <QtGlobal>

#include <cmath>
#include <limits>
#include <vector>

class QIODevice;

// Pure helpers of the data file reader and writer. They work on bytes, so
// that a data file of hundreds of megabytes is never turned into text.

// The number in a field of an ASCII data line, read like QString::toInt:
// blanks before and after it are ignored, a sign may lead, base 10; a field
// that is not a number, or one outside the int range, reads as 0.
int DatFieldToInt(const char* begin, const char* end);
// The same for a 64-bit number (QString::toLongLong).
qint64 DatFieldToInt64(const char* begin, const char* end);
// Whether the field is a whole number (blanks around an optional sign and
// digits) that lies outside the int range, which DatFieldToInt reads as 0.
bool DatFieldBeyondInt(const char* begin, const char* end);

// Where and why a data file reader stopped.
struct DatStop
{
    enum Reason {
        None,        // every sample was read
        WrongFormat, // a line or record does not fit the configuration
        EndsEarly,   // the file holds fewer samples than the configuration
        OutOfRange,  // a value is a number no sample can hold
    };
    Reason reason = None;
    qint64 record = 0; // the line or record that fails, counted from 1

    static DatStop At(Reason why, qint64 record) { return {why, record}; }
    explicit operator bool() const { return reason != None; }
};

// A block buffer of a data file reader, of the given size. Throws
// std::bad_alloc when memory runs out, like the containers.
QByteArray DatBlockBuffer(qint64 bytes);
// Makes the next DatBlockBuffer throw std::bad_alloc, as if memory had run
// out; for tests of what an open does then.
void FailNextDatBlockBuffer();

// Splits a line at every comma, keeping empty fields. fieldStarts receives
// the start of each field and, last, one past the end of the line plus one,
// so field k is [fieldStarts[k], fieldStarts[k + 1] - 1). Returns the number
// of fields (1 for an empty line).
int SplitDatFields(const char* begin, const char* end, std::vector<const char*>& fieldStarts);

// The common case of a rate-mode line in one pass: a line of exactly
// skip + count fields whose last count fields are plain numbers (blanks
// around an optional sign and at most nine digits) gets those numbers in
// out, as DatFieldToInt reads them. False, with out unspecified, for any
// other line, which is then left to SplitDatFields and DatFieldToInt.
bool ParsePlainDatLine(const char* begin, const char* end, int skip, int count, int* out);

// The plainest lines of a rate-mode file read in place, in the buffer of a
// reader: the line starting at begin, whose line end must come before stop,
// with exactly skip + count fields whose last count fields are up to 16
// spaces, an optional sign and one to nine digits, and nothing else, gets
// their values in out. Returns where the next line starts (past its LF,
// CR LF or lone CR), or null, with out unspecified, for any other line and
// for a line whose end is not seen well before stop; such a line is left to
// DatLineReader and ParsePlainDatLine, which read it alike.
const char* ParseQuickDatLine(const char* begin, const char* stop, int skip, int count, int* out);

// Reads a device line by line in large blocks. A line ends at LF, CR LF or a
// lone CR and is handed out without its line end. SUB bytes (0x1A) at the
// very end of the device, a DOS end-of-file mark, are not part of the data.
class DatLineReader
{
public:
    explicit DatLineReader(QIODevice* device, int blockSize = 4 << 20);

    // The next line. At the end of the file, an empty line and false; a last
    // line without a line end is still a line. A line longer than maxLineLength also
    // yields false (and the bytes read so far); lineTooLong() then tells.
    bool next(const char*& begin, const char*& end);
    bool lineTooLong() const { return m_tooLong; }

    // The bytes read but not yet handed out, for a caller that reads lines
    // in place; pass(next) hands out the lines before next, which must be
    // the start of a line inside them. next() reads on from there.
    void pending(const char*& begin, const char*& end) const
    {
        begin = m_buffer.constData() + m_begin;
        end = m_buffer.constData() + m_end;
    }
    void pass(const char* next)
    {
        m_begin = int(next - m_buffer.constData());
        m_scanned = 0;
    }

    static constexpr int maxLineLength = 64 << 20;

private:
    bool fill();

    QIODevice* m_device;
    QByteArray m_buffer;
    int m_begin = 0;   // first byte not yet handed out
    int m_end = 0;     // one past the last byte read
    int m_scanned = 0; // bytes after m_begin known to hold no line end
    int m_lf = -1;         // offset of the next LF, -1 when none is known
    int m_noLfBefore = 0;  // no LF from m_begin up to this offset
    bool m_atEnd = false;
    bool m_tooLong = false;
};

// Bytes of one BINARY data record: sample number, time stamp, 16-bit
// analogue values and the status words, 16 status channels to a word.
inline qint64 DatBinaryRecordSize(qint64 analogCount, qint64 digitalCount)
{
    return 8 + 2 * analogCount + 2 * ((digitalCount + 15) / 16);
}

// Little-endian readers of a record's fields.
inline qint32 DatReadInt32(const uchar* p)
{
    return qint32(quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24);
}
inline qint16 DatReadInt16(const uchar* p)
{
    return qint16(quint16(p[0]) | quint16(quint16(p[1]) << 8));
}
inline void DatWriteInt32(uchar* p, qint32 value)
{
    const quint32 v = quint32(value);
    p[0] = uchar(v);
    p[1] = uchar(v >> 8);
    p[2] = uchar(v >> 16);
    p[3] = uchar(v >> 24);
}
inline void DatWriteInt16(uchar* p, qint16 value)
{
    const quint16 v = quint16(value);
    p[0] = uchar(v);
    p[1] = uchar(v >> 8);
}

// Sampling-rate segments derived from time stamps: a segment begins where
// the interval between two stamps leaves the segment's rate, that is where
// it differs from the mean interval of the segment so far by more than the
// stamps' resolution (each stamp within 1 us of its place: 2 us, and 2 / n
// us more for a mean of n intervals) and a thousandth of that mean; an
// interval of 0 or below continues the open
// segment. The rate of a segment is its
// intervals over their span (1000000 / mean interval Hz), so stamps of a
// rate that is no whole number of microseconds apart (2400 Hz: 0, 416,
// 833, 1250, ...) make one segment of that rate. The counts add up to
// every sample (the last segment keeps the last sample). False, with the
// vectors empty, when no interval is positive or when more than maxSegments
// segments would be needed; failedRecord, when given, then names the record
// (numbered from 1) where that shows: the one that would begin segment
// maxSegments + 1, or record 2 (1 for a single record) when no stamp ever
// lies after the one before.
bool DeriveStampSegments(const qint64* stamps, qint64 sampleCount, int maxSegments,
                         QVector<double>& rates, QVector<int>& counts, qint64* failedRecord = nullptr);

// Bytes a record of this size holds once it is read and prepared: per
// analogue channel its raw values and validity bits, the phasor series the
// channels share, per status channel its states, and the two per-sample
// time arrays. Whatever
// the loading or the preparation comes to hold per sample is counted here,
// so that every guard below sees it.
qint64 RecordHeldBytes(qint64 samples, qint64 analogs, qint64 digitals);

// What the system lets the process still take, in bytes; -1 where a figure
// is unknown or no limit is set.
struct MemoryFigures
{
    qint64 available = -1;    // memory free or reclaimable without swapping
    qint64 physical = -1;     // the machine's memory, when available is unknown
    qint64 addressLimit = -1; // the process's address-space limit
    qint64 addressUsed = 0;   // address space the process already maps
    qint64 dataLimit = -1;    // the process's data limit
    qint64 dataUsed = 0;      // data the process already holds
};
// The figures of this process now.
MemoryFigures CurrentMemoryFigures();
// The most bytes a new record may take: the available memory (else the
// physical memory), and no more than the room left under each limit that is
// set (0 when the process is already past it).
qint64 MemoryBudget(const MemoryFigures& figures);

// The most bytes a record may hold: MemoryBudget of the process's figures at
// the time of asking, unless set otherwise (a value of 0 or below restores
// it).
qint64 RecordMemoryLimit();
void SetRecordMemoryLimit(qint64 bytes);

// Whether a record of this size can be held: RecordHeldBytes within the
// limit, and every per-sample array within what one container can hold.
bool DatFitsInMemory(qint64 samples, qint64 analogs, qint64 digitals);

// Bytes of one headerless binary record: the 16-bit analogue values and the
// status words, 16 status channels to a word, with no sample number and no
// time stamp.
inline qint64 HeaderlessRecordSize(qint64 analogCount, qint64 digitalCount)
{
    return 2 * analogCount + 2 * ((digitalCount + 15) / 16);
}

// Where the values of the channels a reader fills lie in a headerless
// record: the byte offset of each analogue value, and for each status
// channel its bit in the status area (bit n is bit n % 8 of byte n / 8), -1
// for a bit past the area, which reads as 0.
struct HeaderlessLayout
{
    qint64 recordSize = 0;
    qint64 statusOffset = 0;
    std::vector<qint64> analogOffsets;
    std::vector<qint64> statusBits;
    // The state arrays hold zeros before the decoding (as ZeroStates gives
    // them): only the states that are 1 are written, so that the stretches
    // where a channel rests leave its memory untouched.
    bool statesZeroed = false;
};

// What a decoding saw of the values it wrote: per analogue channel the
// smallest and the largest value (both start at 0), per status channel
// whether some state was 1. A summary handed to several decodings of one
// record's pieces covers them all.
struct DecodedSummary
{
    std::vector<int> low;
    std::vector<int> high;
    std::vector<char> anySet;

    // Starts a summary of the channels of this layout.
    void Reset(size_t analogs, size_t digitals);
    // The largest magnitude of analogue channel k (INT_MIN's is held by the
    // double).
    double MaxAbs(size_t k) const { return qMax(-double(low[k]), double(high[k])); }
};

// Decodes count whole records starting at records into the samples first,
// first + 1, ...: raw[k][s] takes the signed 16-bit value at analogue offset
// k, states[k][s] the status bit k as 0 or 1. With a summary (sized for the
// layout by Reset), the extremes and operated states of the values written
// are added to it.
void DecodeHeaderlessRecords(const uchar* records, qint64 count, const HeaderlessLayout& layout,
                             int* const* raw, char* const* states, qint64 first,
                             DecodedSummary* summary = nullptr);

// A double turned into a 64-bit integer by dropping its fraction, held
// inside the range (NaN gives 0). Inline: the readers call it per sample.
inline qint64 DatTruncToInt64(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 9.2e18)
        return std::numeric_limits<qint64>::max();
    if (value <= -9.2e18)
        return std::numeric_limits<qint64>::min();
    return qint64(value);
}

// n elements in a fresh array whose values are left as the system hands
// them out, for a reader that writes every element before anything reads
// it: no pass of zeros goes before the reader's own. Arrays of a megabyte or
// more ask the system for large memory pages (where it offers them on
// request), so that their first touch costs a fraction of the page faults.
// Throws std::bad_alloc when memory runs out, like the containers.
QVector<int> UnfilledSamples(int n);
QVector<qint64> UnfilledStamps(int n);
QByteArray UnfilledStates(int n);
// n zero states that take memory only where a reader writes a state other
// than 0 (where the system allows; else plain zeros): a status channel
// mostly rests, and its zeros then cost next to nothing.
QByteArray ZeroStates(int n);
// n zeros that take no memory until they are written, where the system
// allows (else plain zeros): for series that stand for values not computed,
// which are read but seldom written.
QVector<double> UnheldZeros(int n);

// Reads up to size bytes, in as many reads as the device needs; fewer only
// at the end of the file (or on a read error).
qint64 ReadFully(QIODevice& file, char* data, qint64 size);

#endif // DATPARSE_H
