// The configuration file (.CFG) of a record: reader, writer and the two
// configuration texts the record window shows.

#include "ccomtradefile.h"
#include "recorderrors.h"

#include "cfgdatetime.h"
#include "cfgparse.h"
#include "cwavetoolenv.h"
#include "recordfilewriters.h"
#include "regularfile.h"
#include "texthelpers.h"

#include <QBuffer>
#include <QFile>
#include <QSaveFile>
#include <QTextCodec>
#include <QTextStream>

#include <cmath>
#include <limits>

namespace {

bool IsUsableRate(double rate)
{
    return rate > 0.0 && std::isfinite(rate);
}

// Data file types of the 2013 layout, which this reader does not handle.
bool IsUnsupportedDataFileType(const QString& type)
{
    return type == QLatin1String("FLOAT32") || type == QLatin1String("BINARY32");
}

} // namespace

namespace {

// The largest configuration file the reader can accept, with room to spare.
// Its longest lines, with every text field at its longest and each character
// taking four bytes of UTF-8: an analogue line of number (6), ch_id (64
// characters), ph (2), ccbm (64), uu (32), a, b, skew, primary, secondary
// (32 bytes each), min, max (13 each), PS, 12 commas and CR LF, about
// 850 bytes; a status line of number, ch_id, ph, ccbm, y and commas, about
// 540 bytes; a rate line of samp (32) and endsamp (10), under 64 bytes; the
// station, count, frequency, date, type and multiplier lines together under
// 2 KiB. At the limits (2048 analogue and 2048 status channels, 10000 rates)
// that is 2048 * 850 + 2048 * 540 + 10000 * 64 + 2048, about 3.3 MiB; more
// than twice that leaves room for blank lines and padding. A file beyond it
// is no configuration file: it is refused before it is read, rather than
// read whole.
const qint64 kMaxCfgBytes = qint64(8) * 1024 * 1024;

} // namespace

bool CComtradeFile::ReadCfgFile()
{
    m_byTimestamp = false;
    m_openWarnings.clear();
    QFile file(m_cfgPath);
    QString notRegular;
    if (!OpenRegularFile(file, notRegular)) {
        m_lastError = PathError(tr("Config Files Open Failed"), m_cfgPath, notRegular);
        return false;
    }
    // Read whole (the codec rule looks at every byte anyway), so that a lone
    // CR ends a line and a DOS end-of-file mark is dropped.
    QByteArray raw;
    if (!ReadAllBounded(file, kMaxCfgBytes, raw)) {
        m_lastError = CfgTooLargeError(m_cfgPath, qMax(file.size(), kMaxCfgBytes + 1), kMaxCfgBytes);
        return false;
    }
    QByteArray bytes = NormalizeTextBytes(std::move(raw));
    file.close();
    m_cfgCodec = TextFileCodec(bytes, RecordTextEncoding());
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QTextStream in(&buffer);
    in.setCodec(m_cfgCodec ? m_cfgCodec : QTextCodec::codecForName("UTF-8"));

    m_cfgLine = 0;
    QString line;
    QString field;
    // A line the layout requires; when the file ends before it, the line
    // that is missing is reported.
    auto nextLine = [&]() {
        if (ReadNextLine(in, line, m_cfgLine))
            return true;
        m_lastError = CfgLineError(m_cfgPath, m_cfgLine + 1, tr("Unexpected End of File"));
        return false;
    };

    // Station line: the recorder id must be there, the revision may not.
    if (!nextLine())
        return false;
    GetCommaField(line, 0, m_stationName);
    if (!GetCommaField(line, 1, field)) {
        m_lastError = CfgLineError(m_cfgPath, m_cfgLine, tr("Recorder Id Missing"));
        return false;
    }
    // The id as written is kept for writing back: the 1999 layout allows
    // any text, which the number cannot hold.
    m_recDevIdText = field;
    m_recDevId = field.toInt();
    if (GetCommaField(line, 2, field))
        m_revYear = field;

    // Channel counts.
    if (!nextLine())
        return false;
    const CfgChannelCounts counts = ParseCfgChannelCounts(line);
    m_totalChannels = counts.total;
    m_analogCount = counts.analog;
    m_digitalCount = counts.digital;
    if (counts.analog < 0 || counts.digital < 0
        || qint64(counts.analog) + qint64(counts.digital) != qint64(counts.total)) {
        m_lastError = CfgLineError(m_cfgPath, m_cfgLine, tr("Channel Count Error"));
        return false;
    }
    if (counts.analog > MaxAnalogs || counts.digital > MaxDigitals) {
        m_lastError = CfgLineError(m_cfgPath, m_cfgLine, tr("Channel Count Over Limited"))
            + QLatin1String("(2048A,2048D)!");
        return false;
    }

    m_analogs.clear();
    for (int i = 0; i < counts.analog; ++i) {
        if (!nextLine())
            return false;
        m_analogs.append(ParseCfgAnalogLine(line));
        // The record opens all the same: its other channels are sound.
        const CAnaChannel& ch = m_analogs.last();
        if (!std::isfinite(ch.m_a) || !std::isfinite(ch.m_b)) {
            m_openWarnings.append(CfgLineError(
                m_cfgPath, m_cfgLine,
                tr("analogue channel %1 (%2): its factor a or b is not a finite number, so its values "
                   "show as %3")
                    .arg(QString::number(ch.m_index), ch.m_name, NoValueText())));
        }
    }
    SetUnitMode(2);

    m_digitals.clear();
    for (int i = 0; i < counts.digital; ++i) {
        if (!nextLine())
            return false;
        m_digitals.append(ParseCfgDigitalLine(line));
    }

    if (!nextLine())
        return false;
    GetCommaField(line, 0, field);
    m_lineFreq = field.toDouble();
    m_lineFreqText = field;

    if (!nextLine())
        return false;
    GetCommaField(line, 0, field);
    const int nrates = field.toInt();
    if (nrates > MaxSegments) {
        m_lastError = CfgLineError(m_cfgPath, m_cfgLine, tr("Sampling Rate Count Over Limited"))
            + QLatin1String("(10000)!");
        return false;
    }

    // Line of each rate line, for the sample count check below.
    QVector<int> rateLines;
    m_sampleRateTexts.clear();
    m_endSampleTexts.clear();
    if (nrates > 0) {
        m_rateCount = nrates;
        m_sampleRates.fill(0.0, nrates);
        m_sampleCounts.fill(0, nrates);
        rateLines.fill(0, nrates);
        for (int i = 0; i < nrates; ++i) {
            if (!nextLine())
                return false;
            rateLines[i] = m_cfgLine;
            GetCommaField(line, 0, field);
            const double rate = field.toDouble();
            m_sampleRateTexts.append(field);
            // A rate of 0, below 0, NaN or infinite cannot time samples.
            if (!IsUsableRate(rate)) {
                m_lastError = CfgLineError(m_cfgPath, m_cfgLine, tr("Sampling Rate Error"));
                return false;
            }
            m_sampleRates[i] = rate;
            if (!GetCommaField(line, 1, field))
                break;
            const qlonglong endSample = field.toLongLong();
            if (endSample > std::numeric_limits<int>::max()) {
                m_lastError = CfgLineError(m_cfgPath, m_cfgLine, tr("Sample Count Error"));
                return false;
            }
            m_sampleCounts[i] = endSample < 1 ? 0 : int(endSample);
            m_endSampleTexts.append(field);
        }
    } else {
        m_rateCount = 0;
        m_byTimestamp = true;
        m_sampleRates.clear();
        m_sampleCounts.clear();
        if (!nextLine())
            return false;
        if (!GetCommaField(line, 1, field)) {
            m_lastError = CfgLineError(m_cfgPath, m_cfgLine, tr("Sample Count Error"));
            return false;
        }
        const qlonglong samples = field.toLongLong();
        if (samples > std::numeric_limits<int>::max()) {
            m_lastError = CfgLineError(m_cfgPath, m_cfgLine, tr("Sample Count Error"));
            return false;
        }
        m_stampSampleCount = int(samples);
    }

    // End samples are cumulative when they never fall and rise at least once
    // (a last segment left empty repeats the end sample before it); counts
    // per segment show themselves by falling. End samples that all repeat
    // one value read either way: the data reader tells them apart by the
    // samples the data file holds.
    if (m_sampleCounts.size() > 1)
        m_cumulativeEndSamples = EndSamplesAreCumulative(m_sampleCounts);

    // The counts the data reader may derive must be real: none below 0
    // and a total a record can hold (for repeating end samples, counted from
    // the start, the reading the data reader falls back on).
    const bool fromStart = m_cumulativeEndSamples || EndSamplesRepeat(m_sampleCounts);
    qint64 total = 0;
    for (int i = 0; i < m_sampleCounts.size(); ++i) {
        const qint64 count = (fromStart && i > 0)
            ? qint64(m_sampleCounts.at(i)) - m_sampleCounts.at(i - 1)
            : qint64(m_sampleCounts.at(i));
        total += count;
        if (count < 0 || total > std::numeric_limits<int>::max()) {
            m_lastError = CfgLineError(m_cfgPath, rateLines.value(i, m_cfgLine), tr("Sample Count Error"));
            return false;
        }
    }

    // Day and month in the order of the record's revision (or the one the
    // user chose), or in the other one where only that gives a date.
    if (!nextLine())
        return false;
    const QString firstLine = line;
    const int firstLineNumber = m_cfgLine;
    if (!nextLine())
        return false;
    CfgDateTime first;
    CfgDateTime trigger;
    const CfgDateOrder order = CfgDateOrderOfRecord(CWaveToolEnv::GetInstance()->m_dateOption, m_revYear);
    const int badDate = ParseCfgDateLines(firstLine, line, order, first, trigger);
    if (badDate != 0) {
        m_lastError = CfgLineError(m_cfgPath, badDate == 1 ? firstLineNumber : m_cfgLine,
                                   tr("Date or Time Error: %1").arg(badDate == 1 ? firstLine : line));
        return false;
    }
    SetFirstSampleTime(first);
    SetTriggerTime(trigger);

    ComputeTimeBase();
    m_showAttr.m_lineBTime = SampleToTime(0);
    m_showAttr.m_lineBSample = 0;

    if (!nextLine())
        return false;
    GetCommaField(line, 0, field);
    const QString type = field.trimmed().toUpper();
    if (type == QLatin1String("ASCII")) {
        m_isAscii = true;
    } else if (type == QLatin1String("BINARY")) {
        m_isAscii = false;
    } else if (IsUnsupportedDataFileType(type)) {
        m_lastError = CfgLineError(m_cfgPath, m_cfgLine, tr("unsupported data file type %1").arg(field.trimmed()));
        return false;
    } else {
        m_lastError = CfgLineError(m_cfgPath, m_cfgLine, tr("Format Error!"));
        return false;
    }

    if (ReadNextLine(in, line, m_cfgLine)) {
        GetCommaField(line, 0, field);
        m_timeMult = field.toDouble();
        m_timeMultText = field;
    } else {
        m_timeMult = 1.0;
        m_timeMultText.clear();
    }
    return true;
}

namespace {

// The recorder id as the file had it, while the number still is what that
// text reads as; otherwise (a new record, or a number set since) the number.
QString RecorderIdText(const CComtradeFile& rec)
{
    if (!rec.m_recDevIdText.isEmpty() && rec.m_recDevIdText.toInt() == rec.m_recDevId)
        return rec.m_recDevIdText;
    return QString::number(rec.m_recDevId);
}

} // namespace

QString BuildCfgText(const CComtradeFile& rec, CfgTextKind kind)
{
    QString text;
    const QLatin1Char comma(',');
    const QLatin1Char lf('\n');
    const int analogs = rec.m_analogs.size();
    const int digitals = rec.m_digitals.size();

    // Three fields, or two for a record without a revision year (the 1991
    // form): readers that unpack exactly that many refuse a trailing comma.
    text += rec.m_stationName + comma + RecorderIdText(rec);
    if (!rec.m_revYear.isEmpty())
        text += comma + rec.m_revYear;
    text += lf;
    // The counts are those of the channel lines that follow, so the file
    // always reads back.
    text += QString::number(analogs + digitals) + comma + QString::number(analogs) + QLatin1Char('A')
        + comma + QString::number(digitals) + QLatin1Char('D') + lf;

    if (kind != CfgTextKind::Header) {
        for (int i = 0; i < analogs; ++i) {
            const CAnaChannel& ch = rec.m_analogs.at(i);
            // Each number as the file wrote it while unchanged, else in the
            // shortest form that reads back as the same number.
            const AnalogFieldTexts& read = ch.m_fileTexts;
            text += QString::number(i + 1) + comma + ch.m_name + comma + ch.m_phase + comma + ch.m_circuit
                + comma + ch.m_fileUnit + comma + CfgNumberText(read.a, ch.m_a) + comma
                + CfgNumberText(read.b, ch.m_b) + comma + CfgNumberText(read.skew, ch.m_skew) + comma
                + CfgNumberText(read.min, ch.m_min) + comma + CfgNumberText(read.max, ch.m_max) + comma
                + CfgNumberText(read.primary, ch.m_primary) + comma
                + CfgNumberText(read.secondary, ch.m_secondary) + comma
                + (ch.m_ps == 2 ? QLatin1Char('S') : QLatin1Char('P')) + lf;
        }
        for (int i = 0; i < digitals; ++i) {
            const CDgtChannel& ch = rec.m_digitals.at(i);
            text += QString::number(ch.m_index) + comma + ch.m_name + comma + ch.m_phase + comma
                + ch.m_circuit + comma + QString::number(int(ch.m_normalState)) + lf;
        }
    }

    text += CfgNumberText(rec.m_lineFreqText, rec.m_lineFreq) + lf;
    const int segments = qMax(0, qMin(rec.m_rateCount,
                                      qMin(rec.m_sampleRates.size(), rec.m_sampleCounts.size())));
    text += QString::number(segments) + lf;
    // The file and the header text give running sums of the end samples;
    // the configuration page gives the stored counts unless they were
    // cumulative in the file.
    const bool runningSums = kind != CfgTextKind::Page || rec.m_cumulativeEndSamples;
    qint64 sum = 0;
    for (int i = 0; i < segments; ++i) {
        sum += rec.m_sampleCounts.at(i);
        text += CfgNumberText(rec.m_sampleRateTexts.value(i), rec.m_sampleRates.at(i)) + comma
            + CfgNumberText(rec.m_endSampleTexts.value(i), runningSums ? sum : qint64(rec.m_sampleCounts.at(i)))
            + lf;
    }
    text += FormatCfgDateTime(rec.FirstSampleCfgTime()) + lf;
    text += FormatCfgDateTime(rec.TriggerCfgTime()) + lf;
    text += (rec.m_isAscii ? QLatin1String("ASCII") : QLatin1String("BINARY")) + lf;
    text += CfgNumberText(rec.m_timeMultText, rec.m_timeMult) + lf;
    return text;
}

bool WriteCfgToDevice(const CComtradeFile& rec, QIODevice& out)
{
    // The encoding the file was read in, else the platform's local 8-bit
    // encoding, as a stream without a codec of its own would write it.
    const QByteArray bytes = EncodeText(BuildCfgText(rec, CfgTextKind::File), rec.m_cfgCodec);
    return out.write(bytes) == bytes.size();
}

bool CComtradeFile::WriteCfgFile()
{
    // The system's reason follows the path.
    QSaveFile file(m_cfgPath);
    if (!file.open(QIODevice::WriteOnly)) {
        m_lastError = PathError(tr("Config Files Open Failed"), m_cfgPath)
            + QStringLiteral(" (%1)").arg(file.errorString());
        return false;
    }
    if (!WriteCfgToDevice(*this, file) || !file.commit()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        m_lastError = PathError(tr("Config File Write Failed"), m_cfgPath) + QStringLiteral(" (%1)").arg(reason);
        return false;
    }
    return true;
}

void CComtradeFile::WriteCfgText(QString& text) const
{
    text += BuildCfgText(*this, CfgTextKind::Page);
}

void CComtradeFile::WriteCfgHeaderText(QString& text) const
{
    text += BuildCfgText(*this, CfgTextKind::Header);
}
