/*
 * Builds the texts for the cursor strip and status bar from the line positions in the display
 * block. The row functions reduce positions to whole numbers, StripRowText joins them with
 * translated names, and the date-time functions add a line's offset to the trigger's clock time.
 * Nothing is stored between calls.
 */
#include "cursortexts.h"

#include <QCoreApplication>
#include <cmath>

#include "cfgdatetime.h"
#include "cwaveshowattr.h"
#include "safecast.h"

namespace CursorTexts {

namespace {

// Subtracts in 64 bits because the difference of two ints of opposite sign can overflow an int; a
// larger result is capped at INT_MAX.
int AbsDiff(int a, int b)
{
    const qint64 d = qAbs(qint64(a) - qint64(b));
    return int(qMin<qint64>(d, INT_MAX));
}

// Texts of the cursor strip; call sites mark them for the translation
// tools with the same context.
QString StripTr(const char* text)
{
    return QCoreApplication::translate("CLineStatusShow", text);
}

QString Field(const QString& name, int value)
{
    return QStringLiteral("%1=%2,").arg(name).arg(value);
}

} // namespace

StripRow LineBRow(const CWaveShowAttr& attr)
{
    const int time = TruncToInt(attr.m_lineBTime);
    return {TruncToInt(attr.m_lineBSample), time, AbsDiff(time, TruncToInt(attr.m_triggerLineTime))};
}

// The order of truncation shows in the result: with the line at 10.2 ms and the trigger line at
// 0.6 ms this gives trunc(9.6) = 9, where LineBRow gives 10 - 0 = 10.
StripRow LineCRow(const CWaveShowAttr& attr)
{
    return {TruncToInt(attr.m_lineCSample), TruncToInt(attr.m_lineCTime),
            TruncToInt(std::fabs(attr.m_lineCTime - attr.m_triggerLineTime))};
}

QString StripRowText(const QString& title, const StripRow& row)
{
    return title + QLatin1Char(':') + Field(StripTr(QT_TRANSLATE_NOOP("CLineStatusShow", "Dot No.")), row.sample)
           + Field(StripTr(QT_TRANSLATE_NOOP("CLineStatusShow", "Absolute Timestamp")), row.time)
           + Field(StripTr(QT_TRANSLATE_NOOP("CLineStatusShow", "Relative Time Difference")), row.distance);
}

QString LineBStripText(const CWaveShowAttr& attr)
{
    return StripRowText(StripTr(QT_TRANSLATE_NOOP("CLineStatusShow", "Line B")), LineBRow(attr));
}

QString LineCStripText(const CWaveShowAttr& attr)
{
    return StripRowText(StripTr(QT_TRANSLATE_NOOP("CLineStatusShow", "Line C")), LineCRow(attr));
}

QString LineDifferenceText(const CWaveShowAttr& attr)
{
    const int dots = AbsDiff(TruncToInt(attr.m_lineBSample), TruncToInt(attr.m_lineCSample));
    // The exact times are subtracted first: 1.9 and 3.1 ms differ by 1.2, shown as 1, not 3 - 1 =
    // 2.
    const int ms = TruncToInt(std::fabs(attr.m_lineCTime - attr.m_lineBTime));
    return Field(StripTr(QT_TRANSLATE_NOOP("CLineStatusShow", "Dot Difference")), dots)
           + QStringLiteral("%1=%2").arg(StripTr(QT_TRANSLATE_NOOP("CLineStatusShow", "Time Difference"))).arg(ms);
}

QDateTime LineDateTime(const QDateTime& trigger, double lineTime)
{
    // On the record's own clock: a zone's daylight-saving change between the
    // trigger and the line neither skips nor repeats an hour.
    return RecordClockTime(trigger).addMSecs(TruncToInt(lineTime));
}

QString LineStatusText(const QString& title, const QDateTime& trigger, double lineTime)
{
    const QString when =
        LineDateTime(trigger, lineTime).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
    return QStringLiteral("%1: %2").arg(title, when);
}

// The sign is kept, so the text turns negative when line C stands before line B.
QString DeltaText(double lineBTime, double lineCTime)
{
    return QCoreApplication::translate("CWaveGraph", "Delta: %1ms").arg(lineCTime - lineBTime);
}

} // namespace CursorTexts
