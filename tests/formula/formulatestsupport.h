#ifndef FORMULATESTSUPPORT_H
#define FORMULATESTSUPPORT_H

// Support shared by the formula tests: translators that show which texts
// pass through the formula editor's context or another one, long expressions
// that reach the limits of the formula arithmetic, and what the curve
// calculation's tests read back from its files, and a small record of
// named channels.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTranslator>

#include "ccomtradefile.h"

// Marks every text translated in the formula editor's context.
class MarkingTranslator : public QTranslator
{
public:
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char* = nullptr,
                      int = -1) const override
    {
        if (QByteArray(context) != "FormulaEditorDlg")
            return QString();
        return QStringLiteral("<") + QString::fromUtf8(source) + QStringLiteral(">");
    }
};

// Braces every text of one translation context: "{text}".
class BraceTranslator : public QTranslator
{
public:
    explicit BraceTranslator(const char* context) : m_context(context) {}
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char* = nullptr,
                      int = -1) const override
    {
        if (m_context != context)
            return QString();
        return QLatin1Char('{') + QString::fromUtf8(source) + QLatin1Char('}');
    }

private:
    QByteArray m_context;
};

// n ones joined by "+": n number tokens and n - 1 operators.
inline QString Sum(int n)
{
    QStringList ones;
    for (int k = 0; k < n; ++k)
        ones.append(QStringLiteral("1"));
    return ones.join(QLatin1Char('+'));
}

// 1+(1+(...(1+1)...)) with n ones (at least two): every one waits on the
// value stack before the first sum.
inline QString NestedSum(int n)
{
    QString text = QStringLiteral("1+1");
    for (int k = 2; k < n; ++k)
        text = QStringLiteral("1+(") + text + QLatin1Char(')');
    return text;
}

// The organisation string the curve files' section lines begin with
// (untranslated).
const QString kOrg = QStringLiteral("HALDERN OSTRAVEL CONTROL TECHNOLOGY CO.LTD");

// The lines of a UTF-8 text file, LF ending a line; none for a file that
// cannot be read.
inline QStringList Lines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Fills an empty record with analogue channels of the given names, each of
// 4 distinct samples, and one rate segment of 4 samples at 1000 Hz (none
// when segments is false).
inline void FillRecord(CComtradeFile& record, const QStringList& names, bool segments = true)
{
    record.m_lineFreq = 50.0;
    if (segments) {
        record.m_rateCount = 1;
        record.m_sampleRates = {1000.0};
        record.m_sampleCounts = {4};
    }
    for (int i = 0; i < names.size(); ++i) {
        CAnaChannel channel;
        channel.m_name = names.at(i);
        channel.m_raw = {i, i + 1, i + 2, i + 3};
        record.m_analogs.append(channel);
    }
    record.m_analogCount = names.size();
    record.m_totalChannels = names.size();
}

#endif // FORMULATESTSUPPORT_H
