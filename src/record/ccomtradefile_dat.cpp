// The data file (.DAT) of a record: the readers by sampling rates and by
// time stamps, and the writer, in ASCII and BINARY form.
//
// The readers work on bytes read in large blocks and parse numbers in place;
// a data file is never turned into text lines.

#include "ccomtradefile.h"
#include "recorderrors.h"

#include "cfgparse.h"
#include "datparse.h"
#include "recordfilewriters.h"
#include "regularfile.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <vector>

namespace {

constexpr qint64 kBlockBytes = 4 << 20;
// ASCII lines are read through a buffer of this size: the reads stay few,
// and the buffer, which lives as long as the reading and is written whole,
// adds little to what the record itself takes.
constexpr qint64 kAsciiBlockBytes = 256 << 10;
// BINARY records are decoded in pieces of a few dozen kilobytes; a block of
// a few pieces keeps the reads few, and a larger one only holds more fresh
// memory (a fixed cost that small records feel).
constexpr qint64 kBinaryBlockBytes = 64 << 10;

// A read buffer of at most `bytes`, and never larger than what is left of
// the file (plus one byte, so that a reader can see the end).
int BlockFor(const QIODevice& file, qint64 bytes)
{
    const qint64 left = file.isSequential() ? bytes : file.size() - file.pos() + 1;
    return int(qBound<qint64>(16, left, bytes));
}

QString TooLargeError()
{
    return CComtradeFile::tr("The record is too large to be held in memory");
}

// Why a record without samples or without channels cannot be read.
QString EmptyRecordError(qint64 samples)
{
    return samples < 1 ? CComtradeFile::tr("The record has no samples")
                       : CComtradeFile::tr("The record has no channels");
}

// Sizes every per-sample array of the record to n samples for a reader
// that writes every raw value, stamp and time and every state that is not
// 0: the raw values, stamps and times are left unfilled (their first write
// is the reader's; UnreadSamplesZero puts zeros where a reader that stopped
// did not come), the states are zeros that take memory only where a state
// is written (a status channel mostly rests), the validity bits are set
// (one shared array) and the analogue maxima get their start value. False
// (with the arrays released) when memory runs out.
bool PrepareSamples(CComtradeFile& rec, int n)
{
    try {
        for (CAnaChannel& ch : rec.m_analogs)
            ch.m_raw = UnfilledSamples(n);
        for (CDgtChannel& ch : rec.m_digitals)
            ch.m_values = ZeroStates(n);
        rec.m_sampleStamps = UnfilledStamps(n);
        rec.m_sampleTimes = UnfilledStamps(n);
        // One array of set bits, shared by every channel until a reader
        // clears a bit of one (which then gets its own).
        const QBitArray allValid(n, true);
        for (CAnaChannel& ch : rec.m_analogs)
            ch.m_valid = allValid;
        rec.m_analogMax = QVector<double>(rec.m_analogs.size(), 10.0);
    } catch (const std::bad_alloc&) {
        for (CAnaChannel& ch : rec.m_analogs) {
            ch.m_raw = QVector<int>();
            ch.m_valid = QBitArray();
        }
        for (CDgtChannel& ch : rec.m_digitals)
            ch.m_values = QByteArray();
        rec.m_sampleStamps = QVector<qint64>();
        rec.m_sampleTimes = QVector<qint64>();
        return false;
    }
    return true;
}

// Zeros in the raw values, states and (with `stamps`) the stamps of the
// samples from `from` on, which a reader that stopped did not write, and
// (with `times`) in every time: what an array sized with zeros would hold.
void UnreadSamplesZero(CComtradeFile& rec, qint64 from, bool stamps, bool times)
{
    auto zeroFrom = [from](auto& array) {
        const qint64 size = array.size();
        if (from < size)
            std::fill(array.begin() + int(qMax<qint64>(0, from)), array.end(), 0);
    };
    for (CAnaChannel& ch : rec.m_analogs)
        zeroFrom(ch.m_raw);
    for (CDgtChannel& ch : rec.m_digitals)
        zeroFrom(ch.m_values);
    if (stamps)
        zeroFrom(rec.m_sampleStamps);
    if (times)
        rec.m_sampleTimes.fill(0);
}

// Where the readers put what they parse. With null arrays the lines are
// only checked. The states start as zeros: only the others are written.
struct SampleSink
{
    std::vector<int*> raw;
    std::vector<QBitArray*> valid;
    std::vector<char*> states;
    qint64* stamps = nullptr;

    bool storing() const { return stamps != nullptr; }

    static SampleSink For(CComtradeFile& rec)
    {
        SampleSink sink;
        for (CAnaChannel& ch : rec.m_analogs) {
            sink.raw.push_back(ch.m_raw.data());
            sink.valid.push_back(&ch.m_valid);
        }
        for (CDgtChannel& ch : rec.m_digitals)
            sink.states.push_back(ch.m_values.data());
        sink.stamps = rec.m_sampleStamps.data();
        return sink;
    }
};

// Reads n ASCII lines. In rate mode a line must have exactly A + D + 2
// fields; its time stamp is kept as recorded, for saving, and times nothing.
// In time-stamp mode a line needs at least that many fields and
// out-of-range values hold no value.
// A value beyond the int range stops a rate-mode reading (no sample can
// hold it); in time-stamp mode it is out of range like any above 99998.
// Returns where and why the reading stopped, if it did. With a summary
// (reset here), a rate-mode reading that stores adds the extremes and
// operated states of the values it stores to it.
DatStop ReadAsciiSamples(QIODevice& file, qint64 n, int analogs, int digitals, bool byStamps,
                         const SampleSink& sink, DecodedSummary* summary = nullptr)
{
    DatLineReader reader(&file, BlockFor(file, kAsciiBlockBytes));
    std::vector<const char*> f;
    f.reserve(size_t(analogs + digitals + 3));
    const int expected = analogs + digitals + 2;
    // In rate mode the stamp and the values of a chunk of lines are parsed
    // line by line into a row of `chunk` (the stamp first) and then stored
    // channel by channel, so that each channel's samples are written one
    // after the other. Each line's stamp is held in `chunkStamps` as the
    // 64-bit number it is (one beyond the int range is read field by
    // field) and stored with the chunk.
    const size_t width = size_t(analogs) + size_t(digitals);
    const size_t rowWidth = width + 1;
    const qint64 chunkLines = qMax<qint64>(1, (128 << 10) / qint64(sizeof(int) * rowWidth));
    std::vector<int> chunk(byStamps || !sink.storing() ? 0 : size_t(chunkLines) * rowWidth);
    std::vector<qint64> chunkStamps(chunk.empty() ? 0 : size_t(chunkLines));
    qint64 chunkFirst = 0;
    if (summary)
        summary->Reset(chunk.empty() ? 0 : size_t(analogs), chunk.empty() ? 0 : size_t(digitals));
    auto storeChunk = [&](qint64 end) {
        const qint64 lines = end - chunkFirst;
        std::copy(chunkStamps.cbegin(), chunkStamps.cbegin() + lines, sink.stamps + chunkFirst);
        for (int c = 0; c < analogs; ++c) {
            int* out = sink.raw[size_t(c)] + chunkFirst;
            const int* in = chunk.data() + 1 + c;
            if (!summary) {
                for (qint64 r = 0; r < lines; ++r, in += rowWidth)
                    out[r] = *in;
                continue;
            }
            int low = summary->low[size_t(c)];
            int high = summary->high[size_t(c)];
            for (qint64 r = 0; r < lines; ++r, in += rowWidth) {
                const int v = *in;
                out[r] = v;
                low = qMin(low, v);
                high = qMax(high, v);
            }
            summary->low[size_t(c)] = low;
            summary->high[size_t(c)] = high;
        }
        for (int c = 0; c < digitals; ++c) {
            char* out = sink.states[size_t(c)] + chunkFirst;
            const int* in = chunk.data() + 1 + analogs + c;
            char operated = 0;
            for (qint64 r = 0; r < lines; ++r, in += rowWidth) {
                const char v = char(*in);
                if (v)
                    out[r] = v;
                operated |= char(v == 1);
            }
            if (summary && operated)
                summary->anySet[size_t(c)] = 1;
        }
        chunkFirst = end;
    };
    // Lines of the plainest kind are read in place in the reader's buffer,
    // without looking for their end first; any other line, and one that
    // runs past the bytes read, goes the way below. After many such lines
    // in a row the file is taken to be of another kind and only that way is
    // used.
    bool quick = !chunk.empty();
    int quickMisses = 0;
    for (qint64 s = 0; s < n; ++s) {
        const char* b = nullptr;
        const char* e = nullptr;
        if (quick) {
            reader.pending(b, e);
            int* row = chunk.data() + size_t(s - chunkFirst) * rowWidth;
            if (const char* next = ParseQuickDatLine(b, e, 1, int(rowWidth), row)) {
                chunkStamps[size_t(s - chunkFirst)] = row[0];
                reader.pass(next);
                quickMisses = 0;
                if (s + 1 - chunkFirst == chunkLines || s + 1 == n)
                    storeChunk(s + 1);
                continue;
            }
            quick = ++quickMisses < 64;
        }
        const bool hasLine = reader.next(b, e);
        int* row = chunk.empty() ? nullptr : chunk.data() + size_t(s - chunkFirst) * rowWidth;
        if (row && !reader.lineTooLong() && ParsePlainDatLine(b, e, 1, int(rowWidth), row)) {
            chunkStamps[size_t(s - chunkFirst)] = row[0];
            if (s + 1 - chunkFirst == chunkLines || s + 1 == n)
                storeChunk(s + 1);
            continue;
        }
        if (!hasLine && !reader.lineTooLong()) {
            if (!chunk.empty())
                storeChunk(s);
            return DatStop::At(DatStop::EndsEarly, s + 1);
        }
        const int fields = SplitDatFields(b, e, f);
        if (reader.lineTooLong() || (byStamps ? fields < expected : fields != expected)) {
            if (!chunk.empty())
                storeChunk(s);
            return DatStop::At(DatStop::WrongFormat, s + 1);
        }
        if (!sink.storing())
            continue;
        const char* const* field = f.data() + 2;
        if (!byStamps) {
            chunkStamps[size_t(s - chunkFirst)] = DatFieldToInt64(f[1], f[2] - 1);
            int* values = row + 1;
            for (size_t c = 0; c < width; ++c) {
                values[c] = DatFieldToInt(field[c], field[c + 1] - 1);
                if (values[c] == 0 && DatFieldBeyondInt(field[c], field[c + 1] - 1)) {
                    if (!chunk.empty())
                        storeChunk(s);
                    return DatStop::At(DatStop::OutOfRange, s + 1);
                }
            }
            if (s + 1 - chunkFirst == chunkLines || s + 1 == n)
                storeChunk(s + 1);
            continue;
        }
        sink.stamps[s] = DatFieldToInt64(f[1], f[2] - 1);
        for (int c = 0; c < analogs; ++c) {
            int v = DatFieldToInt(field[c], field[c + 1] - 1);
            if (v == 0 && DatFieldBeyondInt(field[c], field[c + 1] - 1))
                v = std::numeric_limits<int>::max();
            if (v > 99998 || v < -99999) {
                v = 0;
                sink.valid[size_t(c)]->clearBit(int(s));
            }
            sink.raw[size_t(c)][s] = v;
        }
        field += analogs;
        for (int c = 0; c < digitals; ++c) {
            const int v = DatFieldToInt(field[c], field[c + 1] - 1);
            const char state = (v > 99998 || v < -99999) ? char(0) : char(v);
            if (state)
                sink.states[size_t(c)][s] = state;
        }
    }
    return DatStop();
}

// Reads n BINARY records. Stops at the first record the file does not hold
// whole. With a summary (reset here), the extremes and operated states of
// the values decoded are added to it.
DatStop ReadBinarySamples(QIODevice& file, qint64 n, int analogs, int digitals, bool byStamps,
                         const SampleSink& sink, DecodedSummary* summary = nullptr)
{
    const qint64 recordSize = DatBinaryRecordSize(analogs, digitals);
    // Past the sample number and the time stamp a record is laid out as a
    // headerless one: decoded channel by channel, so that each channel's
    // samples are written one after the other.
    HeaderlessLayout layout;
    layout.recordSize = recordSize;
    layout.statusOffset = 8 + 2 * qint64(analogs);
    for (int c = 0; c < analogs; ++c)
        layout.analogOffsets.push_back(8 + 2 * qint64(c));
    for (int c = 0; c < digitals; ++c)
        layout.statusBits.push_back(c);
    layout.statesZeroed = true;
    // Whole blocks of sixteen records suit the decoding best.
    const qint64 perBlock =
        qBound<qint64>(1, qMax<qint64>(16, kBinaryBlockBytes / recordSize / 16 * 16), qMax<qint64>(1, n));
    QByteArray block = DatBlockBuffer(perBlock * recordSize);
    if (summary)
        summary->Reset(size_t(analogs), size_t(digitals));
    qint64 s = 0;
    while (s < n) {
        const qint64 wanted = qMin(perBlock, n - s);
        const qint64 got = ReadFully(file, block.data(), wanted * recordSize);
        const qint64 whole = got / recordSize;
        const uchar* records = reinterpret_cast<const uchar*>(block.constData());
        DecodeHeaderlessRecords(records, whole, layout, sink.raw.data(), sink.states.data(), s, summary);
        // The stamps are kept as recorded: in rate mode only for saving.
        if (sink.storing()) {
            for (qint64 r = 0; r < whole; ++r)
                sink.stamps[s + r] = DatReadInt32(records + r * recordSize + 4);
        }
        if (byStamps) {
            // -32768 is a sample without a value.
            for (int c = 0; c < analogs; ++c) {
                int* raw = sink.raw[size_t(c)] + s;
                for (qint64 r = 0; r < whole; ++r) {
                    if (raw[r] == -32768) {
                        raw[r] = 0;
                        sink.valid[size_t(c)]->clearBit(int(s + r));
                    }
                }
            }
        }
        s += whole;
        if (whole < wanted)
            return DatStop::At(DatStop::EndsEarly, s + 1);
    }
    return DatStop();
}

// Before anything is allocated: does the file hold n samples at all?
// Nothing when it may, else the first line or record it cannot hold, found
// without storing anything. An ASCII file whose size leaves room for n
// lines is taken to hold them unless `exact` asks for its lines to be read.
DatStop FirstSampleBeyondFile(QFile& file, qint64 n, int analogs, int digitals, bool ascii, bool byStamps,
                              bool exact = false)
{
    const qint64 size = file.size();
    if (ascii) {
        // Every line has at least A + D + 1 commas and, but for the last,
        // its LF.
        const qint64 minLine = qint64(analogs) + digitals + 2;
        const bool room = n <= (size + 1) / minLine;
        if (room && !exact)
            return DatStop();
        const DatStop stop = ReadAsciiSamples(file, n, analogs, digitals, byStamps, SampleSink());
        file.seek(0);
        return stop || room ? stop : DatStop::At(DatStop::EndsEarly, n);
    }
    const qint64 recordSize = DatBinaryRecordSize(analogs, digitals);
    return n <= size / recordSize ? DatStop() : DatStop::At(DatStop::EndsEarly, size / recordSize + 1);
}

} // namespace

QString CComtradeFile::DatStopError(const DatStop& stop, qint64 expected) const
{
    if (m_loadProgress && m_loadProgress->Cancelled())
        return tr("Opening cancelled");
    switch (stop.reason) {
    case DatStop::EndsEarly:
        return DataEndsError(m_datPath, stop.record - 1, expected);
    case DatStop::OutOfRange:
        return DataRangeError(m_datPath, stop.record);
    default:
        return DataLineError(m_datPath, stop.record);
    }
}

bool CComtradeFile::ReadDatFile()
{
    return ReadRateDatFile(nullptr);
}

bool CComtradeFile::ReadRateDatFile(DecodedSummary* seen)
{
    if (seen)
        *seen = DecodedSummary();
    const int segments = qMax(0, qMin(qMin(m_rateCount, int(MaxSegments)), m_sampleCounts.size()));
    // End samples that all repeat one value are counts per segment while
    // the data file holds their sum; else they count from the start of the
    // record and the segments after the first are empty.
    bool eitherWay = !m_cumulativeEndSamples && EndSamplesRepeat(m_sampleCounts.mid(0, segments));
    const auto countFromStart = [&]() {
        m_cumulativeEndSamples = true;
        for (int i = segments - 1; i >= 1; --i)
            m_sampleCounts[i] -= m_sampleCounts.at(i - 1);
    };
    if (m_cumulativeEndSamples)
        countFromStart();
    qint64 total = 0;
    for (int i = 0; i < segments; ++i) {
        if (m_sampleCounts.at(i) < 0) {
            m_lastError = tr("Sample Count Error");
            return false;
        }
        total += m_sampleCounts.at(i);
    }
    if (eitherWay && total > std::numeric_limits<int>::max()) {
        countFromStart();
        total = m_sampleCounts.first();
        eitherWay = false;
    }
    const int analogs = m_analogs.size();
    const int digitals = m_digitals.size();
    if (total < 1 || analogs + digitals < 1) {
        m_lastError = EmptyRecordError(total);
        return false;
    }
    if (total > std::numeric_limits<int>::max()) {
        m_lastError = tr("Sample Count Error");
        return false;
    }

    QFile file(m_datPath);
    QString notRegular;
    if (!OpenRegularFile(file, notRegular)) {
        m_lastError = PathError(tr("Data File Open Failed"), m_datPath, notRegular);
        return false;
    }
    DatStop beyond = FirstSampleBeyondFile(file, total, analogs, digitals, m_isAscii, false, eitherWay);
    if (beyond.reason == DatStop::EndsEarly && eitherWay) {
        countFromStart();
        total = m_sampleCounts.first();
        beyond = FirstSampleBeyondFile(file, total, analogs, digitals, m_isAscii, false);
    }
    if (beyond) {
        m_lastError = DatStopError(beyond, total);
        return false;
    }
    if (!DatFitsInMemory(total, analogs, digitals) || !PrepareSamples(*this, int(total))) {
        m_lastError = TooLargeError();
        return false;
    }

    // The samples are timed by the rates, by the rule the cursors and the
    // ruler read; the stamps the file holds are read with the samples and
    // kept as recorded, to be written back.
    const TimeBase time(m_sampleRates, m_sampleCounts, segments, m_firstSampleOffset, PixelRule());
    time.FillSampleTimes(nullptr, m_sampleTimes.data(), total);

    const SampleSink sink = SampleSink::For(*this);
    CProgressReader source(&file, m_loadProgress);
    source.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    DecodedSummary summary;
    DatStop stop;
    try {
        stop = m_isAscii ? ReadAsciiSamples(source, total, analogs, digitals, false, sink, &summary)
                         : ReadBinarySamples(source, total, analogs, digitals, false, sink, &summary);
    } catch (...) {
        UnreadSamplesZero(*this, 0, true, false);
        throw;
    }
    if (stop) {
        UnreadSamplesZero(*this, stop.record - 1, true, false);
        m_lastError = DatStopError(stop, total);
        return false;
    }
    file.close();
    if (seen)
        *seen = std::move(summary);
    return true;
}

bool CComtradeFile::ReadDatFileByTimestamps()
{
    const qint64 n = m_stampSampleCount;
    const int analogs = m_analogs.size();
    const int digitals = m_digitals.size();
    if (n < 1) {
        m_lastError = EmptyRecordError(n);
        return false;
    }

    QFile file(m_datPath);
    QString notRegular;
    if (!OpenRegularFile(file, notRegular)) {
        m_lastError = PathError(tr("Data File Open Failed"), m_datPath, notRegular);
        return false;
    }
    if (const DatStop stop = FirstSampleBeyondFile(file, n, analogs, digitals, m_isAscii, true)) {
        m_lastError = DatStopError(stop, n);
        return false;
    }
    if (!DatFitsInMemory(n, analogs, digitals) || !PrepareSamples(*this, int(n))) {
        m_lastError = TooLargeError();
        return false;
    }

    const SampleSink sink = SampleSink::For(*this);
    CProgressReader source(&file, m_loadProgress);
    source.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    DatStop stop;
    try {
        stop = m_isAscii ? ReadAsciiSamples(source, n, analogs, digitals, true, sink)
                         : ReadBinarySamples(source, n, analogs, digitals, true, sink);
    } catch (...) {
        UnreadSamplesZero(*this, 0, true, true);
        throw;
    }
    if (stop) {
        UnreadSamplesZero(*this, stop.record - 1, true, true);
        m_lastError = DatStopError(stop, n);
        return false;
    }
    file.close();

    qint64* times = m_sampleTimes.data();
    const qint64* stamps = m_sampleStamps.constData();
    for (qint64 i = 0; i < n; ++i)
        times[i] = stamps[i] / 1000 + m_startValue;

    QVector<double> rates;
    QVector<int> counts;
    qint64 failedRecord = 1;
    if (!DeriveStampSegments(stamps, n, MaxSegments, rates, counts, &failedRecord)) {
        m_lastError = DataStampError(m_datPath, failedRecord);
        return false;
    }
    m_rateCount = rates.size();
    m_sampleRates = rates;
    m_sampleCounts = counts;
    return true;
}

namespace {

// A growing byte buffer written to the device in large pieces.
class DatOutput
{
public:
    explicit DatOutput(QIODevice& out) : m_out(out) { m_buf.reserve(size_t(kBlockBytes) + 4096); }

    // Makes room for at least n more bytes; false when a write failed.
    bool reserve(size_t n)
    {
        if (m_buf.size() + n <= size_t(kBlockBytes))
            return m_ok;
        return flush();
    }
    bool flush()
    {
        if (m_ok && !m_buf.empty())
            m_ok = m_out.write(m_buf.data(), qint64(m_buf.size())) == qint64(m_buf.size());
        m_buf.clear();
        return m_ok;
    }
    void put(char c) { m_buf.push_back(c); }
    void put(const uchar* p, size_t n) { m_buf.insert(m_buf.end(), p, p + n); }
    // A decimal number right-aligned in width columns ("%*d"), no padding
    // for width 0.
    void putNumber(qint64 v, int width)
    {
        char digits[24];
        int len = 0;
        const bool negative = v < 0;
        quint64 u = negative ? quint64(0) - quint64(v) : quint64(v);
        do {
            digits[len++] = char('0' + u % 10);
            u /= 10;
        } while (u);
        if (negative)
            digits[len++] = '-';
        for (int pad = width - len; pad > 0; --pad)
            m_buf.push_back(' ');
        while (len > 0)
            m_buf.push_back(digits[--len]);
    }

private:
    QIODevice& m_out;
    std::vector<char> m_buf;
    bool m_ok = true;
};

} // namespace

bool WriteDatToDevice(const CComtradeFile& rec, QIODevice& out, QString& error)
{
    error.clear();
    const int analogs = rec.m_analogs.size();
    const int digitals = rec.m_digitals.size();
    if (analogs + digitals == 0)
        return true;
    const qint64 total = qMax(0, rec.TotalSamples());

    // Per channel: its samples and how many there are. A channel shorter
    // than the record has no value for the samples it lacks.
    struct AnalogSource
    {
        const int* raw;
        qint64 size;
        const uchar* validBits;
        qint64 validSize;
    };
    std::vector<AnalogSource> sources;
    sources.reserve(size_t(analogs));
    for (const CAnaChannel& ch : rec.m_analogs)
        sources.push_back({ch.m_raw.constData(), ch.m_raw.size(),
                           reinterpret_cast<const uchar*>(ch.m_valid.bits()), ch.m_valid.size()});
    std::vector<std::pair<const char*, qint64>> states;
    states.reserve(size_t(digitals));
    for (const CDgtChannel& ch : rec.m_digitals)
        states.emplace_back(ch.m_values.constData(), ch.m_values.size());

    // A sample holds a value when the channel has it and its validity bit
    // is set; a channel without validity bits counts every sample as valid.
    auto valueAt = [&](const AnalogSource& src, qint64 s, int& value) {
        if (s >= src.size)
            return false;
        if (s < src.validSize && !((src.validBits[s >> 3] >> (s & 7)) & 1))
            return false;
        value = src.raw[s];
        return true;
    };

    const QVector<qint64>& stamps = rec.m_sampleStamps;
    qint64 stamp = 0;
    DatOutput output(out);

    if (rec.m_isAscii) {
        const size_t maxLine = 11 + 1 + 20 + size_t(analogs) * 12 + size_t(digitals) * 5 + 2;
        for (qint64 s = 0; s < total; ++s) {
            if (!output.reserve(maxLine))
                return false;
            if (s < stamps.size())
                stamp = stamps.at(int(s));
            output.putNumber(qint32(quint32(quint64(s + 1))), 6);
            output.put(',');
            output.putNumber(stamp, 12);
            for (const AnalogSource& src : sources) {
                int value = 0;
                output.put(',');
                output.putNumber(valueAt(src, s, value) ? value : 99999, 6);
            }
            for (const auto& st : states) {
                output.put(',');
                output.putNumber(s < st.second ? qint64(qint8(st.first[s])) : 0, 0);
            }
            output.put('\n');
        }
        return output.flush();
    }

    const qint64 recordSize = DatBinaryRecordSize(analogs, digitals);
    std::vector<uchar> record(size_t(recordSize), 0);
    for (qint64 s = 0; s < total; ++s) {
        if (!output.reserve(size_t(recordSize)))
            return false;
        if (s < stamps.size())
            stamp = stamps.at(int(s));
        uchar* p = record.data();
        DatWriteInt32(p, qint32(quint32(quint64(s + 1))));
        DatWriteInt32(p + 4, qint32(quint32(quint64(stamp))));
        for (int c = 0; c < analogs; ++c) {
            int value = 0;
            if (!valueAt(sources[size_t(c)], s, value)) {
                value = -32768;
            } else if (value < -32768 || value > 32767) {
                error = CComtradeFile::tr("Channel %1, sample %2: the value %3 does not fit a BINARY data file")
                            .arg(rec.m_analogs.at(c).m_name)
                            .arg(s + 1)
                            .arg(value);
                return false;
            }
            DatWriteInt16(p + 8 + 2 * c, qint16(value));
        }
        uchar* status = p + 8 + 2 * analogs;
        std::fill(status, p + recordSize, uchar(0));
        for (int c = 0; c < digitals; ++c) {
            const auto& st = states[size_t(c)];
            if (s < st.second && st.first[s] != 0)
                status[c >> 3] |= uchar(1u << (c & 7));
        }
        output.put(p, size_t(recordSize));
    }
    return output.flush();
}

bool CComtradeFile::WriteDatFile()
{
    QSaveFile file(m_datPath);
    if (!file.open(QIODevice::WriteOnly)) {
        m_lastError = PathError(tr("Data File Open Failed"), m_datPath);
        return false;
    }
    QString error;
    if (!WriteDatToDevice(*this, file, error) || !file.commit()) {
        file.cancelWriting();
        m_lastError = error.isEmpty() ? PathError(tr("Data File Write Failed"), m_datPath) : error;
        return false;
    }
    return true;
}
