#ifndef FORMULARUNNER_H
#define FORMULARUNNER_H

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include "ccomtradefile.h"
#include "formulatoken.h"

// The work of the formula editor without its window: formulas over the
// analogue channels of a working record, one per line, checked, converted,
// evaluated and confirmed, and the channels that the harmonic and sequence
// functions derive from the record appended to it.
//
// The owner assigns the record to m_record, calls UpdateChannelPattern and
// then runs Check, Compute and Confirm on the lines as the user asks. What
// the result zone shows after a run is in m_view; boxes of the Fourier
// filter go through the seam. The formula editor dialog is this object with
// its widgets around it; its texts belong to the editor's translation
// context.
class FormulaRunner
{
    Q_DECLARE_TR_FUNCTIONS(FormulaEditorDlg)

public:
    enum { TokenCount = 100 };

    // How a compute run ended: stopped at two lines of one name, stopped
    // at an invalid formula (the caller shows "The Formula is invalid!"),
    // or every line evaluated.
    enum Outcome { DuplicateNames, InvalidFormula, Computed };

    FormulaRunner();
    virtual ~FormulaRunner();

    // Builds m_channelPattern from the analogue channel names of m_record.
    void UpdateChannelPattern();

    // Checks one expression; a fault appends its warning and a line break
    // to m_message and sets m_hasError. True when it passes.
    bool CheckFormula(QString formula);
    // Converts one expression into m_postfix, ended by a token whose text is
    // "#". A line that refers to a channel is counted in
    // m_channelFormulaCount, and when it has no name it is given a temporary
    // one as the last entry of m_varNames; m_outputName takes that entry. An
    // expression beyond the list's limits leaves no token and sets
    // m_formulaTooLong.
    void ConvertToPostfix(QString formula);
    // Evaluates m_postfix into m_resultText. Returns 0 when exactly one value
    // is left; otherwise -1 (no value or several, an operand missing or not
    // usable, more values than the stack holds), 1 for a division by 0, 2 for
    // acos or asin outside -1 to 1, 4 for cot where the tangent is 0, and
    // m_resultText stays as it was.
    int EvaluatePostfix();
    // The value of a run of digits and points ended by a NUL character.
    static double ParseNumber(const char* digits);

    // The channels that the harmonic and sequence functions derive from the
    // channels of m_record (formulachannels.h). Each call sets
    // m_channelMade first, unless the record has no cycle to analyse
    // (CycleRefused): then no channel is made. A derived channel is appended to m_record and
    // named after the last entry of m_varNames, which then takes the new
    // name; a source name that matches no channel derives nothing and leaves
    // the names alone. The Fourier filter's boxes show at most once per
    // call. The harmonic one returns 0; the sequence one returns -1 for a
    // record timed by time stamps (nothing derived), else 0.
    int MakeHarmonicChannel(int kind, QString name, int order);
    int MakeSequenceChannel(int kind, QString chA, QString chB, QString chC, int selector);

    // The word functions of the formula language (formulasyntax.h).
    static bool IsWordAt(QString text, int& pos, QString name);
    static QString WordAt(QString text, int pos);
    static QString WordBefore(QString text, int pos);

    // The check pass shared by check and compute: resets the run, checks
    // every line and leaves the warnings, or the duplicate warning alone,
    // in m_message and m_view. True when two lines define the same name.
    bool CheckLines(const QStringList& lines);
    // The check run: the check pass, and "OK: No Errors!" in m_message and
    // m_view when it found nothing. True when it found nothing.
    bool Check(const QStringList& lines);
    // The compute run: the check pass, then, when it passed, every line
    // converted and evaluated from the record as the first such run found
    // it, so no channel of an earlier run stays in m_record. m_view holds
    // the check pass's text and one output text per line; m_message the
    // last line's.
    Outcome Compute(const QStringList& lines);
    // Takes m_varNames as the confirmed names. True when the run made a
    // channel, so that the record is worth taking back.
    bool Confirm();

    // The working copy of the record: formulas refer to its analogue
    // channels, generated channels are appended to it.
    CComtradeFile m_record;
    // The analogue channel names, escaped and joined by "|".
    QString m_channelPattern;
    // Output names of the current run, one per line while computing.
    QStringList m_varNames;
    // Result text of each evaluated line of the current run.
    QStringList m_resultTexts;
    // Warnings and texts of the current check or compute run.
    QString m_message;
    // The whole text of the last check or compute run, as the result zone
    // shows it.
    QString m_view;
    bool m_hasError;
    // A compute run evaluated the lines at least once.
    bool m_computed;
    // A harmonic or sequence function generated a channel.
    bool m_channelMade;
    // This compute run told the user that the record has no cycle to
    // analyse (CycleRefused).
    bool m_cycleRefusalTold = false;
    FORMULATOKEN m_postfix[TokenCount];
    QString m_resultText;
    QString m_outputName;
    // m_varNames as the user confirmed them.
    QStringList m_resultNames;
    int m_channelFormulaCount;
    // The last conversion or evaluation was refused for the length of its
    // formula: more tokens, operators, digits or values than the lists hold.
    bool m_formulaTooLong;
    // m_record as the owner handed it over, kept by the first compute run
    // that got past its checks: every such run starts from it again.
    CComtradeFile m_receivedRecord;
    bool m_recordReceived;

private:
    // Whether the record has no segment a harmonic or sequence channel can
    // be computed over (too few samples a cycle, or in all); the first time
    // in a compute run the user is told why.
    bool CycleRefused();
    // Replaces the last entry of m_varNames (the line being evaluated) by
    // the name; appends it to an empty list.
    void SetLastName(const QString& name);
};

#endif // FORMULARUNNER_H
