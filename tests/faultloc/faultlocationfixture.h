#ifndef FAULTLOCATIONFIXTURE_H
#define FAULTLOCATIONFIXTURE_H

// What the fault-location computation's tests share: records filed in a
// folder with or without a recorder configuration, the element lines of an
// XML file, the stand-in locator script, records of a fault at a known
// distance written to disk, and runs of the built outside locator.

#include <QDomDocument>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QtTest>
#include <array>
#include <cmath>
#include <functional>
#include <memory>

#include "../compute/computefixture.h"
#include "ccomtradefile.h"
#include "lenientxml.h"
#include "locationfixture.h"
#include "quilltest.h"
#include "recordfixture.h"

namespace FaultLocationFixture {

using ComputeFixture::List;
using QuillTest::seam;

inline QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

inline void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

inline QString WithSlash(const QString& folder)
{
    return folder + QLatin1Char('/');
}

// A record of the named channels that claims to be opened from the folder
// under the base name; its configuration file exists (its content plays no
// part here).
inline std::unique_ptr<CComtradeFile> FiledRecord(const QStringList& names,
                                                  const QString& folder,
                                                  const QString& base = QStringLiteral("REC"))
{
    auto record = Fixture::Record(names);
    record->m_folder = WithSlash(folder);
    record->m_baseName = base;
    record->m_cfgPath = record->m_folder + base + QStringLiteral(".CFG");
    WriteBytes(record->m_cfgPath, "stand-in configuration\n");
    return record;
}

inline DFRANALOG Entry(int recChannel)
{
    DFRANALOG a;
    a.rec_chnl = recChannel;
    return a;
}

inline DFRPARAMETER Parameter(const QString& desc, float value)
{
    DFRPARAMETER p;
    p.desc = desc;
    p.value = value;
    return p;
}

// One line-current component related to bay 101 and one voltage component
// of bay 101, each with three analogue entries.
inline void AddLineAndBus(CComtradeFile& record, const QList<int>& currentEntries,
                          const QList<int>& voltageEntries,
                          const QList<DFRPARAMETER>& parameters = {},
                          const QString& lineName = QStringLiteral("L1"))
{
    DFRCOMPONENT line;
    line.type = QStringLiteral("line current");
    line.name = lineName;
    line.bay_no = 1;
    line.relations = {101};
    for (int r : currentEntries)
        line.analogs.append(Entry(r));
    line.parameters = parameters;
    DFRCOMPONENT bus;
    bus.type = QStringLiteral("voltage");
    bus.name = QStringLiteral("Bus1");
    bus.bay_no = 101;
    for (int r : voltageEntries)
        bus.analogs.append(Entry(r));
    record.m_dfrConfig.m_components = {line, bus};
}

// The line of the fault fixtures (kLine below: R1 2.5, X1 30, R0 7.5,
// X0 90 ohm, 100 km) on channels Ua, Ub, Uc, Ia, Ib, Ic numbered 1 to 6.
inline void AddFixtureLine(CComtradeFile& record)
{
    AddLineAndBus(record, {4, 5, 6}, {1, 2, 3},
                  {Parameter("R1", 2.5f), Parameter("X1", 30.0f), Parameter("R0", 7.5f),
                   Parameter("X0", 90.0f), Parameter("Length", 100.0f)});
}

const QStringList kSeven{"Ua", "Ub", "Uc", "U0", "Ia", "Ib", "Ic"};

// Every element of an XML file in document order, one line each: its depth,
// its name and its attributes sorted by name ("2|Analog|desc=Ia|rec_chnl=5").
inline QStringList ElementLines(const QString& path)
{
    QDomDocument document;
    if (!ReadLenientXmlFile(path, document))
        return {QStringLiteral("<unreadable>")};
    QStringList lines;
    std::function<void(const QDomElement&, int)> walk = [&](const QDomElement& e, int depth) {
        QStringList attributes;
        const QDomNamedNodeMap map = e.attributes();
        for (int i = 0; i < map.count(); ++i) {
            const QDomAttr a = map.item(i).toAttr();
            attributes << a.name() + QLatin1Char('=') + a.value();
        }
        attributes.sort();
        lines << QString::number(depth) + QLatin1Char('|') + e.tagName()
                     + (attributes.isEmpty() ? QString() : QLatin1Char('|') + attributes.join('|'));
        for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
            walk(c, depth + 1);
    };
    walk(document.documentElement(), 0);
    return lines;
}

inline QStringList CrlfLines(const QByteArray& bytes)
{
    QString text = QString::fromLatin1(bytes);
    if (!text.endsWith(QLatin1String("\r\n")))
        return {QStringLiteral("<no final CR LF>")};
    text.chop(2);
    return text.split(QStringLiteral("\r\n"));
}

// The stand-in locator copied into the folder, executable.
inline QString StandIn(const QString& folder)
{
    const QString path = folder + QStringLiteral("/locator.sh");
    QFile::remove(path);
    if (!QFile::copy(QStringLiteral(QUILL_SOURCE_DIR "/tests/faultloc/locatorstandin.sh"), path))
        return QString();
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                    | QFileDevice::ExeOwner);
    return path;
}

// ---- Faults of known distance (formulas as in locationfixture.h) ----------

// The line: 100 km, Z1 = 2.5 + j30, Z0 = 7.5 + j90 ohm.
const LocationFixture::TestLine kLine;

// Balanced load: 200 A peak at -20 deg, 90 kV peak. From `from` on an
// earth fault of phase A at fraction m through rf: Ia = 2000∠-75 A,
// Ua = m ((Ia - I0) Z1 + I0 Z0) + rf 3I0 with I0 = (Ia + Ib + Ic) / 3, the
// other phases as before, at f Hz sampled at `rate`. The single-ended
// location must give m x 100 km.
inline LocationFixture::End AEarthFault(double from, double m, double rf,
                                        unsigned int count = 400, double f = 50.0,
                                        unsigned int rate = 1000)
{
    using namespace LocationFixture;
    return Sample({Load(), EarthFault(0, from, m, rf, kLine)}, rate, count, 0.0, f);
}

// ---- Records as recorders store them ------------------------------------

// A channel's unit and its own a and b (value = raw a + b, primary side).
struct StoredChannel
{
    const char* unit;
    double a;
    double b;
};

// Ua, Ub, Uc in kV and Ia, Ib, Ic in A, each with its own a and b: 10 V
// steps (+-327 kV in 16 bits) and 0.1 A steps (+-3276 A).
const std::array<StoredChannel, 6> kRecorderChannels{{{"kV", 0.0100, 0.040},
                                                      {"kV", 0.0099, -0.025},
                                                      {"kV", 0.0101, 0.010},
                                                      {"A", 0.100, 0.30},
                                                      {"A", 0.098, -0.20},
                                                      {"A", 0.102, 0.05}}};

// Recorder noise: whole raw steps spread evenly over -steps .. +steps,
// from a fixed sequence per seed (every run alike).
class RawNoise
{
public:
    RawNoise(int steps, quint32 seed) : m_steps(steps), m_state(seed) {}
    int next()
    {
        if (m_steps <= 0)
            return 0;
        m_state = m_state * 1103515245u + 12345u;
        return int((m_state >> 16) % unsigned(2 * m_steps + 1)) - m_steps;
    }

private:
    int m_steps;
    quint32 m_state;
};

// The end (values in V and A) as a record set on disk: channels Ua, Ub,
// Uc, Ia, Ib, Ic as 16-bit raw samples of a BINARY data file, each channel
// with its unit, a and b, and the raw samples carrying noise of
// +-voltageNoise (Ua, Ub, Uc) and +-currentNoise (Ia, Ib, Ic) raw steps.
inline bool WriteRecorderRecord(const LocationFixture::End& end, const QString& folder,
                                const QString& base, int voltageNoise, int currentNoise,
                                const std::array<StoredChannel, 6>& stored = kRecorderChannels,
                                double lineFreq = 50.0)
{
    static const char* const kNames[] = {"Ua", "Ub", "Uc", "Ia", "Ib", "Ic"};
    // Rows of the end: ia, ib, ic, ua, ub, uc.
    static const int kRows[] = {3, 4, 5, 0, 1, 2};
    QStringList names;
    for (const char* name : kNames)
        names << QLatin1String(name);
    auto record = Fixture::Record(names, {}, int(end.count));
    record->m_isAscii = false;
    record->m_revYear = QStringLiteral("1999");
    record->m_timeMult = 1.0;
    record->m_lineFreq = lineFreq;
    record->m_sampleRates = {double(end.rate)};
    record->m_firstSampleTime = QDateTime(QDate(2021, 3, 4), QTime(5, 6, 7), Qt::UTC);
    record->m_triggerTime = record->m_firstSampleTime.addMSecs(150);
    RawNoise noise[2] = {RawNoise(voltageNoise, 2024u), RawNoise(currentNoise, 7u)};
    for (int c = 0; c < 6; ++c) {
        CAnaChannel& channel = record->m_analogs[c];
        const StoredChannel& how = stored[std::size_t(c)];
        const double kilo = how.unit[0] == 'k' ? 1000.0 : 1.0; // kV, kA
        channel.m_a = how.a;
        channel.m_b = how.b;
        channel.m_fileUnit = QLatin1String(how.unit);
        channel.m_unit = channel.m_fileUnit;
        channel.m_ps = 1;
        channel.m_raw.resize(int(end.count));
        channel.m_valid = QBitArray(int(end.count), true);
        const std::vector<double>& row = end.rows[std::size_t(kRows[c])];
        for (unsigned int k = 0; k < end.count; ++k) {
            const double raw = std::round((row[k] / kilo - how.b) / how.a) + noise[c < 3 ? 0 : 1].next();
            if (raw < -32767.0 || raw > 32767.0)
                return false;
            channel.m_raw[int(k)] = int(raw);
        }
    }
    return record->SaveAs(WithSlash(folder), base);
}

// The end as a record set on disk without noise: channels Ua, Ub, Uc, Ia,
// Ib, Ic as 16-bit raw samples of a BINARY data file, in volts and amperes
// or (kilo) in kV and kA, with line frequency lineFreq; 90 kV and 2 kA
// peaks stay well inside 16 bits.
inline bool WriteEndRecord(const LocationFixture::End& end, const QString& folder,
                           const QString& base, bool kilo, double lineFreq = 50.0)
{
    const double u = kilo ? 3.125e-3 : 3.125;
    const double i = kilo ? 0.078125e-3 : 0.078125;
    const char* const uUnit = kilo ? "kV" : "V";
    const char* const iUnit = kilo ? "kA" : "A";
    return WriteRecorderRecord(end, folder, base, 0, 0,
                               {{{uUnit, u, 0.0}, {uUnit, u, 0.0}, {uUnit, u, 0.0},
                                 {iUnit, i, 0.0}, {iUnit, i, 0.0}, {iUnit, i, 0.0}}},
                               lineFreq);
}

// The fault-free records a locator must not place a fault in:
//  "noise": all six channels hold recorder noise of +-5 raw steps only;
//  "injection": a test injection of 5 A into phase A from 6.8 s on, the
//     currents before it at their offset b of 1 mA (what the first cycle
//     gives as ratings), the voltages throughout within +-1 raw step of
//     10 mV about 1 mV (so at most 0.011 V); 8 s at 1000 Hz;
//  "healthy": the balanced load of AEarthFault throughout (its fault lies
//     beyond the record's end), with +-5 raw steps of noise.
inline bool WriteFaultFreeRecord(const QString& kind, const QString& folder, const QString& base)
{
    using namespace LocationFixture;
    if (kind == QLatin1String("noise"))
        return WriteRecorderRecord(Sample({Stage()}, 1000, 400), folder, base, 5, 5);
    if (kind == QLatin1String("injection")) {
        Stage injected;
        injected.from = 6.8;
        injected.i[0] = Polar(5.0, -30.0);
        const std::array<StoredChannel, 6> fine{{{"kV", 1.0e-5, 1.0e-6},
                                                 {"kV", 1.1e-5, -1.0e-6},
                                                 {"kV", 0.9e-5, 0.0},
                                                 {"A", 0.0010, 0.001},
                                                 {"A", 0.0011, 0.001},
                                                 {"A", 0.0009, 0.001}}};
        return WriteRecorderRecord(Sample({Stage(), injected}, 1000, 8000), folder, base, 1, 0,
                                   fine);
    }
    return WriteRecorderRecord(AEarthFault(1.0, 0.3, 10.0), folder, base, 5, 5);
}

// The outside locator run directly on a configuration file.
struct LocatorRun
{
    int exitCode = -1;
    QString errors;
};

inline LocatorRun RunLocatorProgram(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral(QUILL_LOCATOR_PROGRAM), arguments);
    LocatorRun run;
    if (!process.waitForFinished(120000))
        return run;
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
    run.errors = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

} // namespace FaultLocationFixture

#endif // FAULTLOCATIONFIXTURE_H
