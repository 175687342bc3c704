/*
 * Turns the reasons a record cannot be analysed into translated sentences and shows them in one
 * warning box. Refuse is the full path: it gathers the lines of MissingChannels and RecordRefusal,
 * and Tell shows them when there are any. RecordRefusal in turn asks SegmentRefusal about the
 * segments of the table. An empty string or list stands for no objection throughout, and the class
 * keeps no state between calls.
 */
#include "analysisrefusal.h"

#include <cmath>

#include "ccomtradefile.h"
#include "cuiseam.h"
#include "segmentwalk.h"
#include "systemfrequency.h"

namespace {

// A number of samples a cycle as the texts give it: two decimals where it
// is no whole number (83.33), none where it is.
QString CycleText(double samples)
{
    // 5000 Hz at 60 Hz gives 83.33 and 4000 Hz at 50 Hz gives 80; 79.999 is no whole number and
    // shows as 80.00.
    return samples == std::floor(samples) ? QString::number(samples, 'f', 0)
                                          : QString::number(samples, 'f', 2);
}

} // namespace

QStringList AnalysisRefusal::MissingChannels(const CComtradeFile& record, const QList<Role>& roles)
{
    QStringList lines;
    for (const Role& role : roles) {
        if (role.channel.isEmpty())
            lines << tr("No channel is chosen for %1.").arg(role.role);
        else if (!FindAnalogExact(record, role.channel))
            lines << tr("The record has no channel \"%1\" for %2.").arg(role.channel, role.role);
    }
    return lines;
}

QString AnalysisRefusal::SegmentRefusal(qint64 wholeRate, qint64 count, double hz)
{
    const double cycle = SystemFrequency::ExactCycleSamples(wholeRate, hz);
    // The rate is judged before the length, so a segment failing both is refused for its rate
    // alone.
    if (!SystemFrequency::EnoughCycleSamples(wholeRate, hz))
        return tr("Sampled at %1 Hz, a cycle of %2 Hz holds %3 samples; an analysis needs at "
                  "least %4.")
            .arg(QString::number(wholeRate), QString::number(hz, 'g', 6), CycleText(cycle),
                 QString::number(SystemFrequency::kFewestCycleSamples, 'f', 0));
    const qint64 fewest = SystemFrequency::FewestAnalysedSamples(wholeRate, hz);
    if (count < fewest)
        return tr("The record holds %1 samples, fewer than one cycle of %2 Hz and a sample "
                  "(%3).")
            .arg(QString::number(count), QString::number(hz, 'g', 6), QString::number(fewest));
    return QString();
}

QString AnalysisRefusal::RecordRefusal(const SegmentTable& table)
{
    QString first;
    for (int q = 0; q < table.size(); ++q) {
        if (table.counts.at(q) < 1)
            continue;
        const QString why = SegmentRefusal(table.rates.at(q), table.counts.at(q), table.systemHz);
        // One usable segment is enough: with the first too short and the second fit, the result is
        // empty and the first refusal is dropped.
        if (why.isEmpty())
            return QString();
        if (first.isEmpty())
            first = why;
    }
    return first.isEmpty() ? tr("The record has no samples at a sampling rate.") : first;
}

void AnalysisRefusal::Tell(const QStringList& reasons, const QString& outcome)
{
    ShowMessage(nullptr, CUiSeam::Warning, tr("Warning"),
                reasons.join(QLatin1Char('\n')) + QLatin1Char('\n') + outcome);
}

// The list is taken by value, so lines added here do not reach the caller's. A reason passed in is
// enough to refuse even when both checks pass.
bool AnalysisRefusal::Refuse(QStringList reasons, const CComtradeFile& record,
                             const QList<Role>& roles, const SegmentTable& table,
                             const QString& outcome)
{
    reasons << MissingChannels(record, roles);
    const QString segments = RecordRefusal(table);
    if (!segments.isEmpty())
        reasons << segments;
    if (reasons.isEmpty())
        return false;
    Tell(reasons, outcome);
    return true;
}
