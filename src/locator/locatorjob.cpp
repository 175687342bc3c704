#include "locatorjob.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QXmlStreamWriter>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "ccomtradefile.h"
#include "cfaultlocation.h"
#include "faultphaserule.h"
#include "locationkernel.h"
#include "recordsetnames.h"
#include "texthelpers.h"

namespace {

// The program's texts, in their own translation context.
class LocatorText
{
    Q_DECLARE_TR_FUNCTIONS(Quillmark)
};

const char* const kRoles[6] = {"Ua", "Ub", "Uc", "Ia", "Ib", "Ic"};


// The settings of the fault phase rule, relative to the rated current In
// and voltage Un that the first cycle gives.
constexpr double kStartShare = 0.2;
constexpr double kZeroSeqCurrentDelta = 0.1;
constexpr double kZeroSeqCurrent = 0.1;
constexpr double kZeroSeqVoltage = 0.1;
constexpr double kThreePhase = 1.5;

QString Fixed3(double value)
{
    return QString::number(value, 'f', 3);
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

bool ReadLocatorLine(const CComtradeFile& record, LocatorLine& line, QString& error)
{
    line = LocatorLine();
    const DFRCOMPONENT* lineComponent = nullptr;
    for (const DFRCOMPONENT& component : record.m_dfrConfig.m_components) {
        for (const DFRANALOG& entry : component.analogs) {
            // Type numbers 1-3 are Ua, Ub, Uc; 5-7 Ia, Ib, Ic.
            int role = -1;
            if (entry.typeid_ >= 1 && entry.typeid_ <= 3)
                role = entry.typeid_ - 1;
            else if (entry.typeid_ >= 5 && entry.typeid_ <= 7)
                role = entry.typeid_ - 2;
            if (role >= 0 && line.channels[role] == 0)
                line.channels[role] = entry.rec_chnl == 0 ? -1 : entry.rec_chnl;
        }
        if (!lineComponent && component.type.contains(QLatin1String("line current")))
            lineComponent = &component;
    }
    for (int role = 0; role < 6; ++role) {
        const int number = line.channels[role];
        if (number < 1 || number > record.m_analogs.size()) {
            error = LocatorText::tr("The recorder configuration names no channel of the record "
                                    "for %1.")
                        .arg(QLatin1String(kRoles[role]));
            return false;
        }
    }
    if (!lineComponent) {
        error = LocatorText::tr("The recorder configuration has no line.");
        return false;
    }
    line.name = lineComponent->name;

    struct Constant
    {
        const char* desc;
        double* value;
        bool found;
    };
    Constant constants[] = {{"R1", &line.r1, false},
                            {"X1", &line.x1, false},
                            {"R0", &line.r0, false},
                            {"X0", &line.x0, false},
                            {"Length", &line.length, false}};
    for (const DFRPARAMETER& parameter : lineComponent->parameters) {
        for (Constant& constant : constants) {
            if (!constant.found && parameter.desc == QLatin1String(constant.desc)) {
                *constant.value = double(parameter.value);
                constant.found = true;
            }
        }
    }
    for (const Constant& constant : constants) {
        if (!constant.found || !std::isfinite(*constant.value)) {
            error = LocatorText::tr("The line %1 has no line constant %2.")
                        .arg(line.name, QLatin1String(constant.desc));
            return false;
        }
    }
    if (!(line.length > 0.0)) {
        error = LocatorText::tr("The line %1 has no length.").arg(line.name);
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
    // The location needs whole cycles of the record's system.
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
        const QString unit = channel.m_fileUnit.trimmed();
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
    if (cycle < 1 || samples.count < cycle) {
        error = LocatorText::tr("The record is shorter than one cycle.");
        return false;
    }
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
    result.faultType = CFaultLocation::FaultTypeNames().value(int(code) - 1);
    result.inceptionMs = 1000.0 * double(located.inception) / samples.rate;
    return true;
}

QByteArray ResultDocument(const LocatorResult& result)
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("FaultLocation"));
    // Every element the result file may hold; what a single-ended location
    // does not find stays empty.
    const auto element = [&xml](const char* name, const QString& value, const char* unit) {
        xml.writeStartElement(QLatin1String(name));
        xml.writeAttribute(QStringLiteral("value"), value);
        if (unit)
            xml.writeAttribute(QStringLiteral("unit"), QLatin1String(unit));
        xml.writeEndElement();
    };
    element("Line_name", result.lineName, nullptr);
    element("Location_distance", Fixed3(result.distance), "km");
    element("Location_percent", Fixed3(result.percent), nullptr);
    element("Fault_phase", result.faultType, nullptr);
    element("Fault_start_time", Fixed3(result.inceptionMs), nullptr);
    element("Fault_keep_time", QString(), "");
    element("Current_max", QString(), "");
    element("Voltage_dip", QString(), nullptr);
    element("Location_method", QStringLiteral("single-ended"), nullptr);
    element("File_name_M", result.cfgName, nullptr);
    element("File_name_N", QString(), nullptr);
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

int RunLocatorJob(const QString& cfgPath)
{
    const auto fail = [](const QString& reason) {
        std::fprintf(stderr, "Quillmark: %s\n", qPrintable(reason));
        return 1;
    };
    const QFileInfo cfg(cfgPath);
    if (cfgPath.isEmpty() || !cfg.isFile())
        return fail(LocatorText::tr("The configuration file %1 does not exist.").arg(cfgPath));

    CComtradeFile record;
    if (!record.OpenFile(cfg.absolutePath() + QLatin1Char('/'), cfg.fileName())) {
        const QString reason = record.m_lastError.isEmpty()
                                   ? LocatorText::tr("The record %1 could not be opened.").arg(cfgPath)
                                   : record.m_lastError;
        return fail(reason);
    }

    LocatorLine line;
    LocatorSamples samples;
    LocatorResult result;
    QString error;
    if (!ReadLocatorLine(record, line, error) || !ReadLocatorSamples(record, line, samples, error)
        || !LocateFault(samples, line, result, error))
        return fail(error);
    result.cfgName = cfg.fileName();

    // Written whole or not at all, over a result file of any letter case.
    const QString name =
        FileNameInFolder(record.m_folder, record.m_baseName + QStringLiteral(".FPT"));
    const QString path = record.m_folder + name;
    if (!WriteWholeFile(path, ResultDocument(result)))
        return fail(LocatorText::tr("The result file %1 could not be written.").arg(path));
    return 0;
}
