/*
 * Computes on a working record, m_file, and keeps the settings and results in the object between
 * calls. A run sets the record with SetWaveList and the settings with SetParam, calls Compute,
 * then collects results with GetParam or GetWaveList. Compute adds its result channels to m_file
 * itself, and GetWaveList finds them there by name, so setting a new record in between loses them.
 * Peak values and event rows live in members instead and leave through GetParam. The calculation
 * type decides which settings are read, which kernel runs and what is handed back.
 */
#include "cbasecompute.h"

#include <algorithm>

#include "analysisrefusal.h"
#include "computedialogs.h"
#include "cuiseam.h"
#include "paramlist.h"

namespace {

// Names of the calculation types 1 to 11, as "Calculation Type" gives them.
const char* const kTypeNames[] = {
    QT_TRANSLATE_NOOP("CBaseCompute", "RMS Angle Calculation"),
    QT_TRANSLATE_NOOP("CBaseCompute", "Frequency Calculation"),
    QT_TRANSLATE_NOOP("CBaseCompute", "Average Calculation"),
    QT_TRANSLATE_NOOP("CBaseCompute", "Peak Calculation"),
    QT_TRANSLATE_NOOP("CBaseCompute", "Trip Calculation"),
    QT_TRANSLATE_NOOP("CBaseCompute", "Clear SOE"),
    QT_TRANSLATE_NOOP("CBaseCompute", "Wave Output"),
    QT_TRANSLATE_NOOP("CBaseCompute", "Multiplication"),
    QT_TRANSLATE_NOOP("CBaseCompute", "Division"),
    QT_TRANSLATE_NOOP("CBaseCompute", "Absolute Value"),
    QT_TRANSLATE_NOOP("CBaseCompute", "N-th Power"),
};
// The position in the table is the type number less one, so the names must stay in the order of
// CalcType; a new type needs both its enum value and its name at the end.
const int kTypeCount = int(sizeof(kTypeNames) / sizeof(kTypeNames[0]));

// Degrees to radians as the angle channel has always been converted.
const double kPi = 3.14159265359;

// Where a value stands against the trip bounds.
enum class Limit { Inside, Over, Under };

} // namespace

// Starts with no type chosen, so Compute on a record with segments does nothing and returns 0
// until SetParam has recognised a type name. An average window of 24 samples applies when the list
// names none.
CBaseCompute::CBaseCompute()
    : m_calcType(NoType),
      m_angleRadian(0),
      m_avgCount(24),
      m_maxValue(0.0),
      m_minValue(0.0),
      m_lowerBound(0.0),
      m_upperBound(0.0),
      m_multiFactor(1.0),
      m_addFactor(0.0),
      m_divFactor(1.0),
      m_power(1)
{
    // The array has no initialiser above and would hold indeterminate values; SetParam leaves a
    // page untouched when its key is missing, so the off state has to come from here.
    std::fill(m_outputPages, m_outputPages + kPages, false);
}

// ---- parameter lists ----

bool CBaseCompute::FindParam(const QList<ParamGroup>* list, const QString& key,
                             QString& value) const
{
    return FindParamValue(list, key, value);
}

void CBaseCompute::SaveParam(QList<ParamGroup>* list, const QString& key,
                             const QString& value) const
{
    StoreParamValue(list, key, value, tr("Base Compute"), tr(kParamOrganisation));
}

QString CBaseCompute::TimeToString(const QDateTime& time)
{
    return ParamFromTime(time);
}

// Compares with the translated names, so the text must be in the language now in use. The first
// entry, "RMS Angle Calculation", is found at t = 0 and gives type 1.
int CBaseCompute::TypeOfName(const QString& name) const
{
    for (int t = 0; t < kTypeCount; ++t) {
        if (name == tr(kTypeNames[t]))
            return t + 1;
    }
    return NoType;
}

void CBaseCompute::ReadText(const QList<ParamGroup>* list, const QString& key,
                            QString& target) const
{
    QString value;
    if (FindParam(list, key, value))
        target = value;
}

void CBaseCompute::ReadDouble(const QList<ParamGroup>* list, const QString& key,
                              double& target) const
{
    QString value;
    if (FindParam(list, key, value))
        target = ParamToDouble(value);
}

void CBaseCompute::ReadInt(const QList<ParamGroup>* list, const QString& key, int& target) const
{
    QString value;
    if (FindParam(list, key, value))
        target = ParamToInt(value);
}

void CBaseCompute::ReadTime(const QList<ParamGroup>* list, const QString& key,
                            QDateTime& target) const
{
    QString value;
    if (FindParam(list, key, value))
        target = ParamToTime(value);
}

// Reads the type first, because it selects the keys looked up next, then the page switches, which
// apply to any type. A key the list lacks leaves its setting as an earlier call left it, except
// for the output waves, which are rebuilt. Keys go through tr, so the list must have been written
// in the language now in use. The result is 0 even when nothing was found.
int CBaseCompute::SetParam(QList<ParamGroup>* list)
{
    QString value;
    if (FindParam(list, tr("Calculation Type"), value)) {
        const int type = TypeOfName(value);
        // An unknown name keeps the type already set, so the rest of the list is then read with
        // that type's keys.
        if (type != NoType)
            m_calcType = type;
    }

    switch (m_calcType) {
    case RmsAngleType:
        ReadText(list, tr("Wave Name"), m_waveName);
        ReadText(list, tr("RMS Name"), m_rmsName);
        ReadText(list, tr("Angle Name"), m_angleName);
        // Any text other than the translated "Degree" selects radians; a missing key keeps the
        // present choice.
        if (FindParam(list, tr("Angle Type"), value))
            m_angleRadian = value == tr("Degree") ? 0 : 1;
        break;
    case FrequencyType:
        ReadText(list, tr("Wave Name"), m_waveName);
        ReadText(list, tr("Frequency Name"), m_freqName);
        break;
    case AverageType:
        ReadText(list, tr("Wave Name"), m_waveName);
        ReadInt(list, tr("Average Dot Count"), m_avgCount);
        ReadText(list, tr("Average Value Name"), m_avgName);
        break;
    case PeakType:
        ReadText(list, tr("Wave Name"), m_waveName);
        ReadDouble(list, tr("Max"), m_maxValue);
        ReadDouble(list, tr("Min"), m_minValue);
        ReadTime(list, tr("Start Time"), m_startTime);
        ReadTime(list, tr("End Time"), m_endTime);
        // The extremes and their times are results that ComputePeak overwrites. Reading them here
        // restores what GetParam stored from an earlier run.
        ReadTime(list, tr("Time of Max Value"), m_maxTime);
        ReadTime(list, tr("Time of Min Value"), m_minTime);
        break;
    case TripType:
        ReadText(list, tr("Wave Name"), m_waveName);
        ReadDouble(list, tr("Analog Lower Bound"), m_lowerBound);
        ReadDouble(list, tr("Analog Upper Bound"), m_upperBound);
        break;
    case WaveOutputType:
        // Emptied first, so that a shorter list does not keep names from the previous one; a list
        // without these keys ends with no output wave.
        m_outputWaves.clear();
        for (int n = 1; n <= kMaxOutputWaves; ++n) {
            // The numbering has to be unbroken from 1: with waves 1, 2 and 4 in the list, two are
            // taken and the fourth is not reached.
            if (!FindParam(list, NumberedKey(tr("Output Wave"), n), value))
                break;
            m_outputWaves.append(value);
        }
        break;
    case MultiplicationType:
    case DivisionType:
    case AbsoluteType:
    case PowerType:
        ReadText(list, tr("Input Wave Name"), m_waveName);
        ReadText(list, tr("Output Wave Name"), m_outputName);
        // The division has a key of its own for its factor; the other three kinds, the absolute
        // value included, read the multiplying one.
        if (m_calcType == DivisionType)
            ReadDouble(list, tr("Division Factor"), m_divFactor);
        else
            ReadDouble(list, tr("Multi Factor"), m_multiFactor);
        ReadDouble(list, tr("Additional Factor"), m_addFactor);
        if (m_calcType == PowerType)
            ReadInt(list, tr("n-th Power Factor"), m_power);
        break;
    default:
        break;
    }

    for (int p = 1; p <= kPages; ++p) {
        // Pages are numbered from 1 in the keys and from 0 in the array: page 8 is stored at index
        // 7.
        if (FindParam(list, NumberedKey(tr("Output Page"), p), value))
            m_outputPages[p - 1] = ParamIsOn(value);
    }
    return 0;
}

// Writes settings and results under the keys SetParam reads, plus the event rows, which SetParam
// does not read back. The r.m.s., frequency and arithmetic types store the page switches alone,
// since their results are channels and leave through GetWaveList.
int CBaseCompute::GetParam(QList<ParamGroup>* list)
{
    switch (m_calcType) {
    case AverageType:
        SaveParam(list, tr("Wave Name"), m_waveName);
        SaveParam(list, tr("Average Value Name"), m_avgName);
        SaveParam(list, tr("Average Dot Count"), ParamFromInt(m_avgCount));
        break;
    case PeakType:
        SaveParam(list, tr("Wave Name"), m_waveName);
        SaveParam(list, tr("Start Time"), TimeToString(m_startTime));
        SaveParam(list, tr("End Time"), TimeToString(m_endTime));
        SaveParam(list, tr("Max"), ParamFromDouble(m_maxValue));
        SaveParam(list, tr("Time of Max Value"), TimeToString(m_maxTime));
        SaveParam(list, tr("Min"), ParamFromDouble(m_minValue));
        SaveParam(list, tr("Time of Min Value"), TimeToString(m_minTime));
        break;
    case TripType:
        SaveParam(list, tr("Wave Name"), m_waveName);
        SaveParam(list, tr("Analog Lower Bound"), ParamFromDouble(m_lowerBound));
        SaveParam(list, tr("Analog Upper Bound"), ParamFromDouble(m_upperBound));
        // Rows are numbered from 0, unlike the output waves and pages, which start at 1.
        for (int i = 0; i < m_soeList.size(); ++i) {
            const SoeItem& row = m_soeList.at(i);
            const QString number = QString::number(i);
            // The key is translated before the number is put in, so a translation has to keep the
            // "%d". Untranslated, row 0 is stored as "SOETime0", "SOEType0" and "SOEValue0".
            SaveParam(list, tr("SOETime%d").replace(QLatin1String("%d"), number),
                      TimeToString(row.m_time));
            SaveParam(list, tr("SOEType%d").replace(QLatin1String("%d"), number), row.m_type);
            SaveParam(list, tr("SOEValue%d").replace(QLatin1String("%d"), number),
                      ParamFromDouble(row.m_value));
        }
        break;
    case WaveOutputType:
        for (int n = 0; n < m_outputWaves.size(); ++n)
            SaveParam(list, NumberedKey(tr("Output Wave"), n + 1), m_outputWaves.at(n));
        break;
    default:
        break;
    }
    for (int p = 1; p <= kPages; ++p)
        SaveParam(list, NumberedKey(tr("Output Page"), p), ParamFromSwitch(m_outputPages[p - 1]));
    return 0;
}

// ---- dialog ----

int CBaseCompute::ParamDialog()
{
    // The same -1 answers a type without a dialog and a dialog that was not accepted; 0 means that
    // the choice was taken over.
    if (m_calcType != WaveOutputType)
        return -1;
    // The dialog edits this separate set of settings, so the members stay as they were unless it
    // is accepted.
    WaveOutputSettings settings;
    settings.channels = AnalogueChannelNames(m_file);
    for (const CDgtChannel& channel : m_file.m_digitals)
        settings.channels.append(channel.m_name);
    settings.outputWaves = m_outputWaves;
    // Copies kPages switches without a size check, so outputPages must hold at least that many; on
    // the way back it must hold no more, or the copy would run past m_outputPages.
    std::copy(m_outputPages, m_outputPages + kPages, settings.outputPages.begin());

    if (!ComputeDialogs::instance()->editWaveOutput(settings))
        return -1;

    std::copy(settings.outputPages.begin(), settings.outputPages.end(), m_outputPages);
    m_outputWaves = settings.outputWaves;
    return 0;
}

// Leaves the type alone: GetWaveList uses these names only while the type is WaveOutputType, so
// the caller has to select that as well.
void CBaseCompute::SetOutputWaves(const QStringList& names)
{
    m_outputPages[0] = true;
    std::fill(m_outputPages + 1, m_outputPages + kPages, false);
    m_outputWaves = names;
}

// ---- records ----

int CBaseCompute::SetWaveList(CComtradeFile& source)
{
    // Replaces the working record together with any result channels Compute added to it. The event
    // rows are not touched, which lets them build up over several records or channels.
    m_file = source;
    return 0;
}

// Fills the output in two steps: the header fields and sampling segments first, then the channels
// by name. The type must still be the one Compute ran with, since it picks the names. Returns 1
// for a null output or when the segments cannot be set up.
int CBaseCompute::GetWaveList(CComtradeFile* out)
{
    if (!out)
        return 1;
    out->m_revYear = m_file.m_revYear;
    out->m_isAscii = m_file.m_isAscii;
    out->m_headerText = m_file.m_headerText;
    out->m_stationName = m_file.m_stationName;
    out->m_recDevId = m_file.m_recDevId;
    out->m_timeMult = m_file.m_timeMult;
    if (!StartOutputRecord(m_file, *out))
        return 1;

    QStringList names;
    // The source goes before its results, which gives the channels their order in the output.
    // Peak, trip and clearing fall to the default and add no channel.
    switch (m_calcType) {
    case RmsAngleType:
        names << m_waveName << m_rmsName << m_angleName;
        break;
    case FrequencyType:
        names << m_waveName << m_freqName;
        break;
    case AverageType:
        names << m_waveName << m_avgName;
        break;
    case WaveOutputType:
        names = m_outputWaves;
        break;
    case MultiplicationType:
    case DivisionType:
    case AbsoluteType:
    case PowerType:
        names << m_waveName << m_outputName;
        break;
    default:
        break;
    }
    // What the copy returns is not looked at, so a name that is not in the record does not change
    // the result of 0.
    for (const QString& name : qAsConst(names))
        CopyChannelByName(out, name);
    return 0;
}

void CBaseCompute::AddAnaChannel(const QString& name, const QString& unit, int typeCode,
                                 const SegmentTable& segments, const QVector<double>& values)
{
    AddComputedChannel(m_file, name, unit, typeCode, segments, values);
}

int CBaseCompute::CopyChannelByName(CComtradeFile* out, const QString& name) const
{
    // The leading :: is needed: inside the class the member of the same name hides the free
    // function, and the call would not compile. A null output gives 0.
    return out ? ::CopyChannelByName(m_file, *out, name, ChannelMatch::TrimmedAnyKind) : 0;
}

// ---- calculations ----

QString CBaseCompute::SourceUnit() const
{
    // The unit the source's values are in, which its results are in too
    // (not the shown unit, which the value mode rewrites).
    const CAnaChannel* source = FindAnalogExact(m_file, m_waveName);
    return source ? source->m_fileUnit : QString();
}

// The index counts from the first sample of the record across segment borders. Counts and rates of
// the whole table are passed because the time between samples can differ from one segment to the
// next.
QDateTime CBaseCompute::TimeOfIndex(const SegmentTable& table, int index) const
{
    return ComputeKernels::IndexToTime(index, m_file.m_firstSampleTime, table.size(),
                                       table.counts.constData(), table.rates.constData());
}

void CBaseCompute::AddSoeRow(const SegmentTable& table, int index, double value,
                             const QString& text)
{
    // Once 1000 rows are held, later events are dropped silently, so the earliest are the ones
    // kept.
    if (m_soeList.size() >= kMaxSoeRows)
        return;
    SoeItem row;
    row.m_time = TimeOfIndex(table, index);
    row.m_value = value;
    // Name and text are joined without a separator: channel "Ia" going over its bound gives
    // "IaOver Upper Limited" in the untranslated text.
    row.m_type = m_waveName + text;
    m_soeList.append(row);
}

// Clears the rows, or checks the record and hands the work to the calculation of the type. Returns
// 1 when the record has no segments or was refused, and 0 otherwise, also for types with nothing
// to compute, such as the wave output.
int CBaseCompute::Compute()
{
    // Handled before the record is looked at, so the rows can be cleared without a record having
    // been set.
    if (m_calcType == ClearSoeType) {
        m_soeList.clear();
        return 0;
    }
    if (m_file.m_sampleRates.isEmpty() || m_file.m_sampleCounts.isEmpty())
        return 1;
    const SegmentTable table = SegmentTableOf(m_file);
    // Reset on each run that gets this far, so that a refusal told for an earlier record does not
    // stay set for this one.
    SetToldRefusal(false);
    // The quantities taken over a cycle of the system frequency: a record
    // too coarse or too short for one is said so once, and nothing stored.
    const QString outcome = CycleOutcome();
    // An empty outcome marks a type that needs no full cycle, and the && then skips the check and
    // its message box. No roles are passed, so a missing source channel is not among the reasons
    // given here.
    if (!outcome.isEmpty() && AnalysisRefusal::Refuse({}, m_file, {}, table, outcome)) {
        SetToldRefusal(true);
        return 1;
    }

    switch (m_calcType) {
    case RmsAngleType:
        ComputeRmsAngle(table);
        break;
    case FrequencyType:
    case AverageType:
    case MultiplicationType:
    case DivisionType:
    case AbsoluteType:
    case PowerType:
        ComputeSingleSeries(table);
        break;
    case PeakType:
        ComputePeak(table);
        break;
    case TripType:
        ComputeTrip(table);
        break;
    default:
        break;
    }
    return 0;
}

// Serves both as the message text and as the switch for the check in Compute: a new type taken
// over a cycle must get a text here, or a record too short for it is not refused.
QString CBaseCompute::CycleOutcome() const
{
    switch (m_calcType) {
    case RmsAngleType:
        return tr("The RMS value and angle are not computed.");
    case FrequencyType:
        return tr("The frequency is not computed.");
    case PeakType:
        return tr("The peak value is not computed.");
    case TripType:
        return tr("The trips are not found.");
    default:
        return QString();
    }
}

void CBaseCompute::ComputeRmsAngle(const SegmentTable& table)
{
    const QString unit = SourceUnit();
    // The kernel fills two series in one pass, the r.m.s. values in out[0] and the angles in
    // out[1]; they come back as series 0 and 1 over the whole record.
    QVector<QVector<double>> series = RunPerSegment(
        table, FindAnalogExact(m_file, m_waveName), 2,
        [hz = table.systemHz](const double* x, int c, int rate, double* const* out) {
            ComputeKernels::RmsAngle(x, c, rate, out[0], out[1], hz);
        });
    AddAnaChannel(m_rmsName, unit, kTypeRms, table, series.at(0));
    QVector<double>& angles = series[1];
    if (m_angleRadian == 1) {
        // The kernel's angles are in degrees and are converted in place: 90 becomes about 1.5708.
        // The radian channel is stored with an empty unit.
        for (double& a : angles)
            a = a * kPi / 180.0;
        AddAnaChannel(m_angleName, QString(), kTypeAngle, table, angles);
    } else {
        AddAnaChannel(m_angleName, tr("Degree"), kTypeAngle, table, angles);
    }
}

// Chooses a kernel, a channel name and a unit by type, then runs the kernel over the segments and
// stores its one result series. The name and unit set at the top suit the arithmetic types;
// frequency replaces both, and the average replaces the name but keeps the source's unit.
void CBaseCompute::ComputeSingleSeries(const SegmentTable& table)
{
    SegmentKernel kernel;
    QString name = m_outputName;
    QString unit = SourceUnit();
    ComputeKernels::ArithmeticFactors factors;
    factors.factor = m_multiFactor;
    factors.addend = m_addFactor;
    factors.divisor = m_divFactor;
    factors.exponent = m_power;
    const auto arithmetic = [factors](ComputeKernels::Arithmetic kind) {
        // The inner lambda copies factors and kind, because it is kept in kernel and runs after
        // this call has returned; a reference to kind would dangle by then.
        return [factors, kind](const double* x, int c, int, double* const* out) {
            ComputeKernels::ChannelArithmetic(kind, factors, x, c, out[0]);
        };
    };

    switch (m_calcType) {
    case FrequencyType:
        name = m_freqName;
        unit = QStringLiteral("Hz");
        kernel = [hz = table.systemHz](const double* x, int c, int rate, double* const* out) {
            ComputeKernels::Frequency(x, c, rate, out[0], hz);
        };
        break;
    case AverageType: {
        name = m_avgName;
        const int n = m_avgCount;
        kernel = [n](const double* x, int c, int, double* const* out) {
            ComputeKernels::MovingAverage(x, c, n, out[0]);
        };
        break;
    }
    case MultiplicationType:
        kernel = arithmetic(ComputeKernels::Arithmetic::Multiply);
        break;
    case DivisionType:
        kernel = arithmetic(ComputeKernels::Arithmetic::Divide);
        break;
    case AbsoluteType:
        kernel = arithmetic(ComputeKernels::Arithmetic::Absolute);
        break;
    case PowerType:
        kernel = arithmetic(ComputeKernels::Arithmetic::Power);
        break;
    default:
        // Leaves before anything is run, since no kernel has been chosen for such a type.
        return;
    }
    const QVector<QVector<double>> series =
        RunPerSegment(table, FindAnalogExact(m_file, m_waveName), 1, kernel);
    AddAnaChannel(name, unit, kTypeBaseResult, table, series.at(0));
}

// Searches the r.m.s. series, not the raw samples, for its extremes between the start and end
// times. The angles of the same kernel are computed along with it and not used.
void CBaseCompute::ComputePeak(const SegmentTable& table)
{
    const QVector<QVector<double>> series = RunPerSegment(
        table, FindAnalogExact(m_file, m_waveName), 2,
        [hz = table.systemHz](const double* x, int c, int rate, double* const* out) {
            ComputeKernels::RmsAngle(x, c, rate, out[0], out[1], hz);
        });
    const QVector<double>& v = series.at(0);
    const int n = table.total;
    const QDateTime& start = m_file.m_firstSampleTime;
    // An unset start or end time stands for the first or the last sample.
    const int i1 = m_startTime.isNull()
                       ? 0
                       : ComputeKernels::TimeToIndex(m_startTime, start, table.size(),
                                                     table.counts.constData(),
                                                     table.rates.constData());
    const int i2 = m_endTime.isNull()
                       ? n - 1
                       : ComputeKernels::TimeToIndex(m_endTime, start, table.size(),
                                                     table.counts.constData(),
                                                     table.rates.constData());
    // Starting values beyond any expected reading, so that the first sample examined replaces
    // both. If the time window holds no sample they remain, and both times are those of the start
    // index.
    m_maxValue = -1e20;
    m_minValue = 1e20;
    int maxIndex = i1;
    int minIndex = i1;
    // The bounds keep the index inside the record when a chosen time lies outside it.
    for (int i = std::max(0, i1); i <= i2 && i < n; ++i) {
        // The strict comparison keeps the earliest of equal values: for 5, 9, 9, 3 the maximum is
        // at index 1 and the minimum at index 3.
        if (v.at(i) > m_maxValue) {
            m_maxValue = v.at(i);
            maxIndex = i;
        }
        if (v.at(i) < m_minValue) {
            m_minValue = v.at(i);
            minIndex = i;
        }
    }
    m_maxTime = TimeOfIndex(table, maxIndex);
    m_minTime = TimeOfIndex(table, minIndex);
}

// Builds one watched series over the whole record, then walks it for changes and adds a row for
// each. The walk runs across segment borders with its state kept, so a border by itself makes no
// row.
void CBaseCompute::ComputeTrip(const SegmentTable& table)
{
    const CAnaChannel* analog = FindAnalogExact(m_file, m_waveName);
    const CDgtChannel* status = FindStatusExact(m_file, m_waveName);
    const int n = table.total;

    // The watched series: the r.m.s. value of an analogue channel, or the
    // 0/1 values of a status channel of the name (which win).
    QVector<double> watched(n);
    QVector<double> input;
    QVector<double> angles;
    for (int q = 0; q < table.size(); ++q) {
        const int count = table.counts.at(q);
        const int offset = table.offsets.at(q);
        if (count <= 0)
            continue;
        // Sized to the segment before its data pointer is handed out, as segments can differ in
        // length.
        input.resize(count);
        AnalogSegmentValues(analog, offset, count, input.data());
        StatusSegmentValues(status, offset, count, input.data());
        if (analog) {
            // The kernel needs room for its angles, though only the r.m.s. values are used here.
            // They go straight to the segment's place in the watched series, at its offset.
            angles.fill(0.0, count);
            ComputeKernels::RmsAngle(input.constData(), count, table.rates.at(q),
                                     watched.data() + offset, angles.data(), table.systemHz);
        }
        if (status)
            std::copy(input.constBegin(), input.constEnd(), watched.begin() + offset);
    }

    if (analog) {
        // Starting inside means that a record already beyond a bound at its first sample gets a
        // row at index 0.
        Limit limit = Limit::Inside;
        for (int i = 0; i < n; ++i) {
            const double v = watched.at(i);
            // A value equal to a bound counts as beyond it. With bounds 10 and 90, the values 50,
            // 95, 96, 40, 5 give rows at index 1 (over), 3 (recovery) and 4 (under); 96 adds none
            // because the state has not changed. A direct jump from over to under writes the under
            // row without a recovery.
            if (v >= m_upperBound) {
                if (limit != Limit::Over) {
                    limit = Limit::Over;
                    AddSoeRow(table, i, v, tr("Over Upper Limited"));
                }
            } else if (v <= m_lowerBound) {
                if (limit != Limit::Under) {
                    limit = Limit::Under;
                    AddSoeRow(table, i, v, tr("Over Lower Limited"));
                }
            } else if (limit == Limit::Over) {
                limit = Limit::Inside;
                AddSoeRow(table, i, v, tr("Recovery From Over Upper Limited"));
            } else if (limit == Limit::Under) {
                limit = Limit::Inside;
                AddSoeRow(table, i, v, tr("Recovery From Over Lower Limited"));
            }
        }
    }

    if (status) {
        // Untranslated, the two texts read "Action/Turn On(1)" and "Recovery/Turn Off(1)"; the 1
        // is part of both.
        const QString turnOn = QStringLiteral("%1/%2(1)").arg(tr("Action"), tr("Turn On"));
        const QString turnOff = QStringLiteral("%1/%2(1)").arg(tr("Recovery"), tr("Turn Off"));
        // The first sample sets the starting state, so a contact closed from the beginning makes
        // no row. The test of n keeps at(0) from being called on an empty series.
        bool on = n > 0 && watched.at(0) >= 0.5;
        for (int i = 0; i < n; ++i) {
            // For 1, 1, 0, 0, 1 the rows fall at index 2 (off) and 4 (on).
            const bool high = watched.at(i) >= 0.5;
            if (high == on)
                continue;
            on = high;
            // The stored value is 1.0 in both directions, so a reader has to take the direction
            // from the text.
            AddSoeRow(table, i, 1.0, high ? turnOn : turnOff);
        }
    }
}

int CBaseCompute::ShowResult()
{
    return 0;
}

int CBaseCompute::Reserved()
{
    return 0;
}

// ---- create and release ----

CBaseCompute* CreateBaseCompute()
{
    // The object belongs to the caller, who hands it back to ReleaseBaseCompute.
    return new CBaseCompute;
}

// Deletes through the interface pointer, which relies on a virtual destructor there; a null
// pointer does nothing. The pointer must not be used afterwards.
void ReleaseBaseCompute(CPluginInterface* compute)
{
    delete compute;
}
