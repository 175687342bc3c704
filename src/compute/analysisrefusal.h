#ifndef ANALYSISREFUSAL_H
#define ANALYSISREFUSAL_H

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>

class CComtradeFile;
struct SegmentTable;

// Why an analysis does not run on a record, in the words the user reads:
// one place for the checks and texts that every analysis refusing its input
// shares (power, impedance, fault phase selection, fault location), so that
// none of them computes with zeros what it was not given.
//
// The checks:
//  - the channels an analysis reads must be chosen and in the record;
//  - a segment must hold at least SystemFrequency::kFewestCycleSamples
//    samples a cycle of the record's system frequency, and at least one
//    cycle and a sample (SystemFrequency::FewestAnalysedSamples), the
//    fewest that give one value.
class AnalysisRefusal
{
    Q_DECLARE_TR_FUNCTIONS(AnalysisRefusal)

public:
    // A channel an analysis reads: the name of its role ("Ia") and the name
    // of the channel chosen for it.
    struct Role
    {
        QString role;
        QString channel;
    };

    // One line for each role whose channel is not chosen, or not among the
    // record's analogue channels (exact name); empty when all are there.
    static QStringList MissingChannels(const CComtradeFile& record, const QList<Role>& roles);

    // Why a segment of `count` samples at wholeRate (whole hertz) cannot be
    // analysed at hz: fewer than the fewest samples a cycle, or fewer
    // samples than one cycle and a sample. Empty when it can.
    static QString SegmentRefusal(qint64 wholeRate, qint64 count, double hz);

    // Why no segment of the table can be analysed: the refusal of its first
    // segment with samples, or the text for a record without any. Empty
    // when some segment can be analysed.
    static QString RecordRefusal(const SegmentTable& table);

    // The warning box: the reasons, one a line, then the outcome (what is
    // not computed).
    static void Tell(const QStringList& reasons, const QString& outcome);

    // The whole check of a run over every segment of a record: the
    // reasons given, then the missing channels of the roles, then the
    // table's RecordRefusal. When there is any, tells them with the outcome
    // and returns true.
    static bool Refuse(QStringList reasons, const CComtradeFile& record, const QList<Role>& roles,
                       const SegmentTable& table, const QString& outcome);
};

#endif // ANALYSISREFUSAL_H
