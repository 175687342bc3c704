#include "lineendlocation.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>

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

} // namespace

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
    const double start = kStartShare * ratedCurrent;
    const std::vector<double>* const r = samples.rows;
    const quint32 code = FaultPhaseRule::SelectFaultPhase(
        samples.count, samples.rate, r[3].data(), r[4].data(), r[5].data(), r[0].data(),
        r[1].data(), r[2].data(), ratedCurrent, ratedVoltage, start, kZeroSeqCurrentDelta,
        kZeroSeqCurrent, kZeroSeqVoltage, kThreePhase, samples.systemHz);
    if (code < 1 || code > 10) {
        error = LocatorText::tr("No fault type could be decided.");
        return false;
    }
    if (LocationKernel::SelectLoop(int(code)).kind == LocationKernel::LoopKind::Earth
        && !(line.x0 > 0.0)) {
        error = ImpossibleConstant(line, "X0");
        return false;
    }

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
    result.impedance = LocationKernel::SelectLoop(int(code)).kind == LocationKernel::LoopKind::Earth
                           ? located.earthLoopImpedance
                           : located.impedance;
    result.faultCode = int(code);
    result.faultType = CFaultLocation::FaultTypeNames().value(int(code) - 1);
    result.inceptionMs = 1000.0 * double(located.inception) / samples.rate;
    return true;
}
