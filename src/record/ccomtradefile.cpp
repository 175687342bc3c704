/*
 * Implements the in-memory core of a fault record: copying and clearing it, converting between
 * samples, pixels and times, and searching its channels and marks. Each conversion builds a
 * TimeBase from the segment vectors, the first-sample offset and the display block, so it follows
 * the fields as they stand at the call. That offset and m_startValue are derived values:
 * ComputeTimeBase has to run after the first-sample or trigger time changes, as the setters do not
 * call it. Each date-time is paired with the form it was read in, which counts only while the two
 * still agree.
 */
#include "ccomtradefile.h"

#include <QRect>
#include <algorithm>
#include <cmath>
#include <limits>

#include "cwavetoolenv.h"
#include "safecast.h"
#include "systemfrequency.h"
#include "timebase.h"

namespace {

// The 24LL makes the product 64-bit from its first factor, and ComputeTimeBase works on in the
// same type.
const qint64 kMsPerDay = 24LL * 60 * 60 * 1000;
const qint64 kMsHalfDay = kMsPerDay / 2;

qint64 MsOfDay(const QTime& t)
{
    return ((qint64(t.hour()) * 60 + t.minute()) * 60 + t.second()) * 1000 + t.msec();
}

} // namespace

// A new record has equal first-sample and trigger times, yet its axis starts 6000 ms before the
// trigger; the first ComputeTimeBase replaces that offset with 0 unless the times have been
// changed. Initialising m_triggerTime from m_firstSampleTime relies on the header declaring
// m_firstSampleTime first.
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

// The QObject base is not assigned, so this object keeps its own parent and signal connections.
// m_loadProgress is not taken over either, as it belongs to an open running on the other object. A
// field added to the class has to be added here by hand, or in CopyRecordTimes if it concerns
// time.
CComtradeFile& CComtradeFile::operator=(const CComtradeFile& other)
{
    // Emptying the lists first would lose everything on self-assignment.
    if (this == &other)
        return *this;

    m_analogs.clear();
    m_digitals.clear();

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
    m_lineFreqText = other.m_lineFreqText;
    m_sampleRateTexts = other.m_sampleRateTexts;
    m_endSampleTexts = other.m_endSampleTexts;
    m_timeMultText = other.m_timeMultText;
    CopyRecordTimes(other, *this);
    m_isAscii = other.m_isAscii;
    m_timeMult = other.m_timeMult;
    m_sampleStamps = other.m_sampleStamps;
    // Both records then point to the same recorded samples; they are const, so neither record can
    // change them for the other.
    m_recorded = other.m_recorded;
    m_infoGroups = other.m_infoGroups;
    m_byTimestamp = other.m_byTimestamp;
    m_stampSampleCount = other.m_stampSampleCount;
    m_cumulativeEndSamples = other.m_cumulativeEndSamples;

    // Copying the lists copy-constructs their elements when either side is
    // written: full channel copies, phasor series included.
    m_analogs = other.m_analogs;
    m_digitals = other.m_digitals;
    // The counts come from the lists just copied, not from the other record's declared counts. If
    // the other declares 8 analogue channels but holds 6, the copy declares 6.
    m_analogCount = m_analogs.size();
    m_digitalCount = m_digitals.size();
    m_totalChannels = m_analogCount + m_digitalCount;

    m_labels = other.m_labels;
    m_sampleTimes = other.m_sampleTimes;
    m_analogMax = other.m_analogMax;
    m_showAttr = other.m_showAttr;
    m_folder = other.m_folder;
    m_baseName = other.m_baseName;
    m_lastError = other.m_lastError;
    m_openWarnings = other.m_openWarnings;
    m_hdrPath = other.m_hdrPath;
    m_cfgPath = other.m_cfgPath;
    m_datPath = other.m_datPath;
    m_infPath = other.m_infPath;
    m_dfrConfig = other.m_dfrConfig;
    m_cfgCodec = other.m_cfgCodec;
    m_labelCodec = other.m_labelCodec;
    m_labelFile = other.m_labelFile;
    return *this;
}

// With m_rateCount back at 0, SegmentLimit gives 0 and the conversions have no segment to work on,
// although the start value and offsets keep their old numbers.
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
    m_lineFreqText.clear();
    m_sampleRateTexts.clear();
    m_endSampleTexts.clear();
    m_timeMultText.clear();
    m_sampleStamps.clear();
    // Lets go of this record's share only; a record assigned from this one still holds the
    // recorded samples.
    m_recorded.reset();
    m_analogMax.clear();
    m_infoGroups = ParamGroupList();
    m_labelFile.Forget();
    m_analogs.clear();
    m_digitals.clear();
    m_openWarnings.clear();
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
    // A negative rate count gives 0 and one of 20000 gives 10000, so a walk stays bounded whatever
    // count was declared.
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

// Nothing is cached, so a new zoom or segment list takes effect at the next call. The price is a
// new TimeBase for each conversion; code converting many positions can take one here and ask it
// directly.
TimeBase CComtradeFile::Time() const
{
    return TimeBase(m_sampleRates, m_sampleCounts, SegmentLimit(), m_firstSampleOffset,
                    PixelRule(m_showAttr.m_sampleWidth, m_showAttr.m_zoomX));
}

double CComtradeFile::SystemHz() const
{
    return SystemFrequency::OfLineFrequency(m_lineFreq);
}

int CComtradeFile::SegmentStartSample(int k) const
{
    return ClampToInt(Time().SegmentStartSample(k));
}

int CComtradeFile::SegmentStartX(int k) const
{
    return ClampToInt(Time().SegmentStartX(k));
}

int CComtradeFile::SegmentEndX(int k) const
{
    return ClampToInt(Time().SegmentEndX(k));
}

int CComtradeFile::TotalSamples() const
{
    return ClampToInt(Time().TotalSamples());
}

int CComtradeFile::TotalWidthX() const
{
    return ClampToInt(Time().TotalWidth());
}

// Adds the two counts afresh instead of returning m_totalChannels, so it stays right when only one
// of the counts has been changed.
int CComtradeFile::TotalChannels() const
{
    return m_analogCount + m_digitalCount;
}

int CComtradeFile::UsableAnalogCount() const
{
    // With 8 channels declared and 6 read, the result is 6. The casts give std::min's list a
    // single type, which it needs.
    return std::max(0, std::min({m_analogCount, int(m_analogs.size()), int(MaxAnalogs)}));
}

int CComtradeFile::UsableDigitalCount() const
{
    return std::max(0, std::min({m_digitalCount, int(m_digitals.size()), int(MaxDigitals)}));
}

int CComtradeFile::SampleToX(int s) const
{
    return ClampToInt(Time().SampleToX(s));
}

double CComtradeFile::XToSample(int x) const
{
    return Time().XToSample(x);
}

double CComtradeFile::XToTime(int x) const
{
    return Time().XToTime(x);
}

int CComtradeFile::TimeToX(double t) const
{
    return ClampToInt(Time().TimeToX(t));
}

int CComtradeFile::SegmentStartTime(int k) const
{
    return ClampToInt(Time().SegmentStartTime(k));
}

int CComtradeFile::SegmentEndTime(int k) const
{
    return ClampToInt(Time().SegmentEndTime(k));
}

int CComtradeFile::SampleToTime(int s) const
{
    return ClampToInt(Time().SampleToTime(s));
}

int CComtradeFile::TimeToSample(int t) const
{
    return ClampToInt(Time().TimeToSample(t));
}

// The sum stays 64-bit, as milliseconds since the epoch exceed the int range. It is only as
// current as m_startValue, which ComputeTimeBase sets.
qint64 CComtradeFile::SampleToAbsTime(int s) const
{
    // The first sample's date-time plus the sample's time from the first
    // sample (not from the trigger).
    return m_startValue + Time().SampleFromFirst(s);
}

void CComtradeFile::ComputeTimeBase()
{
    m_startValue = m_firstSampleTime.isValid() ? m_firstSampleTime.toMSecsSinceEpoch() : 0;
    m_triggerOffset = 0;
    // With either time missing there is no distance to measure, so the first sample is placed at
    // the trigger, at 0 ms. m_startValue still holds the first sample's time if that one is valid.
    if (!m_firstSampleTime.isValid() || !m_triggerTime.isValid()) {
        m_firstSampleOffset = 0;
        return;
    }
    // Only the times of day count (records span far less than a day);
    // the difference is taken the short way round midnight.
    qint64 diff = MsOfDay(m_firstSampleTime.time()) - MsOfDay(m_triggerTime.time());
    // First sample 23:59:59.500 and trigger 00:00:00.100 give 86399500 - 100 = 86399400; adding
    // half a day, reducing to one day and taking the half day off again leaves -600, so the record
    // starts 600 ms before the trigger. The inner % can be negative in C++, hence the added day
    // and the second %. The result lies from -43200000 to 43199999 and fits an int.
    diff = ((diff + kMsHalfDay) % kMsPerDay + kMsPerDay) % kMsPerDay - kMsHalfDay;
    m_firstSampleOffset = int(diff);
}

namespace {

// The time with its form while the form belongs to it; otherwise in the
// order the record's dates are read in, so that the file written reads back
// with the same dates.
CfgDateTime CfgTimeOf(const QDateTime& time, const CfgDateTime& form, const QString& revYear)
{
    // QDateTime holds milliseconds, so the microseconds kept in the form do not disturb the
    // comparison. Validity is compared as well, so that an invalid time is not matched with a
    // valid one.
    if (form.time == time && form.time.isValid() == time.isValid())
        return form;
    CfgDateTime plain;
    plain.time = time;
    plain.order = CfgDateOrderOfRecord(CWaveToolEnv::GetInstance()->m_dateOption, revYear);
    return plain;
}

} // namespace

CfgDateTime CComtradeFile::FirstSampleCfgTime() const
{
    return CfgTimeOf(m_firstSampleTime, m_firstSampleForm, m_revYear);
}

CfgDateTime CComtradeFile::TriggerCfgTime() const
{
    return CfgTimeOf(m_triggerTime, m_triggerForm, m_revYear);
}

// Sets the time and its form together, which is what lets FirstSampleCfgTime return the form.
// Assigning a different value to m_firstSampleTime alone makes the form lapse.
void CComtradeFile::SetFirstSampleTime(const CfgDateTime& time)
{
    m_firstSampleTime = time.time;
    m_firstSampleForm = time;
}

void CComtradeFile::SetTriggerTime(const CfgDateTime& time)
{
    m_triggerTime = time.time;
    m_triggerForm = time;
}

// Copies the derived start value and offsets instead of recomputing them, so the target's axis
// matches even where the source's offset is not what ComputeTimeBase would give, such as the -6000
// of a new record.
void CopyRecordTimes(const CComtradeFile& from, CComtradeFile& to)
{
    to.m_firstSampleTime = from.m_firstSampleTime;
    to.m_triggerTime = from.m_triggerTime;
    to.m_firstSampleForm = from.m_firstSampleForm;
    to.m_triggerForm = from.m_triggerForm;
    to.m_startValue = from.m_startValue;
    to.m_triggerOffset = from.m_triggerOffset;
    to.m_firstSampleOffset = from.m_firstSampleOffset;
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
    // The lower limit of 0 matters: a negative count would put the end before the start and
    // std::find would run out of the array. With no entries, every value is free.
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

// Gives the first channel whose name matches exactly, case included. The pointer leads into
// m_analogs and must not be kept across a change to that list.
CAnaChannel* CComtradeFile::FindAnalog(const QString& name)
{
    // Walking the list by non-const reference detaches it if an assigned record still shares it,
    // so a change made through the returned pointer stays in this record.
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
        // The vertical offset follows the analogue zoom, while the box size is passed on unscaled.
        // Where boxes overlap, the mark earliest in m_labels wins.
        const QRect box = MarkBox(SampleToX(label.m_sample),
                                  Trunc64(label.m_offsetY * m_showAttr.m_anaZoom),
                                  label.m_boxSize);
        if (box.contains(p))
            return &label;
    }
    return nullptr;
}

// Changes only the unit text, not the samples. A mode outside 0 to 2 leaves the units as they are.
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
            // Types 12 and 13 read the same in both modes, unlike type 14, which shows kW as
            // primary and W as secondary.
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
            // Any other type loses its shown unit in modes 1 and 2; mode 0 brings it back from
            // m_fileUnit.
            channel.m_unit.clear();
            break;
        }
    }
}

// Folder "/data" or "/data/" with base name "REC1" gives "/data/REC1.AUX"; an empty folder gives
// the bare "REC1.AUX", without a leading slash that would point to the root.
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
    m_dfrConfig.Load(path, RecordTextEncoding());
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
            // Returning at once means the shifted positions do not matter, and a second channel
            // with the same m_index stays. The remaining channels keep their numbers.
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
            // Copies the whole channel out; when no number matches, the caller's object is left
            // untouched.
            out = channel;
            return true;
        }
    }
    return false;
}

} // namespace

// Works on the bare list, so a caller passing a record's m_analogs has to bring m_analogCount and
// m_totalChannels into line itself.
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
