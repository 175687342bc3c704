// The record side of tools/savekill.py, which kills Save As at random
// moments and checks that the set left behind opens whole.
//
//   savekill_probe save <folder> <base> <samples> <variant>
//       builds a BINARY record of 8 analogue and 16 status channels whose
//       every file names the variant (a short word), and saves it as
//       <folder>/<base>; prints "saving" when Save As begins and "saved" at
//       its end.
//   savekill_probe check <folder> <base>
//       opens the set and prints the variant every file names, or why it
//       does not open or which files disagree. Exit code 0 only for a set
//       whose files all name one variant.

#include "ccomtradefile.h"
#include "cwavetoolenv.h"
#include "wavelabel.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

#include <cstdio>

namespace {

constexpr int kAnalogs = 8;
constexpr int kDigitals = 16;

// Sample s of channel c in the record of the variant: the variant's length
// shifts every value, so that two variants differ in every sample.
int RawAt(int c, qint64 s, int shift)
{
    return int((s * 7 + c * 131 + shift * 1009) % 30001) - 15000;
}

int StateAt(int d, qint64 s, int shift)
{
    return int(((s >> 4) + d + shift) & 1);
}

int Shift(const QString& variant)
{
    quint32 shift = 0;
    for (const QChar ch : variant)
        shift = shift * 31 + ch.unicode();
    return int(shift % 1000);
}

int Save(const QString& folder, const QString& base, int samples, const QString& variant)
{
    const int shift = Shift(variant);
    CComtradeFile rec;
    rec.m_stationName = QStringLiteral("Kill test");
    rec.m_recDevId = 1;
    rec.m_revYear = QStringLiteral("1999");
    rec.m_isAscii = false;
    rec.m_timeMult = 1.0;
    rec.m_lineFreq = 50.0;
    rec.m_firstSampleTime = QDateTime(QDate(2024, 3, 15), QTime(14, 22, 7));
    rec.m_triggerTime = rec.m_firstSampleTime.addMSecs(100);
    rec.m_rateCount = 1;
    rec.m_sampleRates = {4000.0};
    rec.m_sampleCounts = {samples};
    rec.m_sampleStamps.resize(samples);
    for (int s = 0; s < samples; ++s)
        rec.m_sampleStamps[s] = qint64(s) * 250;
    for (int c = 0; c < kAnalogs; ++c) {
        CAnaChannel ch;
        ch.m_index = c + 1;
        ch.m_name = c == 0 ? variant : QStringLiteral("U%1").arg(c + 1);
        ch.m_unit = QStringLiteral("V");
        ch.m_fileUnit = ch.m_unit;
        ch.m_a = 1.0;
        ch.m_min = -32767;
        ch.m_max = 32767;
        ch.m_primary = 1.0;
        ch.m_secondary = 1.0;
        ch.m_ps = 1;
        ch.m_raw.resize(samples);
        for (int s = 0; s < samples; ++s)
            ch.m_raw[s] = RawAt(c, s, shift);
        ch.m_valid = QBitArray(samples, true);
        rec.m_analogs.append(ch);
    }
    for (int d = 0; d < kDigitals; ++d) {
        CDgtChannel ch;
        ch.m_index = d + 1;
        ch.m_name = QStringLiteral("K%1").arg(d + 1);
        ch.m_values.resize(samples);
        for (int s = 0; s < samples; ++s)
            ch.m_values[s] = char(StateAt(d, s, shift));
        rec.m_digitals.append(ch);
    }
    rec.m_analogCount = kAnalogs;
    rec.m_digitalCount = kDigitals;
    rec.m_totalChannels = kAnalogs + kDigitals;
    rec.m_headerText = variant + QLatin1Char('\n');
    rec.m_infoGroups.AddGroup(QStringLiteral("Record"), QStringLiteral("Info"));
    rec.m_infoGroups[0].SetValue(QStringLiteral("Variant"), variant);
    WAVELABEL mark;
    mark.m_text = variant;
    rec.m_labels = {mark};
    rec.m_dfrConfig.m_type = variant;

    std::printf("saving\n");
    std::fflush(stdout);
    if (!rec.SaveAs(folder, base)) {
        std::printf("save failed: %s\n", qPrintable(rec.m_lastError));
        return 1;
    }
    std::printf("saved\n");
    return 0;
}

int Check(const QString& folder, const QString& base)
{
    CWaveToolEnv::GetInstance()->m_extensive = false;
    CWaveToolEnv::GetInstance()->m_baseCompute = false;
    CComtradeFile rec;
    if (!rec.OpenFile(folder, base + QStringLiteral(".DAT"))) {
        std::printf("does not open: %s\n", qPrintable(rec.m_lastError));
        return 1;
    }
    if (rec.m_analogs.size() != kAnalogs || rec.m_digitals.size() != kDigitals) {
        std::printf("torn: %d analogue and %d status channels\n", rec.m_analogs.size(), rec.m_digitals.size());
        return 1;
    }
    const QString variant = rec.m_analogs.at(0).m_name;
    const int shift = Shift(variant);
    QList<WAVELABEL> marks;
    LoadLabelFile(marks, folder, base);
    QStringList disagree;
    if (rec.m_headerText != variant + QLatin1Char('\n'))
        disagree << QStringLiteral("HDR");
    if (rec.m_infoGroups.value(0).GetValue(QStringLiteral("Variant"), QString()) != variant)
        disagree << QStringLiteral("INF");
    if (marks.isEmpty() || marks.first().m_text != variant)
        disagree << QStringLiteral("LABEL");
    if (rec.m_dfrConfig.m_type != variant)
        disagree << QStringLiteral("AUX");
    const int samples = rec.TotalSamples();
    bool datAgrees = samples > 0;
    for (int c = 0; c < kAnalogs && datAgrees; ++c) {
        const QVector<int>& raw = rec.m_analogs.at(c).m_raw;
        for (int s = 0; s < samples && datAgrees; s += 997)
            datAgrees = raw.at(s) == RawAt(c, s, shift);
        datAgrees = datAgrees && raw.at(samples - 1) == RawAt(c, samples - 1, shift);
    }
    for (int d = 0; d < kDigitals && datAgrees; ++d) {
        const QByteArray& values = rec.m_digitals.at(d).m_values;
        for (int s = 0; s < samples && datAgrees; s += 991)
            datAgrees = int(values.at(s)) == StateAt(d, s, shift);
    }
    if (!datAgrees)
        disagree << QStringLiteral("DAT");
    if (!disagree.isEmpty()) {
        std::printf("torn: the CFG names %s, %s disagree\n", qPrintable(variant),
                    qPrintable(disagree.join(QLatin1Char(' '))));
        return 1;
    }
    std::printf("whole %s %d\n", qPrintable(variant), samples);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 6 && args.at(1) == QLatin1String("save")) {
        QString folder = args.at(2);
        if (!folder.endsWith(QLatin1Char('/')))
            folder += QLatin1Char('/');
        return Save(folder, args.at(3), args.at(4).toInt(), args.at(5));
    }
    if (args.size() == 4 && args.at(1) == QLatin1String("check")) {
        QString folder = args.at(2);
        if (!folder.endsWith(QLatin1Char('/')))
            folder += QLatin1Char('/');
        return Check(folder, args.at(3));
    }
    QTextStream(stderr) << "usage: savekill_probe save <folder> <base> <samples> <variant>\n"
                           "       savekill_probe check <folder> <base>\n";
    return 2;
}
