/*
 * Turns one record into a single-ended fault location and a result file beside it. RunLocatorJob
 * opens the record, ReadLocatorLine takes channel numbers and line constants from its recorder
 * configuration, LocateFault works on these and the samples, and ResultDocument turns the outcome
 * into XML. Each step needs the one before it, and a refusal ends the run with 1 and a reason on
 * stderr. Only a verdict of no fault goes on to write the file first.
 */
#include "locatorjob.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QXmlStreamWriter>
#include <cmath>
#include <cstdio>

#include "ccomtradefile.h"
#include "recordsetnames.h"
#include "texthelpers.h"

namespace {

// The program's texts, in their own translation context.
class LocatorText
{
    Q_DECLARE_TR_FUNCTIONS(Quillmark)
};

// Indexed by role, the position in LocatorLine::channels, so the order has to match the mapping in
// ReadLocatorLine.
const char* const kRoles[6] = {"Ua", "Ub", "Uc", "Ia", "Ib", "Ic"};

// Fixed notation with three decimals: 12.34567 becomes 12.346 and 7 becomes 7.000.
QString Fixed3(double value)
{
    return QString::number(value, 'f', 3);
}

} // namespace

bool ReadLocatorLine(const CComtradeFile& record, LocatorLine& line, QString& error)
{
    // Drops what an earlier call left. The loop below takes a channel of 0 as its mark for a role
    // not seen yet.
    line = LocatorLine();
    const DFRCOMPONENT* lineComponent = nullptr;
    for (const DFRCOMPONENT& component : record.m_dfrConfig.m_components) {
        for (const DFRANALOG& entry : component.analogs) {
            // Type numbers 1-3 are Ua, Ub, Uc; 5-7 Ia, Ib, Ic.
            int role = -1;
            // Type 2 gives role 1 (Ub) and type 5 gives role 3 (Ia); type 4 and anything outside 1
            // to 7 keep -1 and are skipped.
            if (entry.typeid_ >= 1 && entry.typeid_ <= 3)
                role = entry.typeid_ - 1;
            else if (entry.typeid_ >= 5 && entry.typeid_ <= 7)
                role = entry.typeid_ - 2;
            // An entry with channel number 0 is stored as -1, so it still counts as the first of
            // its type: a later entry cannot replace it, and the range check below refuses it.
            if (role >= 0 && line.channels[role] == 0)
                line.channels[role] = entry.rec_chnl == 0 ? -1 : entry.rec_chnl;
        }
        // The first match stays, but the scan goes on because later components may still supply
        // channels.
        if (!lineComponent && component.type.contains(QLatin1String("line current")))
            lineComponent = &component;
    }
    for (int role = 0; role < 6; ++role) {
        const int number = line.channels[role];
        // Channel numbers count from 1: with 8 analogue channels 1 to 8 pass, while 0 (no entry)
        // and -1 (entry without a channel) fail.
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
    // Each entry points into line, so a match is written straight to its field. The flag, not the
    // value, tells a missing constant from one that is zero.
    Constant constants[] = {{"R1", &line.r1, false},
                            {"X1", &line.x1, false},
                            {"R0", &line.r0, false},
                            {"X0", &line.x0, false},
                            {"Length", &line.length, false}};
    for (const DFRPARAMETER& parameter : lineComponent->parameters) {
        for (Constant& constant : constants) {
            // The name must match exactly, letter case included, and the first parameter of a name
            // wins over later ones.
            if (!constant.found && parameter.desc == QLatin1String(constant.desc)) {
                *constant.value = double(parameter.value);
                constant.found = true;
            }
        }
    }
    for (const Constant& constant : constants) {
        if (!constant.found) {
            error = LocatorText::tr("The line %1 has no line constant %2.")
                        .arg(line.name, QLatin1String(constant.desc));
            return false;
        }
    }
    // Comes last because it needs all five constants filled in.
    if (!CheckLineConstants(line, error))
        return false;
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
        // Tests the pointer, not the text: nullptr leaves the attribute out, while a string
        // without characters still writes it.
        if (unit)
            xml.writeAttribute(QStringLiteral("unit"), QLatin1String(unit));
        xml.writeEndElement();
    };
    element("Line_name", result.lineName, nullptr);
    // A distance only where one was located, and never one that is no
    // finite number; where none was, the remark says why.
    const bool distance = (result.verdict == LocationVerdict::Located
                           || result.verdict == LocationVerdict::OutsideLine)
                          && std::isfinite(result.distance) && std::isfinite(result.percent);
    if (distance) {
        element("Location_distance", Fixed3(result.distance), "km");
        element("Location_percent", Fixed3(result.percent), nullptr);
    }
    const QString remark = LocationVerdictKey(result.verdict);
    if (!remark.isEmpty())
        element("Location_remark", remark, nullptr);
    // Phase and start time depend on the same condition as the distance, but their elements stay
    // with an empty value, whereas the two distance elements are left out altogether.
    element("Fault_phase", distance ? result.faultType : QString(), nullptr);
    element("Fault_start_time", distance ? Fixed3(result.inceptionMs) : QString(), nullptr);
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
    // Returns the exit code, so a caller can report and leave in one statement.
    const auto fail = [](const QString& reason) {
        std::fprintf(stderr, "Quillmark: %s\n", qPrintable(reason));
        return 1;
    };
    const QFileInfo cfg(cfgPath);
    if (cfgPath.isEmpty() || !cfg.isFile())
        return fail(LocatorText::tr("The configuration file %1 does not exist.").arg(cfgPath));

    CComtradeFile record;
    // Folder and name go in separately, the folder with its trailing slash: /data/a.cfg becomes
    // /data/ and a.cfg.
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
    // The samples are read only once the channel numbers have passed their check; error holds the
    // reason of whichever call failed.
    if (!ReadLocatorLine(record, line, error) || !ReadLocatorSamples(record, line, samples, error))
        return fail(error);
    const bool located = LocateFault(samples, line, result, error);
    // A record without a fault gets a result file that says so and holds no
    // distance; any other refusal writes none.
    const bool noFault = result.verdict == LocationVerdict::NoFaultCurrent
                         || result.verdict == LocationVerdict::NoFaultVoltage;
    if (!located && !noFault)
        return fail(error);
    // ResultDocument writes both names, so they have to be set before it runs.
    result.lineName = line.name;
    result.cfgName = cfg.fileName();

    // Written whole or not at all, over a result file of any letter case.
    const QString name =
        FileNameInFolder(record.m_folder, record.m_baseName + QStringLiteral(".FPT"));
    // Joined without a separator, so m_folder has to end in one.
    const QString path = record.m_folder + name;
    if (!WriteWholeFile(path, ResultDocument(result)))
        return fail(LocatorText::tr("The result file %1 could not be written.").arg(path));
    // A run without a fault has its file by now, yet still prints the reason and returns 1.
    return located ? 0 : fail(error);
}
