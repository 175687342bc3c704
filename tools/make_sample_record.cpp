// Writes the sample record shipped in samples/ with the project's own
// writer: a 110 kV line, 50 Hz, 2400 Hz sampling, 0.5 s with 0.1 s before
// the trigger; an A-phase earth fault at the trigger, cleared by the A-phase
// breaker after 80 ms.
//
//   make_sample_record <output folder>

#include "ccomtradefile.h"
#include "wavelabel.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRate = 2400.0;       // Hz
constexpr int kSamples = 1200;         // 0.5 s
constexpr double kPreTrigger = 0.100;  // s before the fault
constexpr double kClearing = 0.080;    // s from the fault to the breaker opening
constexpr double kOmega = 2 * kPi * 50.0;

constexpr double kPhasePeakKv = 110.0 / std::sqrt(3.0) * std::sqrt(2.0);
constexpr double kLoadPeakA = 400.0 * std::sqrt(2.0);
constexpr double kFaultPeakA = 6000.0 * std::sqrt(2.0);
constexpr double kLineAngle = 80.0 * kPi / 180.0; // current lags the voltage
constexpr double kLoadAngle = 25.0 * kPi / 180.0;
constexpr double kDcTau = 0.040;                  // s, decay of the offset
constexpr double kFaultVoltage = 0.3;             // Ua during the fault, per unit

constexpr double kVoltsPerCount = 0.005; // kV
constexpr double kAmpsPerCount = 1.0;    // A

// Phase angle of phase p (0, 1, 2 for A, B, C).
double PhaseShift(int p) { return -p * 2.0 * kPi / 3.0; }

CAnaChannel Analog(int index, const QString& name, const QString& phase, const QString& unit,
                   double a, double primary, double secondary)
{
    CAnaChannel ch;
    ch.m_index = index;
    ch.m_name = name;
    ch.m_phase = phase;
    ch.m_circuit = QStringLiteral("L1");
    ch.m_unit = unit;
    ch.m_fileUnit = unit;
    ch.m_a = a;
    ch.m_b = 0.0;
    ch.m_skew = 0.0;
    ch.m_min = -32767;
    ch.m_max = 32767;
    ch.m_primary = primary;
    ch.m_secondary = secondary;
    ch.m_ps = 1;
    ch.m_raw.resize(kSamples);
    ch.m_valid = QBitArray(kSamples, true);
    return ch;
}

CDgtChannel Status(int index, const QString& name, const QString& phase, unsigned char normal)
{
    CDgtChannel ch;
    ch.m_index = index;
    ch.m_name = name;
    ch.m_phase = phase;
    ch.m_circuit = QStringLiteral("L1");
    ch.m_normalState = normal;
    ch.m_values = QByteArray(kSamples, '\0');
    return ch;
}

int Counts(double value, double perCount) { return int(std::lround(value / perCount)); }

DFRPARAMETER Param(const QString& desc, float value, const QString& unit)
{
    DFRPARAMETER p;
    p.desc = desc;
    p.value = value;
    p.unit = unit;
    return p;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        QTextStream(stderr) << "usage: make_sample_record <output folder>\n";
        return 2;
    }
    const QString folder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath() + QLatin1Char('/');

    CComtradeFile rec;
    rec.m_stationName = QStringLiteral("Eastfield 110kV Substation");
    rec.m_recDevId = 1;
    rec.m_revYear = QStringLiteral("1999");
    rec.m_lineFreq = 50.0;
    rec.m_rateCount = 1;
    rec.m_sampleRates = {kRate};
    rec.m_sampleCounts = {kSamples};
    // Dated as the 1999 revision writes dates: day first, four-digit year,
    // microseconds.
    CfgDateTime first;
    first.time = QDateTime(QDate(2024, 3, 15), QTime(14, 22, 7, 350));
    first.order = CfgDateOrder::DayFirst;
    CfgDateTime trigger = first;
    trigger.time = first.time.addMSecs(qint64(kPreTrigger * 1000));
    rec.SetFirstSampleTime(first);
    rec.SetTriggerTime(trigger);
    rec.m_isAscii = true;
    rec.m_timeMult = 1.0;

    const QString phases[3] = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    // PT 110 kV / 100 V, CT 1200 A / 5 A; values are stored on the primary side.
    for (int p = 0; p < 3; ++p)
        rec.m_analogs << Analog(p + 1, QStringLiteral("U") + phases[p].toLower(), phases[p], QStringLiteral("kV"),
                                kVoltsPerCount, 110000, 100);
    rec.m_analogs << Analog(4, QStringLiteral("3U0"), QStringLiteral("N"), QStringLiteral("kV"), kVoltsPerCount,
                            110000, 100);
    for (int p = 0; p < 3; ++p)
        rec.m_analogs << Analog(p + 5, QStringLiteral("I") + phases[p].toLower(), phases[p], QStringLiteral("A"),
                                kAmpsPerCount, 1200, 5);
    rec.m_analogs << Analog(8, QStringLiteral("3I0"), QStringLiteral("N"), QStringLiteral("A"), kAmpsPerCount, 1200, 5);

    rec.m_digitals << Status(1, QStringLiteral("Protection Start"), QString(), 0)
                   << Status(2, QStringLiteral("Trip Phase A"), QStringLiteral("A"), 0)
                   << Status(3, QStringLiteral("CB Phase A Closed"), QStringLiteral("A"), 1)
                   << Status(4, QStringLiteral("CB Phase B Closed"), QStringLiteral("B"), 1)
                   << Status(5, QStringLiteral("CB Phase C Closed"), QStringLiteral("C"), 1);
    rec.m_analogCount = rec.m_analogs.size();
    rec.m_digitalCount = rec.m_digitals.size();
    rec.m_totalChannels = rec.m_analogCount + rec.m_digitalCount;

    // Fault inception angle on phase A's voltage.
    const double inception = 30.0 * kPi / 180.0;
    for (int s = 0; s < kSamples; ++s) {
        rec.m_sampleStamps << qint64(std::trunc(s * 1000000.0 / kRate));
        // Seconds from the fault, counted from the trigger sample so that the
        // switching moments fall exactly on samples.
        const double t = (s - int(kPreTrigger * kRate)) / kRate;
        const bool faulted = t >= 0.0 && t < kClearing;
        const bool aOpen = t >= kClearing;
        const double theta = kOmega * t + inception;

        double u[3];
        double i[3];
        for (int p = 0; p < 3; ++p) {
            u[p] = kPhasePeakKv * std::sin(theta + PhaseShift(p));
            i[p] = kLoadPeakA * std::sin(theta + PhaseShift(p) - kLoadAngle);
        }
        if (faulted) {
            u[0] *= kFaultVoltage;
            // Fault current lagging by the line angle, with the decaying
            // offset that keeps the current continuous at inception.
            i[0] = kFaultPeakA * (std::sin(theta - kLineAngle)
                                  - std::sin(inception - kLineAngle) * std::exp(-t / kDcTau));
        } else if (aOpen) {
            i[0] = 0.0;
        }
        double u0 = 0.0;
        double i0 = 0.0;
        for (int p = 0; p < 3; ++p) {
            rec.m_analogs[p].m_raw[s] = Counts(u[p], kVoltsPerCount);
            rec.m_analogs[4 + p].m_raw[s] = Counts(i[p], kAmpsPerCount);
            u0 += u[p];
            i0 += i[p];
        }
        rec.m_analogs[3].m_raw[s] = Counts(u0, kVoltsPerCount);
        rec.m_analogs[7].m_raw[s] = Counts(i0, kAmpsPerCount);

        rec.m_digitals[0].m_values[s] = char(t >= 0.008 && t < 0.130);
        rec.m_digitals[1].m_values[s] = char(t >= 0.025 && t < 0.095);
        rec.m_digitals[2].m_values[s] = char(!aOpen);
        rec.m_digitals[3].m_values[s] = 1;
        rec.m_digitals[4].m_values[s] = 1;
    }

    rec.m_headerText = QStringLiteral(
        "Sample fault record written by Quillmark's make_sample_record\n"
        "Station: Eastfield 110kV Substation, line L1 Eastfield-Westbrook\n"
        "Event: phase A to earth fault at the trigger (0 ms)\n"
        "Protection start 8 ms, trip phase A 25 ms, breaker phase A open 80 ms\n"
        "Values are primary: voltages in kV, currents in A\n");

    const int group = rec.m_infoGroups.AddGroup(QStringLiteral("Record"), QStringLiteral("Info"));
    ParamGroup& info = rec.m_infoGroups[group];
    info.SetValue(QStringLiteral("Station"), rec.m_stationName);
    info.SetValue(QStringLiteral("Line"), QStringLiteral("L1 Eastfield-Westbrook"));
    info.SetValue(QStringLiteral("FaultType"), QStringLiteral("Phase A Earth Short Circuit"));
    info.SetValue(QStringLiteral("FaultTime"), QStringLiteral("0 ms"));
    info.SetValue(QStringLiteral("ClearingTime"), QStringLiteral("80 ms"));
    info.SetValue(QStringLiteral("FaultDistance"), QStringLiteral("5.0 km"));

    CKRTConfigFile& aux = rec.m_dfrConfig;
    aux.m_type = QStringLiteral("DFR");
    aux.m_analogNum = rec.m_analogCount;
    aux.m_binaryNum = rec.m_digitalCount;
    aux.m_sampleRate = int(kRate);
    // The layout the fault location and the fault report read: a bus
    // ("voltage", bay 101) with the phase voltages, and the line ("line
    // current", bay 1, related to the bus) with the phase currents, the
    // rated values as ratio factors and the constants of the whole line
    // (32.5 km at 0.027 + j0.398 ohm/km, zero sequence 0.245 + j1.185
    // ohm/km), rounded to the milliohm.
    const auto entry = [&rec](int channel, int typeId) {
        DFRANALOG a;
        a.desc = rec.m_analogs.at(channel - 1).m_name;
        a.rec_chnl = channel;
        a.typeid_ = typeId;
        return a;
    };
    DFRCOMPONENT bus;
    bus.type = QStringLiteral("voltage");
    bus.name = QStringLiteral("Eastfield 110kV Bus");
    bus.bay_no = 101;
    for (int c = 1; c <= 4; ++c)
        bus.analogs << entry(c, c);
    bus.parameters << Param(QStringLiteral("Rated U1n"), 110000.0f, QStringLiteral("V"))
                   << Param(QStringLiteral("Rated U2n"), 100.0f, QStringLiteral("V"));
    aux.m_components << bus;

    DFRCOMPONENT line;
    line.type = QStringLiteral("line current");
    line.name = QStringLiteral("L1 Eastfield-Westbrook");
    line.bay_no = 1;
    for (int c = 5; c <= 8; ++c)
        line.analogs << entry(c, c);
    for (int c = 0; c < rec.m_digitals.size(); ++c) {
        DFRBINARY b;
        b.desc = rec.m_digitals.at(c).m_name;
        b.channel = c + 1;
        line.binaries << b;
    }
    line.relations << 101;
    line.parameters << Param(QStringLiteral("Rated I1n"), 1200.0f, QStringLiteral("A"))
                    << Param(QStringLiteral("Rated I2n"), 5.0f, QStringLiteral("A"))
                    << Param(QStringLiteral("Length"), 32.5f, QStringLiteral("km"))
                    << Param(QStringLiteral("R1"), 0.878f, QStringLiteral("ohm"))
                    << Param(QStringLiteral("X1"), 12.935f, QStringLiteral("ohm"))
                    << Param(QStringLiteral("R0"), 7.963f, QStringLiteral("ohm"))
                    << Param(QStringLiteral("X0"), 38.513f, QStringLiteral("ohm"));
    aux.m_components << line;

    WAVELABEL mark;
    mark.m_channel = QStringLiteral("Ia");
    mark.m_text = QStringLiteral("A-N fault");
    mark.m_time = 0;
    mark.m_sample = int(kPreTrigger * kRate);
    rec.m_labels << mark;

    if (!rec.SaveAs(folder, QStringLiteral("sample_fault01"))) {
        QTextStream(stderr) << rec.m_lastError << "\n";
        return 1;
    }
    QTextStream(stdout) << "written " << folder << "sample_fault01.*\n";
    return 0;
}
