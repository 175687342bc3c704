// Loaders and savers beside the open / Save As road: parameter lists, paths
// from a folder and a name, narrowing a record to chosen channels,
// headerless binary records (whole, chosen channels, from memory), data
// files named by their start time, and the Roman numeral text helper.

#include "ccomtradefile.h"
#include "recorderrors.h"

#include "cfgparse.h"
#include "cwavetoolenv.h"
#include "datparse.h"
#include "recordsetnames.h"
#include "regularfile.h"
#include "texthelpers.h"
#include "wavelabel.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <algorithm>
#include <limits>
#include <new>
#include <vector>

namespace {

const QString kPathKey = QStringLiteral("path");
const QString kFileNameKey = QStringLiteral("filename");
const QString kFileTypeKey = QStringLiteral("filetype");

// Value of the last item with this key (keys compared exactly); empty when
// none has it.
QString LastValue(const QList<ParamItem>& params, const QString& key)
{
    QString value;
    for (const ParamItem& item : params) {
        if (item.key == key)
            value = item.value;
    }
    return value;
}

// Why a headerless read cannot start.
QString NoConfigurationError()
{
    return CComtradeFile::tr("No configuration file has been read");
}
QString SelectionError()
{
    return CComtradeFile::tr("The channel selection does not fit the record");
}

// Seconds since 1970-01-01 00:00:00 UTC that a time-named data file stands
// for: its whole file name as a decimal number of seconds, less eight
// hours. False when the name is not a plain decimal number.
bool TimeFromDatName(const QString& path, qint64& secs)
{
    const QString name = QFileInfo(path).fileName();
    if (name.isEmpty())
        return false;
    for (const QChar c : name) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    bool ok = false;
    const qlonglong value = name.toLongLong(&ok);
    if (!ok)
        return false;
    secs = qint64(value) - 28800;
    return true;
}

// Both record times from a time-named data file; left as they were for a
// name that is no number.
void SetTimesFromDatName(CComtradeFile& rec, const QString& path)
{
    qint64 secs = 0;
    if (!TimeFromDatName(path, secs))
        return;
    // Seconds since the epoch in UTC, kept as a UTC date-time as every record
    // time is: every zone shows the same date and time.
    const QDateTime time = QDateTime::fromSecsSinceEpoch(secs, Qt::UTC);
    rec.m_firstSampleTime = time;
    rec.m_triggerTime = time;
}

// What a headerless read fills: the record's first analogs and digitals
// channels, laid out as the layout says.
struct HeaderlessTarget
{
    int samples = 0;
    int segments = 0;
    HeaderlessLayout layout;
};

// The samples the record's segments call for (their counts as held) and the
// segments walked; false, with the reason in error, when there are none, a
// count is below 0 or they are more than a record can count.
bool SegmentSamples(const CComtradeFile& rec, HeaderlessTarget& target, QString& error)
{
    target.segments = qMax(0, qMin(qMin(rec.m_rateCount, int(CComtradeFile::MaxSegments)),
                                   rec.m_sampleCounts.size()));
    qint64 total = 0;
    for (int i = 0; i < target.segments; ++i) {
        if (rec.m_sampleCounts.at(i) < 0) {
            error = CComtradeFile::tr("Sample Count Error");
            return false;
        }
        total += rec.m_sampleCounts.at(i);
    }
    if (total < 1) {
        error = CComtradeFile::tr("The record has no samples");
        return false;
    }
    if (total > std::numeric_limits<int>::max()) {
        error = CComtradeFile::tr("Sample Count Error");
        return false;
    }
    target.samples = int(total);
    return true;
}

// The samples and the layout of a headerless read of chosen channels, or
// of the record's own (null totals); false with the reason in error.
bool PlanHeaderlessRead(const CComtradeFile& rec, HeaderlessTarget& target, QString& error)
{
    if (rec.TotalChannels() < 1) {
        error = CComtradeFile::tr("The record has no channels");
        return false;
    }
    return SegmentSamples(rec, target, error);
}

// The layout of records with the given totals, for chosen 1-based
// positions. False for a position outside the record (an analogue one
// outside 1 .. analogue total, a status one below 1), for more positions
// than the record has channels to take them, and for an empty record.
bool SelectionLayout(const CComtradeFile& rec, int analogTotal, int digitalTotal,
                     const QList<int>& analogPositions, const QList<int>& digitalPositions,
                     HeaderlessLayout& layout)
{
    if (analogTotal < 0 || digitalTotal < 0 || analogTotal > CComtradeFile::MaxAnalogs
        || digitalTotal > CComtradeFile::MaxDigitals)
        return false;
    if (analogPositions.size() > rec.m_analogs.size() || digitalPositions.size() > rec.m_digitals.size())
        return false;
    layout.recordSize = HeaderlessRecordSize(analogTotal, digitalTotal);
    if (layout.recordSize <= 0)
        return false;
    layout.statusOffset = 2 * qint64(analogTotal);
    const qint64 statusBitCount = 8 * (layout.recordSize - layout.statusOffset);
    layout.analogOffsets.clear();
    layout.statusBits.clear();
    for (int p : analogPositions) {
        if (p < 1 || p > analogTotal)
            return false;
        layout.analogOffsets.push_back(2 * qint64(p) - 2);
    }
    for (int p : digitalPositions) {
        if (p < 1)
            return false;
        layout.statusBits.push_back(qint64(p) - 1 < statusBitCount ? qint64(p) - 1 : -1);
    }
    return true;
}

// The layout of the record's own channels, m_analogCount and m_digitalCount
// of them in list order.
bool WholeRecordLayout(const CComtradeFile& rec, HeaderlessLayout& layout)
{
    const int analogs = rec.m_analogCount;
    const int digitals = rec.m_digitalCount;
    if (analogs < 0 || digitals < 0 || analogs > rec.m_analogs.size() || digitals > rec.m_digitals.size())
        return false;
    QList<int> analogPositions;
    QList<int> digitalPositions;
    for (int k = 1; k <= analogs; ++k)
        analogPositions.append(k);
    for (int k = 1; k <= digitals; ++k)
        digitalPositions.append(k);
    return SelectionLayout(rec, analogs, digitals, analogPositions, digitalPositions, layout);
}

// Sizes the target channels and the time arrays to the samples and times
// every sample from the segments. The raw values and states are left to the
// reader, which writes every one (ZeroFrom clears those it does not reach);
// the validity bits are set. False, with nothing changed, when the record
// cannot be held.
bool PrepareTarget(CComtradeFile& rec, const HeaderlessTarget& target)
{
    const int n = target.samples;
    const int analogs = int(target.layout.analogOffsets.size());
    const int digitals = int(target.layout.statusBits.size());
    if (!DatFitsInMemory(n, analogs, digitals))
        return false;
    // Everything is allocated before the record is touched.
    QList<QVector<int>> raw;
    QList<QBitArray> valid;
    QList<QByteArray> states;
    QVector<qint64> stamps;
    QVector<qint64> times;
    try {
        // The validity bits: one array shared by every channel until one
        // of them changes a bit.
        const QBitArray allValid(n, true);
        for (int k = 0; k < analogs; ++k) {
            raw.append(UnfilledSamples(n));
            valid.append(allValid);
        }
        for (int k = 0; k < digitals; ++k)
            states.append(UnfilledStates(n));
        stamps = UnfilledStamps(n);
        times = UnfilledStamps(n);
    } catch (const std::bad_alloc&) {
        return false;
    }
    for (int k = 0; k < analogs; ++k) {
        rec.m_analogs[k].m_raw.swap(raw[k]);
        rec.m_analogs[k].m_valid.swap(valid[k]);
    }
    for (int k = 0; k < digitals; ++k)
        rec.m_digitals[k].m_values.swap(states[k]);
    rec.m_analogMax = QVector<double>(analogs, 10.0);

    // The file holds no stamps: every sample is timed by the rates, by the
    // rule the cursors and the ruler read.
    const TimeBase time(rec.m_sampleRates, rec.m_sampleCounts, target.segments, rec.m_firstSampleOffset,
                        PixelRule());
    const qint64 timed = time.FillSampleTimes(stamps.data(), times.data(), n);
    std::fill(stamps.begin() + int(timed), stamps.end(), 0);
    std::fill(times.begin() + int(timed), times.end(), qint64(rec.m_firstSampleOffset));
    rec.m_sampleStamps = stamps;
    rec.m_sampleTimes = times;
    return true;
}

// Unshared pointers to the target channels' sample arrays.
void TargetPointers(CComtradeFile& rec, const HeaderlessTarget& target, std::vector<int*>& raw,
                    std::vector<char*>& states)
{
    raw.clear();
    states.clear();
    for (size_t k = 0; k < target.layout.analogOffsets.size(); ++k)
        raw.push_back(rec.m_analogs[int(k)].m_raw.data());
    for (size_t k = 0; k < target.layout.statusBits.size(); ++k)
        states.push_back(rec.m_digitals[int(k)].m_values.data());
}

// Zeros in the target channels' raw values and states from sample `from`
// on: the samples a reader did not reach hold no value.
void ZeroFrom(const HeaderlessTarget& target, const std::vector<int*>& raw, const std::vector<char*>& states,
              qint64 from)
{
    const qint64 n = target.samples;
    if (from >= n)
        return;
    for (int* r : raw)
        std::fill(r + from, r + n, 0);
    for (char* st : states)
        std::fill(st + from, st + n, char(0));
}

// The block buffer of ReadHeaderlessFile for records of this size: a few
// dozen kilobytes, so that the decoding finds the bytes still in the cache,
// in whole groups of sixteen records, which the decoding takes best.
QByteArray HeaderlessBlock(qint64 recordSize)
{
    return DatBlockBuffer(qMax<qint64>(16, (64 << 10) / recordSize / 16 * 16) * recordSize);
}

// Reads the file's headerless records into the prepared target, in large
// blocks of the buffer given. Returns 0, or the number of the first record
// the file does not hold whole.
qint64 ReadHeaderlessFile(QIODevice& file, CComtradeFile& rec, const HeaderlessTarget& target,
                          QByteArray& block)
{
    std::vector<int*> raw;
    std::vector<char*> states;
    TargetPointers(rec, target, raw, states);
    const qint64 recordSize = target.layout.recordSize;
    const qint64 perBlock = block.size() / recordSize;
    const qint64 n = target.samples;
    qint64 s = 0;
    while (s < n) {
        const qint64 wanted = qMin(perBlock, n - s);
        const qint64 got = ReadFully(file, block.data(), wanted * recordSize);
        const qint64 whole = got / recordSize;
        DecodeHeaderlessRecords(reinterpret_cast<const uchar*>(block.constData()), whole, target.layout,
                                raw.data(), states.data(), s);
        s += whole;
        if (whole < wanted) {
            ZeroFrom(target, raw, states, s);
            return s + 1;
        }
    }
    return 0;
}

// The checks and the read shared by ReadBinaryDatStream and
// ReadDatSelected: everything that can fail before the record changes is
// checked first; beforeChange runs once it will.
template <typename BeforeChange>
bool ReadHeaderlessFromFile(CComtradeFile& rec, const QString& path, HeaderlessTarget& target,
                            BeforeChange beforeChange)
{
    QFile file(path);
    QString notRegular;
    if (!OpenRegularFile(file, notRegular)) {
        rec.m_lastError = PathError(CComtradeFile::tr("Data File Open Failed"), path, notRegular);
        return false;
    }
    const qint64 held = file.size() / target.layout.recordSize;
    if (held < target.samples) {
        rec.m_lastError = DataEndsError(path, held, target.samples);
        return false;
    }
    QByteArray block;
    try {
        block = HeaderlessBlock(target.layout.recordSize);
    } catch (const std::bad_alloc&) {
        rec.m_lastError = CComtradeFile::tr("The record is too large to be held in memory");
        return false;
    }
    beforeChange();
    if (!PrepareTarget(rec, target)) {
        rec.m_lastError = CComtradeFile::tr("The record is too large to be held in memory");
        return false;
    }
    if (const qint64 missing = ReadHeaderlessFile(file, rec, target, block)) {
        rec.m_lastError = DataEndsError(path, missing - 1, target.samples);
        return false;
    }
    return true;
}

// The four file-type names SaveByParams knows: ASCII or not, and the
// revision year written.
bool FileTypeFormat(const QString& type, bool& ascii, QString& revYear)
{
    struct Entry
    {
        const char* name;
        bool ascii;
        const char* revYear;
    };
    static const Entry entries[] = {
        {"ASCII", true, ""},           {"COMTRADE91-ASCII", true, ""},
        {"COMTRADE99-ASCII", true, "1999"},  {"BINARY", false, ""},
        {"COMTRADE91-BINARY", false, ""}, {"COMTRADE99-BINARY", false, "1999"},
    };
    for (const Entry& e : entries) {
        if (type == QLatin1String(e.name)) {
            ascii = e.ascii;
            revYear = QString::fromLatin1(e.revYear);
            return true;
        }
    }
    return false;
}

} // namespace

// ---- parameter lists ----

bool CComtradeFile::OpenByParams(const QList<ParamItem>& params)
{
    const QString path = LastValue(params, kPathKey);
    const QString fileName = LastValue(params, kFileNameKey);
    if (path.isEmpty() || fileName.isEmpty()) {
        m_lastError = tr("The Filename is Error!");
        return false;
    }
    return OpenFile(path, fileName);
}

bool CComtradeFile::SaveByParams(const QList<ParamItem>& params)
{
    const QString path = LastValue(params, kPathKey);
    const QString fileName = LastValue(params, kFileNameKey);
    bool ascii = true;
    QString revYear;
    const QString fileType = LastValue(params, kFileTypeKey);
    if (!FileTypeFormat(fileType, ascii, revYear)) {
        m_lastError = tr("Unknown File Type %1").arg(fileType);
        return false;
    }
    m_isAscii = ascii;
    m_revYear = revYear;
    if (path.isEmpty() || fileName.isEmpty()) {
        m_lastError = tr("The Filename is Error!");
        return false;
    }
    return SaveAs(path, fileName);
}

bool ReadCfgChannelLists(const QList<ParamItem>& params, QList<CAnaChannel>& analogs,
                         QList<CDgtChannel>& digitals)
{
    const QString folder = LastValue(params, kPathKey);
    const QString fileName = LastValue(params, kFileNameKey);
    if (folder.isEmpty() || fileName.isEmpty())
        return false;
    const QString baseName = SaveBaseName(fileName).toUpper();
    const QString cfgName = FileNameInFolder(folder, baseName + QLatin1String(".CFG"));
    QFile file(folder + QLatin1Char('/') + cfgName);
    QString notRegular;
    if (!OpenRegularFile(file, notRegular))
        return false;
    // Line ends and the end-of-file mark as the configuration reader takes
    // them.
    QByteArray bytes = NormalizeTextBytes(file.readAll());
    file.close();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QTextStream in(&buffer);
    SelectTextCodec(in);

    // Any malformed spot ends the reading; the lists read so far stay.
    const QString station = in.atEnd() ? QString() : in.readLine();
    const QString countLine = in.atEnd() ? QString() : in.readLine();
    if (station.isEmpty() || countLine.isEmpty())
        return true;
    const CfgChannelCounts counts = ParseCfgChannelCounts(countLine);
    if (counts.analog < 0 || counts.digital < 0
        || qint64(counts.analog) + qint64(counts.digital) != qint64(counts.total)
        || counts.analog > CComtradeFile::MaxAnalogs || counts.digital > CComtradeFile::MaxDigitals)
        return true;

    analogs.clear();
    for (int i = 0; i < counts.analog; ++i) {
        const QString line = in.atEnd() ? QString() : in.readLine();
        if (line.isEmpty())
            return true;
        analogs.append(ParseCfgAnalogLine(line));
    }
    digitals.clear();
    for (int i = 0; i < counts.digital; ++i) {
        const QString line = in.atEnd() ? QString() : in.readLine();
        if (line.isEmpty())
            return true;
        digitals.append(ParseCfgDigitalLine(line));
    }
    return true;
}

// ---- paths and the configuration ----

void CComtradeFile::SetDirAndBaseName(const QString& folder, const QString& fileName)
{
    // The folder keeps its case: on this platform an upper-cased folder is
    // another folder. The files are found in it whatever their case.
    m_folder = folder;
    m_baseName = SaveBaseName(fileName).toUpper();
    auto pathOf = [&](const char* ending) {
        return folder + FileNameInFolder(folder, m_baseName + QLatin1String(ending));
    };
    m_hdrPath = pathOf(".HDR");
    m_cfgPath = pathOf(".CFG");
    m_datPath = pathOf(".DAT");
    m_infPath = pathOf(".INF");
}

bool CComtradeFile::SetCfgPath(const QString& path)
{
    if (path == m_cfgPath)
        return true;
    m_cfgPath = path;
    m_lastError.clear();
    return ReadCfgFile();
}

bool CComtradeFile::WriteCfgFileTo(const QString& path)
{
    m_cfgPath = path;
    return WriteCfgFile();
}

void CComtradeFile::KeepChannels(const QList<int>& analogNumbers, const QList<int>& digitalNumbers,
                                 float sampleRate, int sampleCount)
{
    QList<CAnaChannel> analogs;
    for (int number : analogNumbers) {
        CAnaChannel ch;
        if (GetAnaChannel(m_analogs, number, ch))
            analogs.append(ch);
    }
    QList<CDgtChannel> digitals;
    for (int number : digitalNumbers) {
        CDgtChannel ch;
        if (GetDgtChannel(m_digitals, number, ch))
            digitals.append(ch);
    }
    m_analogs = analogs;
    m_digitals = digitals;

    if (m_rateCount > 0) {
        m_rateCount = 1;
        m_sampleRates = {double(sampleRate)};
        m_sampleCounts = {sampleCount};
    } else {
        m_stampSampleCount = sampleCount;
    }
    m_analogCount = m_analogs.size();
    m_digitalCount = m_digitals.size();
    m_totalChannels = m_analogCount + m_digitalCount;
}

bool ReadCommaTable(const QString& path, int& analogTotal, int& digitalTotal, QList<int>& analogs,
                    QList<int>& digitals)
{
    analogTotal = 0;
    digitalTotal = 0;
    analogs.clear();
    digitals.clear();
    QFile file(path);
    QString notRegular;
    if (!OpenRegularFile(file, notRegular))
        return false;
    QTextStream in(&file);
    SelectTextCodec(in);
    QStringList lines;
    while (!in.atEnd())
        lines.append(in.readLine().trimmed());
    file.close();
    if (lines.size() < 2)
        return false;

    const QStringList totals = lines.at(0).split(QLatin1Char(','));
    if (totals.size() < 2)
        return false;
    analogTotal = totals.at(0).trimmed().toInt();
    digitalTotal = totals.at(1).trimmed().toInt();

    auto readList = [](const QString& line, QList<int>& out) {
        for (const QString& part : line.split(QLatin1Char(','))) {
            const QString item = part.trimmed();
            if (!item.isEmpty())
                out.append(item.toInt());
        }
    };
    readList(lines.at(1), analogs);
    if (lines.size() > 2)
        readList(lines.at(2), digitals);
    return true;
}

// ---- headerless binary records ----

bool CComtradeFile::ReadBinaryDatStream()
{
    HeaderlessTarget target;
    if (!PlanHeaderlessRead(*this, target, m_lastError))
        return false;
    if (!WholeRecordLayout(*this, target.layout)) {
        m_lastError = tr("Channel Count Error");
        return false;
    }
    return ReadHeaderlessFromFile(*this, m_datPath, target, [] {});
}

bool CComtradeFile::ReadDatSelected(const QString& path, int* analogTotal, int* digitalTotal,
                                    const QList<int>& analogPositions, const QList<int>& digitalPositions)
{
    if (m_cfgPath.isEmpty()) {
        m_lastError = NoConfigurationError();
        return false;
    }
    HeaderlessTarget target;
    if (!PlanHeaderlessRead(*this, target, m_lastError))
        return false;
    if (!analogTotal || !digitalTotal
        || !SelectionLayout(*this, *analogTotal, *digitalTotal, analogPositions, digitalPositions,
                            target.layout)) {
        m_lastError = SelectionError();
        return false;
    }
    const bool read = ReadHeaderlessFromFile(*this, path, target, [&] {
        m_datPath = path;
        SetTimesFromDatName(*this, path);
    });
    if (!read)
        return false;
    PrepareAfterLoad();
    return true;
}

bool CComtradeFile::ReadDatFromBuffer(const char* data, int size, int* analogTotal, int* digitalTotal,
                                      const QList<int>& analogPositions, const QList<int>& digitalPositions)
{
    if (m_cfgPath.isEmpty()) {
        m_lastError = NoConfigurationError();
        return false;
    }
    HeaderlessTarget target;
    if (!PlanHeaderlessRead(*this, target, m_lastError))
        return false;
    if (!analogTotal || !digitalTotal
        || !SelectionLayout(*this, *analogTotal, *digitalTotal, analogPositions, digitalPositions,
                            target.layout)) {
        m_lastError = SelectionError();
        return false;
    }
    // The least a buffer must hold: 24 samples' worth, counting the status
    // channels at 8 to a byte.
    const qint64 minimum = 24 * (2 * qint64(*analogTotal) + *digitalTotal / 8);
    if (!data || size < minimum) {
        m_lastError = tr("The data holds %1 bytes, fewer than the %2 needed")
                          .arg(data ? size : 0)
                          .arg(minimum);
        return false;
    }
    if (!PrepareTarget(*this, target)) {
        m_lastError = tr("The record is too large to be held in memory");
        return false;
    }
    const QDateTime now = QDateTime::currentDateTime();
    m_firstSampleTime = now;
    m_triggerTime = now;

    const qint64 records = qMin<qint64>(size / target.layout.recordSize, target.samples);
    std::vector<int*> raw;
    std::vector<char*> states;
    TargetPointers(*this, target, raw, states);
    DecodeHeaderlessRecords(reinterpret_cast<const uchar*>(data), records, target.layout, raw.data(),
                            states.data(), 0);
    // Samples beyond the records the buffer holds have no value.
    ZeroFrom(target, raw, states, records);
    if (records < target.samples) {
        for (size_t k = 0; k < raw.size(); ++k)
            m_analogs[int(k)].m_valid.fill(false, int(records), target.samples);
    }
    PrepareAfterLoad();
    return true;
}

// ---- time-named data files and the whole-record variant ----

namespace {

// Unfolds (when the environment asks for it) and prepares a record whose
// samples were just read. Memory that runs out there ends the open with the
// refusal and the record cleared, as in OpenFile.
bool FinishOpen(CComtradeFile& rec)
{
    try {
        if (CWaveToolEnv::GetInstance()->m_extensive && !rec.UnfoldLowRateSegments()) {
            rec.Clear();
            return false;
        }
        rec.PrepareAfterLoad();
        return true;
    } catch (const std::bad_alloc&) {
        rec.Clear();
        rec.m_lastError = CComtradeFile::tr("The record is too large to be held in memory");
        return false;
    }
}

} // namespace

bool CComtradeFile::OpenTimeNamedDat(const QString& path)
{
    if (m_cfgPath.isEmpty()) {
        m_lastError = NoConfigurationError();
        return false;
    }
    m_datPath = path;
    SetTimesFromDatName(*this, path);
    if (!ReadBinaryDatStream()) {
        Clear();
        return false;
    }
    return FinishOpen(*this);
}

bool CComtradeFile::OpenCfgAndTimeNamedDat(const QString& datPath, const QString& cfgPath)
{
    if (!SetCfgPath(cfgPath))
        return false;
    return OpenTimeNamedDat(datPath);
}

bool CComtradeFile::OpenFileVariant(const QString& datFolder, const QString& datName,
                                    const QString& cfgFolder, const QString& cfgName)
{
    Clear();
    m_folder = datFolder;
    // Only a trailing .DAT names the set; such a base name is upper case.
    const QString cut = CutRecordEndings(datName, {QStringLiteral(".DAT")});
    m_baseName = cut.size() < datName.size() ? cut.toUpper() : datName;
    m_lastError.clear();
    if (m_baseName.isEmpty()) {
        m_lastError = tr("The Filename is Error!");
        return false;
    }

    m_cfgPath = cfgFolder + QLatin1Char('/') + cfgName;
    if (!ReadCfgFile()) {
        Clear();
        return false;
    }
    m_datPath = datFolder + QLatin1Char('/') + datName;
    if (!ReadBinaryDatStream()) {
        Clear();
        return false;
    }

    // The marks beside the data file, whatever the case of their name.
    ReadMarksBeside(m_folder, m_baseName);
    return FinishOpen(*this);
}

// ---- text ----

void ToRomanNumeral(QString& text)
{
    static const char* const numerals[12] = {"I",   "II", "III", "IV", "V",  "VI",
                                             "VII", "VIII", "IX", "X",  "XI", "XII"};
    QString out;
    out.reserve(text.size());
    const int n = text.size();
    for (int i = 0; i < n; ++i) {
        const ushort c = text.at(i).unicode();
        // One byte per character: below 0x80 a single byte; a character
        // above 0xFF is no byte at all and is kept as it stands.
        if (c < 0x80 || c > 0xFF || i + 1 == n) {
            out.append(text.at(i));
            continue;
        }
        const ushort next = text.at(i + 1).unicode();
        if (c == 0xA2 && next >= 0xF1 && next <= 0xFC)
            out.append(QLatin1String(numerals[next - 0xF1]));
        else
            out.append(text.mid(i, 2));
        ++i;
    }
    text = out;
}
