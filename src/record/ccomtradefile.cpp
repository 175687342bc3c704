#include "ccomtradefile.h"

#include <QRect>
#include <algorithm>
#include <cmath>
#include <limits>

#include "cwavetoolenv.h"
#include "safecast.h"

namespace {

// Below this time zoom a run of samples is squeezed as a whole rather than
// sample by sample.
const double kFullZoom = 0.99999;
// Rates below this count as "no rate": such a segment lasts no time.
const double kMinRate = 1e-5;

const qint64 kMsPerDay = 24LL * 60 * 60 * 1000;
const qint64 kMsHalfDay = kMsPerDay / 2;

qint64 MsOfDay(const QTime& t)
{
    return ((qint64(t.hour()) * 60 + t.minute()) * 60 + t.second()) * 1000 + t.msec();
}

} // namespace

CComtradeFile::CComtradeFile()
    : QObject(nullptr),
      m_isAscii(true),
      m_recDevId(-1),
      m_totalChannels(0),
      m_analogCount(0),
      m_digitalCount(0),
      m_lineFreq(0.0),
      m_rateCount(0),
      m_timeMult(0.0),
      m_byTimestamp(false),
      m_stampSampleCount(0),
      m_cumulativeEndSamples(false),
      m_firstSampleTime(QDateTime::currentDateTime()),
      m_triggerTime(m_firstSampleTime),
      m_startValue(0),
      m_triggerOffset(0),
      m_firstSampleOffset(-6000),
      m_cfgLine(0)
{
}

CComtradeFile::~CComtradeFile() = default;

CComtradeFile& CComtradeFile::operator=(const CComtradeFile& other)
{
    // Emptying the lists first would lose everything on self-assignment.
    if (this == &other)
        return *this;

    m_analogs.clear();
    m_digitals.clear();
    m_labels.clear();

    m_headerText = other.m_headerText;
    m_headerFileBytes = other.m_headerFileBytes;
    m_stationName = other.m_stationName;
    m_recDevId = other.m_recDevId;
    m_recDevIdText = other.m_recDevIdText;
    m_revYear = other.m_revYear;
    m_lineFreq = other.m_lineFreq;
    m_rateCount = other.m_rateCount;
    m_sampleRates = other.m_sampleRates;
    m_sampleCounts = other.m_sampleCounts;
    m_firstSampleTime = other.m_firstSampleTime;
    m_triggerTime = other.m_triggerTime;
    m_isAscii = other.m_isAscii;
    m_timeMult = other.m_timeMult;
    m_sampleStamps = other.m_sampleStamps;
    m_infoGroups = other.m_infoGroups;
    m_triggerOffset = other.m_triggerOffset;
    m_firstSampleOffset = other.m_firstSampleOffset;
    m_byTimestamp = other.m_byTimestamp;
    m_stampSampleCount = other.m_stampSampleCount;
    m_cumulativeEndSamples = other.m_cumulativeEndSamples;

    // Copying the lists copy-constructs their elements when either side is
    // written: full channel copies, phasor series included.
    m_analogs = other.m_analogs;
    m_digitals = other.m_digitals;
    m_analogCount = m_analogs.size();
    m_digitalCount = m_digitals.size();
    m_totalChannels = m_analogCount + m_digitalCount;

    m_startValue = other.m_startValue;
    m_sampleTimes = other.m_sampleTimes;
    m_analogMax = other.m_analogMax;
    m_showAttr = other.m_showAttr;
    m_folder = other.m_folder;
    m_baseName = other.m_baseName;
    m_lastError = other.m_lastError;
    m_hdrPath = other.m_hdrPath;
    m_cfgPath = other.m_cfgPath;
    m_datPath = other.m_datPath;
    m_infPath = other.m_infPath;
    m_dfrConfig = other.m_dfrConfig;
    return *this;
}

bool CComtradeFile::Clear()
{
    m_headerText.clear();
    m_headerFileBytes.clear();
    m_stationName.clear();
    m_revYear.clear();
    m_recDevId = -1;
    m_recDevIdText.clear();
    m_totalChannels = 0;
    m_analogCount = 0;
    m_digitalCount = 0;
    m_lineFreq = 0.0;
    m_rateCount = 0;
    m_isAscii = true;
    m_timeMult = 0.0;
    m_folder.clear();
    m_baseName.clear();
    m_hdrPath.clear();
    m_cfgPath.clear();
    m_datPath.clear();
    m_infPath.clear();
    m_sampleRates.clear();
    m_sampleCounts.clear();
    m_sampleStamps.clear();
    m_analogMax.clear();
    m_infoGroups.clear();
    m_analogs.clear();
    m_digitals.clear();
    return true;
}

void CComtradeFile::EmitLineBChanged()
{
    emit LineBChanged();
}

void CComtradeFile::EmitLineCChanged()
{
    emit LineCChanged();
}

void CComtradeFile::EmitFileOpenOver()
{
    emit FileOpenOver();
}

// ---- segments ----

int CComtradeFile::SegmentLimit() const
{
    return std::max(0, std::min<int>(m_rateCount, MaxSegments));
}

int CComtradeFile::CountOf(int k) const
{
    return k >= 0 && k < m_sampleCounts.size() ? m_sampleCounts.at(k) : 0;
}

double CComtradeFile::RateOf(int k) const
{
    return k >= 0 && k < m_sampleRates.size() ? m_sampleRates.at(k) : 0.0;
}

qint64 CComtradeFile::PixelsOf(qint64 n) const
{
    const double w = m_showAttr.m_sampleWidth;
    const double z = m_showAttr.m_zoomX;
    // A step that rounds to nothing would make every sample one point and
    // the inverse a division by zero; one pixel is the least.
    if (z >= kFullZoom) {
        const qint64 step = std::max<qint64>(1, Trunc64(w * z + 0.5));
        return n * step;
    }
    const qint64 base = std::max<qint64>(1, Trunc64(w + 0.5));
    return Trunc64(double(n) * double(base) * z);
}

qint64 CComtradeFile::DurationOf(qint64 n, double rate) const
{
    if (std::fabs(rate) < kMinRate)
        return 0;
    return Trunc64(0.5 + double(n) * 1000.0 / rate);
}

int CComtradeFile::SegmentStartSample(int k) const
{
    const int end = std::min(k, SegmentLimit());
    qint64 sum = 0;
    for (int i = 0; i < end; ++i)
        sum += CountOf(i);
    return ClampToInt(sum);
}

int CComtradeFile::SegmentStartX(int k) const
{
    return ClampToInt(PixelsOf(SegmentStartSample(k)));
}

int CComtradeFile::SegmentEndX(int k) const
{
    if (k < 0)
        return -1;
    return ClampToInt(qint64(SegmentStartX(k)) + PixelsOf(CountOf(k)));
}

int CComtradeFile::TotalSamples() const
{
    qint64 sum = 0;
    const int limit = SegmentLimit();
    for (int i = 0; i < limit; ++i)
        sum += CountOf(i);
    return ClampToInt(sum);
}

int CComtradeFile::TotalWidthX() const
{
    return ClampToInt(PixelsOf(TotalSamples()));
}

int CComtradeFile::TotalChannels() const
{
    return m_analogCount + m_digitalCount;
}

bool CComtradeFile::SegmentOfSample(int s, int& k, qint64& local, qint64& startX) const
{
    const int limit = SegmentLimit();
    qint64 before = 0;
    for (int i = 0; i < limit; ++i) {
        const int count = CountOf(i);
        if (s - before < count) {
            k = i;
            local = s - before;
            startX = PixelsOf(before);
            return true;
        }
        before += count;
    }
    return false;
}

bool CComtradeFile::SegmentAtX(int x, int& k, qint64& startX, qint64& before) const
{
    const int limit = SegmentLimit();
    qint64 sum = 0;
    for (int i = 0; i < limit; ++i) {
        const int count = CountOf(i);
        const qint64 sx = PixelsOf(sum);
        if (sx <= x && x <= sx + PixelsOf(count)) {
            k = i;
            startX = sx;
            before = sum;
            return true;
        }
        sum += count;
    }
    return false;
}

double CComtradeFile::LocalSampleAtX(qint64 localX, int count) const
{
    const double w = m_showAttr.m_sampleWidth;
    const double z = m_showAttr.m_zoomX;
    if (z >= kFullZoom) {
        const qint64 step = std::max<qint64>(1, Trunc64(w * z + 0.5));
        return double(localX) / double(step);
    }
    const double perSample = double(std::max<qint64>(1, Trunc64(w + 0.5))) * z;
    if (!(perSample > 0.0))
        return 0.0;
    // Samples are placed by truncation, so the one drawn at this pixel is
    // the first whose position reaches it; when one is, give its index so
    // that a click on a drawn sample lands on that sample.
    qint64 m = std::max<qint64>(0, Trunc64(double(localX) / perSample) - 1);
    while (m < count && PixelsOf(m) < localX)
        ++m;
    if (PixelsOf(m) == localX)
        return double(m);
    return double(localX) / perSample;
}

int CComtradeFile::SampleToX(int s) const
{
    int k = 0;
    qint64 local = 0;
    qint64 startX = 0;
    if (!SegmentOfSample(s, k, local, startX))
        return 0;
    return ClampToInt(startX + PixelsOf(local));
}

double CComtradeFile::XToSample(int x) const
{
    int k = 0;
    qint64 startX = 0;
    qint64 before = 0;
    if (!SegmentAtX(x, k, startX, before))
        return 0.0;
    return double(before) + LocalSampleAtX(x - startX, CountOf(k));
}

double CComtradeFile::XToTime(int x) const
{
    int k = 0;
    qint64 startX = 0;
    qint64 before = 0;
    if (!SegmentAtX(x, k, startX, before))
        return 0.0;
    const qint64 n = Trunc64(std::floor(LocalSampleAtX(x - startX, CountOf(k))));
    return double(SegmentStartTime64(k) + DurationOf(n, RateOf(k)));
}

int CComtradeFile::TimeToX(double t) const
{
    const int limit = SegmentLimit();
    qint64 before = 0;
    qint64 start = m_firstSampleOffset;
    for (int i = 0; i < limit; ++i) {
        const int count = CountOf(i);
        const double rate = RateOf(i);
        const qint64 end = start + DurationOf(count, rate);
        if (std::fabs(rate) >= kMinRate && t <= double(end)) {
            const qint64 n = Trunc64(0.5 + (t - double(start)) / (1000.0 / rate));
            return ClampToInt(PixelsOf(before) + PixelsOf(n));
        }
        before += count;
        start = end;
    }
    return 0;
}

qint64 CComtradeFile::SegmentStartTime64(int k) const
{
    const int end = std::min(k, SegmentLimit());
    qint64 t = m_firstSampleOffset;
    for (int i = 0; i < end; ++i)
        t += DurationOf(CountOf(i), RateOf(i));
    return t;
}

int CComtradeFile::SegmentStartTime(int k) const
{
    return ClampToInt(SegmentStartTime64(k));
}

int CComtradeFile::SegmentEndTime(int k) const
{
    return ClampToInt(SegmentStartTime64(k) + DurationOf(CountOf(k), RateOf(k)));
}

int CComtradeFile::SampleToTime(int s) const
{
    int k = 0;
    qint64 local = 0;
    qint64 startX = 0;
    if (!SegmentOfSample(s, k, local, startX))
        return 0;
    return ClampToInt(SegmentStartTime64(k) + DurationOf(local, RateOf(k)));
}

int CComtradeFile::TimeToSample(int t) const
{
    const int limit = SegmentLimit();
    qint64 before = 0;
    qint64 start = m_firstSampleOffset;
    for (int i = 0; i < limit; ++i) {
        const int count = CountOf(i);
        const double rate = RateOf(i);
        const qint64 end = start + DurationOf(count, rate);
        if (std::fabs(rate) >= kMinRate && t <= end)
            return ClampToInt(before + Trunc64(0.5 + double(t - start) / (1000.0 / rate)));
        before += count;
        start = end;
    }
    return 0;
}

qint64 CComtradeFile::SampleToAbsTime(int s) const
{
    int k = 0;
    qint64 local = 0;
    qint64 startX = 0;
    if (!SegmentOfSample(s, k, local, startX))
        return m_startValue;
    return SegmentStartTime64(k) + DurationOf(local, RateOf(k)) + m_startValue;
}

void CComtradeFile::ComputeTimeBase()
{
    m_startValue = m_firstSampleTime.isValid() ? m_firstSampleTime.toMSecsSinceEpoch() : 0;
    m_triggerOffset = 0;
    if (!m_firstSampleTime.isValid() || !m_triggerTime.isValid()) {
        m_firstSampleOffset = 0;
        return;
    }
    // Only the times of day count (records span far less than a day);
    // the difference is taken the short way round midnight.
    qint64 diff = MsOfDay(m_firstSampleTime.time()) - MsOfDay(m_triggerTime.time());
    diff = ((diff + kMsHalfDay) % kMsPerDay + kMsPerDay) % kMsPerDay - kMsHalfDay;
    m_firstSampleOffset = int(diff);
}

// ---- lookups ----

namespace {

// Largest of the first count entries; -1 when there are none.
int MaxOf(const int* values, int count)
{
    const int n = std::min<int>(count, CWaveShowAttr::MaxChannels);
    if (n <= 0)
        return -1;
    return *std::max_element(values, values + n);
}

// Whether no one of the first count entries equals the value.
bool IsFree(const int* values, int count, int value)
{
    const int n = std::max(0, std::min<int>(count, CWaveShowAttr::MaxChannels));
    return std::find(values, values + n, value) == values + n;
}

} // namespace

int CComtradeFile::MaxAnalogGroup() const
{
    return MaxOf(m_showAttr.m_anaGroup, m_analogCount);
}

bool CComtradeFile::IsAnalogGroupFree(int group) const
{
    return IsFree(m_showAttr.m_anaGroup, m_analogCount, group);
}

int CComtradeFile::MaxDigitalOrder() const
{
    return MaxOf(m_showAttr.m_dgtOrder, m_digitalCount);
}

bool CComtradeFile::IsDigitalOrderFree(int order) const
{
    return IsFree(m_showAttr.m_dgtOrder, m_digitalCount, order);
}

CAnaChannel* CComtradeFile::FindAnalog(const QString& name)
{
    for (CAnaChannel& channel : m_analogs) {
        if (channel.m_name == name)
            return &channel;
    }
    return nullptr;
}

CDgtChannel* CComtradeFile::FindDigital(const QString& name)
{
    for (CDgtChannel& channel : m_digitals) {
        if (channel.m_name == name)
            return &channel;
    }
    return nullptr;
}

WAVELABEL* CComtradeFile::LabelAt(const QPoint& p)
{
    if (!CWaveToolEnv::GetInstance()->m_showLabel)
        return nullptr;
    for (WAVELABEL& label : m_labels) {
        const QRect box(QPoint(SampleToX(label.m_sample),
                               int(Trunc64(label.m_offsetY * m_showAttr.m_anaZoom))),
                        label.m_boxSize);
        if (box.contains(p))
            return &label;
    }
    return nullptr;
}

void CComtradeFile::SetUnitMode(int mode)
{
    if (mode < 0 || mode > 2)
        return;
    for (CAnaChannel& channel : m_analogs) {
        if (mode == 0) {
            channel.m_unit = channel.m_fileUnit;
            continue;
        }
        const bool primary = mode == 1;
        switch (channel.GetUnitType()) {
        case 10:
        case 11:
            channel.m_unit = primary ? QStringLiteral("kV") : QStringLiteral("V");
            break;
        case 12:
        case 13:
            channel.m_unit = QStringLiteral("A");
            break;
        case 14:
        case 15:
            channel.m_unit = primary ? QStringLiteral("kW") : QStringLiteral("W");
            break;
        case 16:
        case 17:
            channel.m_unit = primary ? QStringLiteral("KVA") : QStringLiteral("VA");
            break;
        case 18:
        case 19:
            channel.m_unit = primary ? QStringLiteral("KVar") : QStringLiteral("Var");
            break;
        default:
            channel.m_unit.clear();
            break;
        }
    }
}

QString CComtradeFile::AuxFilePath(const QString& folder, const QString& baseName)
{
    const QString name = baseName + QStringLiteral(".AUX");
    if (folder.isEmpty())
        return name;
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

void CComtradeFile::ReadAuxFile(const QString& path)
{
    m_dfrConfig = CKRTConfigFile();
    m_dfrConfig.Load(path);
}

void CComtradeFile::WriteAuxFile(const QString& path) const
{
    m_dfrConfig.Save(path);
}

// ---- channel lists ----

namespace {

// Both channel kinds are looked up by their m_index, not by list position.
template <typename Channel>
bool DelChannel(QList<Channel>& list, int index)
{
    for (int i = 0; i < list.size(); ++i) {
        if (list.at(i).m_index == index) {
            list.removeAt(i);
            return true;
        }
    }
    return false;
}

template <typename Channel>
bool GetChannel(const QList<Channel>& list, int index, Channel& out)
{
    for (const Channel& channel : list) {
        if (channel.m_index == index) {
            out = channel;
            return true;
        }
    }
    return false;
}

} // namespace

bool DelAnaChannel(QList<CAnaChannel>& list, int index)
{
    return DelChannel(list, index);
}

bool GetAnaChannel(const QList<CAnaChannel>& list, int index, CAnaChannel& out)
{
    return GetChannel(list, index, out);
}

bool DelDgtChannel(QList<CDgtChannel>& list, int index)
{
    return DelChannel(list, index);
}

bool GetDgtChannel(const QList<CDgtChannel>& list, int index, CDgtChannel& out)
{
    return GetChannel(list, index, out);
}
