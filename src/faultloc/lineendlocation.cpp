#include "lineendlocation.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "analysisrefusal.h"
#include "ccomtradefile.h"
#include "cfaultlocation.h"
#include "faultphaserule.h"
#include "locationkernel.h"

namespace {

// The texts share the outside locator's translation context.
class LocatorText
{
    Q_DECLARE_TR_FUNCTIONS(Quillmark)
};

// The settings of the fault phase rule, relative to the rated current In
// and voltage Un that the first cycle gives.
constexpr double kStartShare = 0.2;
constexpr double kZeroSeqCurrentDelta = 0.1;
constexpr double kZeroSeqCurrent = 0.1;
constexpr double kZeroSeqVoltage = 0.1;
constexpr double kThreePhase = 1.5;

// What counts as the fault's and not the recorder's noise. A quiet channel
// of a recorder wanders by a few raw steps (+-5 steps of its a on the
// records met), whatever its values' scale: a step is the one unit the
// record itself gives for telling a signal from noise. Noise confined to a
// band of +-B moves a sample against the one a cycle earlier by at most 2B,
// and makes a one-cycle fundamental of at most 2B (2 / N times a sum of N
// terms of at most B). A quantity is taken as measurable only at twice the
// most that noise can make of it, 4B: 20 raw steps of a single channel, the
// sum of its channels' bands for a loop (Ua - Ub, 3I0). A current's rise is
// the difference of two fundamentals, each with up to 2B of noise: clear at
// twice that, 8B, and at a share of the load before the fault as large as
// the one that starts the fault (kStartShare), so that load swings do not
// count.
constexpr double kNoiseSteps = 5.0;
constexpr double kMeasurableBands = 4.0;
constexpr double kRiseBands = 8.0;

// The verdicts' keys, translated in this context.
const char* const kNoFaultCurrent = QT_TRANSLATE_NOOP("Quillmark", "no fault current found");
const char* const kNoFaultVoltage = QT_TRANSLATE_NOOP("Quillmark", "no voltage during the fault");
const char* const kOutsideLine = QT_TRANSLATE_NOOP("Quillmark", "outside the line");

// A location is reported on the line from 10 % behind its end to twice its
// length: a fault beyond that is no fault of this line (or the line data
// are wrong), and its distance is reported as outside the line.
constexpr double kLineFrom = -0.1;
constexpr double kLineTo = 2.0;

// The error of a line constant no line can have.
QString ImpossibleConstant(const LocatorLine& line, const char* desc)
{
    return LocatorText::tr("The line %1 has an impossible line constant %2.")
        .arg(line.name, QLatin1String(desc));
}

// Root mean square of the first n values.
double FirstCycleRms(const std::vector<double>& x, unsigned int n)
{
    double sum = 0.0;
    for (unsigned int k = 0; k < n; ++k)
        sum += x[k] * x[k];
    return std::sqrt(sum / n);
}

// The noise band of a series made of channels (indices into the samples'
// rows), in its values' unit.
double NoiseBand(const LocatorSamples& samples, std::initializer_list<int> channels)
{
    double band = 0.0;
    for (int c : channels)
        band += kNoiseSteps * samples.steps[c];
    return band;
}

bool Refuse(LocatorResult& result, QString& error, LocationVerdict verdict)
{
    result.verdict = verdict;
    error = LocationVerdictText(LocationVerdictKey(verdict));
    return false;
}

} // namespace

QString LocationVerdictKey(LocationVerdict verdict)
{
    switch (verdict) {
    case LocationVerdict::NoFaultCurrent:
        return QLatin1String(kNoFaultCurrent);
    case LocationVerdict::NoFaultVoltage:
        return QLatin1String(kNoFaultVoltage);
    case LocationVerdict::OutsideLine:
        return QLatin1String(kOutsideLine);
    case LocationVerdict::Located:
    case LocationVerdict::Refused:
        break;
    }
    return QString();
}

QString LocationVerdictText(const QString& key)
{
    for (const char* known : {kNoFaultCurrent, kNoFaultVoltage, kOutsideLine}) {
        if (key == QLatin1String(known))
            return QCoreApplication::translate("Quillmark", known);
    }
    return key;
}

bool CheckLineConstants(const LocatorLine& line, QString& error)
{
    const std::pair<const char*, double> constants[] = {
        {"R1", line.r1}, {"X1", line.x1}, {"R0", line.r0}, {"X0", line.x0}, {"Length", line.length}};
    for (const auto& constant : constants) {
        if (!std::isfinite(constant.second)) {
            error = LocatorText::tr("The line %1 has no line constant %2.")
                        .arg(line.name, QLatin1String(constant.first));
            return false;
        }
    }
    if (!(line.length > 0.0)) {
        error = LocatorText::tr("The line %1 has no length.").arg(line.name);
        return false;
    }
    // Resistances are at least 0 (0: neglected) and X1 is positive, as the
    // location rule takes them; X0, which only earth loops read, is checked
    // once the fault type is known.
    if (!(line.x1 > 0.0)) {
        error = ImpossibleConstant(line, "X1");
        return false;
    }
    if (line.r1 < 0.0) {
        error = ImpossibleConstant(line, "R1");
        return false;
    }
    if (line.r0 < 0.0) {
        error = ImpossibleConstant(line, "R0");
        return false;
    }
    return true;
}

bool ReadLocatorSamples(const CComtradeFile& record, const LocatorLine& line,
                        LocatorSamples& samples, QString& error)
{
    samples = LocatorSamples();
    const double rate = record.m_sampleRates.isEmpty() ? 0.0 : record.m_sampleRates.first();
    const int count = record.m_sampleCounts.isEmpty() ? 0 : record.m_sampleCounts.first();
    // The location needs whole cycles of the record's system frequency.
    const double hz = record.SystemHz();
    if (record.m_rateCount < 1 || !std::isfinite(rate) || rate < hz || rate > 4.0e9
        || count < 1) {
        error = LocatorText::tr("The record has no sampling rate to locate with.");
        return false;
    }
    samples.rate = unsigned(std::lround(rate));
    samples.systemHz = hz;
    samples.count = unsigned(count);
    for (int role = 0; role < 6; ++role) {
        const CAnaChannel& channel = record.m_analogs.at(line.channels[role] - 1);
        // Primary values are in the shown unit: its kilo brings them to V
        // and A.
        const QString unit = channel.m_unit.trimmed();
        const double scale = unit.compare(QLatin1String("kV"), Qt::CaseInsensitive) == 0
                                     || unit.compare(QLatin1String("kA"), Qt::CaseInsensitive) == 0
                                 ? 1000.0
                                 : 1.0;
        samples.steps[role] = std::fabs(channel.PhasorToValue(1, 1.0)) * scale;
        if (!std::isfinite(samples.steps[role]))
            samples.steps[role] = 0.0;
        std::vector<double>& row = samples.rows[role];
        row.resize(samples.count);
        for (unsigned int k = 0; k < samples.count; ++k) {
            double value = 0.0;
            channel.GetValue(int(k), 1, value); // 0 past the channel's samples
            row[k] = value * scale;
        }
    }
    samples.i0.resize(samples.count);
    for (unsigned int k = 0; k < samples.count; ++k)
        samples.i0[k] = samples.rows[3][k] + samples.rows[4][k] + samples.rows[5][k];
    return true;
}

bool LocateFault(const LocatorSamples& samples, const LocatorLine& line, LocatorResult& result,
                 QString& error)
{
    result.verdict = LocationVerdict::Refused;
    const unsigned int cycle =
        unsigned(SystemFrequency::CycleSamples(samples.rate, samples.systemHz));
    // Too few samples a cycle, or in all: no fault type, no distance.
    error = AnalysisRefusal::SegmentRefusal(samples.rate, samples.count, samples.systemHz);
    if (!error.isEmpty())
        return false;
    // The rated values: the largest phase RMS of the first cycle.
    double ratedCurrent = 0.0;
    double ratedVoltage = 0.0;
    for (int p = 0; p < 3; ++p) {
        ratedVoltage = std::max(ratedVoltage, FirstCycleRms(samples.rows[p], cycle));
        ratedCurrent = std::max(ratedCurrent, FirstCycleRms(samples.rows[3 + p], cycle));
    }
    if (!(ratedCurrent > 0.0) || !std::isfinite(ratedCurrent) || !std::isfinite(ratedVoltage)) {
        error = LocatorText::tr("The record carries no current before the fault.");
        return false;
    }
    // A change of a current starts the fault from a share of the load on,
    // but never within the noise of the coarsest current channel: else the
    // noise of a record without load (1 mA "ratings") starts one anywhere.
    const double start =
        std::max(kStartShare * ratedCurrent,
                 kMeasurableBands * std::max({NoiseBand(samples, {3}), NoiseBand(samples, {4}),
                                              NoiseBand(samples, {5})}));
    const std::vector<double>* const r = samples.rows;

    LocationKernel::EndRecord end;
    end.count = samples.count;
    end.rate = samples.rate;
    end.systemHz = samples.systemHz;
    end.ua = r[0].data();
    end.ub = r[1].data();
    end.uc = r[2].data();
    end.ia = r[3].data();
    end.ib = r[4].data();
    end.ic = r[5].data();
    end.i0 = samples.i0.data();
    end.startThreshold = start;

    // Is there a fault at all? Its current must rise clearly above the
    // load of the first cycle and the noise, and some phase voltage must be
    // measurable while it flows, in the window the distance comes from.
    const qint64 N = qint64(cycle);
    const qint64 inception = LocationKernel::FindInception(end);
    if (inception <= 0)
        return Refuse(result, error, LocationVerdict::NoFaultCurrent);
    const qint64 window = LocationKernel::OneEndWindow(inception, N);
    const CycleFit fit = LocationKernel::EndFit(end.rate, end.systemHz, N);
    const auto magnitude = [&](const double* first, const double* second, double weight,
                               qint64 from) {
        LocationKernel::LoopSeries x;
        x.first = first;
        x.second = second;
        x.weight = weight;
        return std::abs(LocationKernel::CyclePhasor(x, from, fit));
    };
    // A window outside the record is the kernel's refusal below.
    const bool windowInRecord = inception >= N + 3 && window + N <= end.count;
    if (windowInRecord) {
        double load = 0.0;
        for (int p = 0; p < 3; ++p)
            load = std::max(load, magnitude(r[3 + p].data(), nullptr, 0.0, 0));
        bool rises = false;
        bool voltage = false;
        for (int p = 0; p < 3; ++p) {
            const double rise = magnitude(r[3 + p].data(), nullptr, 0.0, window)
                                - magnitude(r[3 + p].data(), nullptr, 0.0, 0);
            rises = rises
                    || (rise > kStartShare * load && rise > kRiseBands * NoiseBand(samples, {3 + p}));
            voltage = voltage
                      || magnitude(r[p].data(), nullptr, 0.0, window)
                             > kMeasurableBands * NoiseBand(samples, {p});
        }
        if (!rises)
            return Refuse(result, error, LocationVerdict::NoFaultCurrent);
        if (!voltage)
            return Refuse(result, error, LocationVerdict::NoFaultVoltage);
    }

    const quint32 code = FaultPhaseRule::SelectFaultPhase(
        samples.count, samples.rate, r[3].data(), r[4].data(), r[5].data(), r[0].data(),
        r[1].data(), r[2].data(), ratedCurrent, ratedVoltage, start, kZeroSeqCurrentDelta,
        kZeroSeqCurrent, kZeroSeqVoltage, kThreePhase, samples.systemHz);
    if (code < 1 || code > 10) {
        error = LocatorText::tr("No fault type could be decided.");
        return false;
    }
    const LocationKernel::FaultLoop loop = LocationKernel::SelectLoop(int(code));
    const bool earth = loop.kind == LocationKernel::LoopKind::Earth;
    if (earth && !(line.x0 > 0.0)) {
        error = ImpossibleConstant(line, "X0");
        return false;
    }
    // The faulted loop itself: its voltage and current (for an earth loop
    // also the residual current that polarises it) measurable.
    if (windowInRecord) {
        const int a = loop.phase;
        const int b = loop.otherPhase;
        const double loopVoltage =
            earth ? magnitude(r[a].data(), nullptr, 0.0, window)
                  : magnitude(r[a].data(), r[b].data(), -1.0, window);
        const double voltageBand =
            earth ? NoiseBand(samples, {a}) : NoiseBand(samples, {a, b});
        const double loopCurrent =
            earth ? magnitude(r[3 + a].data(), nullptr, 0.0, window)
                  : magnitude(r[3 + a].data(), r[3 + b].data(), -1.0, window);
        const double currentBand =
            earth ? NoiseBand(samples, {3 + a}) : NoiseBand(samples, {3 + a, 3 + b});
        const bool residual =
            !earth
            || magnitude(samples.i0.data(), nullptr, 0.0, window)
                   > kMeasurableBands * NoiseBand(samples, {3, 4, 5});
        if (!(loopCurrent > kMeasurableBands * currentBand) || !residual)
            return Refuse(result, error, LocationVerdict::NoFaultCurrent);
        if (!(loopVoltage > kMeasurableBands * voltageBand))
            return Refuse(result, error, LocationVerdict::NoFaultVoltage);
    }

    LocationKernel::LineConstants constants;
    constants.r1 = line.r1;
    constants.x1 = line.x1;
    constants.r0 = line.r0;
    constants.x0 = line.x0;
    constants.length = line.length;
    const LocationKernel::Location located =
        LocationKernel::LocateOneEnd(int(code), end, constants);
    if (located.outcome != LocationKernel::Outcome::Computed || !std::isfinite(located.distance)) {
        error = LocatorText::tr("The distance could not be computed.");
        return false;
    }
    result.lineName = line.name;
    result.distance = located.distance;
    result.percent = 100.0 * located.distance / line.length;
    // An earth loop: the apparent impedance of the loop located.
    result.impedance = earth ? located.earthLoopImpedance : located.impedance;
    result.faultCode = int(code);
    result.faultType = CFaultLocation::FaultTypeNames().value(int(code) - 1);
    result.inceptionMs = 1000.0 * double(located.inception) / samples.rate;
    result.verdict = located.distance < kLineFrom * line.length
                             || located.distance > kLineTo * line.length
                         ? LocationVerdict::OutsideLine
                         : LocationVerdict::Located;
    return true;
}
