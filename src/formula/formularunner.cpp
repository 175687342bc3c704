/*
 * Runs formula lines against a working record. A check pass gathers names and warnings; a compute
 * run then converts each line into m_postfix, evaluates it into m_resultText and stores that text,
 * so that later lines can use it by name. While computing, m_varNames and m_resultTexts are
 * matched by index, so both must grow by one entry per line. Harmonic and sequence functions come
 * back into the object through callbacks during evaluation, append channels to m_record and rename
 * the current line. Both the checks and the conversion match against m_channelPattern, so
 * UpdateChannelPattern has to run before them.
 */
#include "formularunner.h"

#include <QRegularExpression>

#include "analysisrefusal.h"
#include "cuiseam.h"
#include "formulachannels.h"
#include "formulaengine.h"
#include "formulasyntax.h"
#include "loadprogress.h"
#include "segmentwalk.h"

namespace {

// While it lives, a message box that was already shown in its lifetime
// (same icon, title and text) is not shown again: the Fourier filter shows
// its refusal for every segment it refuses, and a record may have thousands.
// Everything else passes to the handler that was in force.
class MessageOnceScope : public CUiSeam
{
public:
    // The handler in force is read before this one takes its place. Nested scopes therefore unwind
    // like a stack, each putting back the handler it found.
    MessageOnceScope() : m_previous(CUiSeam::instance()) { CUiSeam::install(this); }
    ~MessageOnceScope() override { CUiSeam::install(m_previous); }
    // A copy would put m_previous back a second time when it is destroyed, so copying is ruled
    // out.
    MessageOnceScope(const MessageOnceScope&) = delete;
    MessageOnceScope& operator=(const MessageOnceScope&) = delete;

    int message(QWidget* parent, int icon, const QString& title, const QString& text,
                int buttons, int defaultButton) override
    {
        // The buttons are not part of the key: the same icon, title and text with other buttons
        // still counts as a repeat.
        const QString shown = QString::number(icon) + QLatin1Char('\n') + title
                              + QLatin1Char('\n') + text;
        if (m_shown.contains(shown))
            return CUiSeam::defaultAnswer(buttons, defaultButton);
        // Noted before the box opens, so the same message raised while it is still open is held
        // back too.
        m_shown.append(shown);
        return m_previous->message(parent, icon, title, text, buttons, defaultButton);
    }
    QString openFileName(QWidget* parent, const QString& caption, const QString& dir,
                         const QString& filter, int options) override
    {
        return m_previous->openFileName(parent, caption, dir, filter, options);
    }
    QString saveFileName(QWidget* parent, const QString& caption, const QString& dir,
                         const QString& filter, int options) override
    {
        return m_previous->saveFileName(parent, caption, dir, filter, options);
    }
    QString existingDirectory(QWidget* parent, const QString& caption,
                              const QString& dir) override
    {
        return m_previous->existingDirectory(parent, caption, dir);
    }
    QColor color(const QColor& initial, QWidget* parent, const QString& title) override
    {
        return m_previous->color(initial, parent, title);
    }
    QFont font(bool* ok, const QFont& initial, QWidget* parent, const QString& title) override
    {
        return m_previous->font(ok, initial, parent, title);
    }
    int execDialog(QDialog* dialog) override { return m_previous->execDialog(dialog); }
    std::unique_ptr<CLoadProgress> loadProgress(QWidget* parent, const QString& title) override
    {
        return m_previous->loadProgress(parent, title);
    }

private:
    // Not owned: it has to outlive this scope, which calls it and installs it again at the end.
    CUiSeam* m_previous;
    QStringList m_shown;
};

} // namespace

FormulaRunner::FormulaRunner()
    : m_hasError(false),
      m_computed(false),
      m_channelMade(false),
      m_channelFormulaCount(0),
      m_formulaTooLong(false),
      m_recordReceived(false)
{
}

FormulaRunner::~FormulaRunner() = default;

void FormulaRunner::UpdateChannelPattern()
{
    QStringList names;
    names.reserve(m_record.m_analogs.size());
    for (const CAnaChannel& channel : qAsConst(m_record.m_analogs))
        names.append(channel.m_name);
    // Nothing in a run calls this again, so channels appended while computing are not in the
    // pattern until the next call.
    m_channelPattern = FormulaSyntax::ChannelPattern(names);
}

bool FormulaRunner::CheckFormula(QString formula)
{
    QString warning = FormulaSyntax::FormulaWarning(formula, m_varNames, m_channelPattern);
    // The second check runs only on an expression that passed the first, so one line adds at most
    // one warning.
    if (warning.isEmpty())
        warning = FormulaSyntax::ChannelUseWarning(formula, m_channelPattern);
    if (warning.isEmpty())
        return true;
    m_message += warning + QLatin1Char('\n');
    m_hasError = true;
    return false;
}

void FormulaRunner::ConvertToPostfix(QString formula)
{
    formula = FormulaSyntax::RemoveBlanks(formula);
    // Cleared for each line here; conversion and evaluation only ever set it, so afterwards it
    // speaks for the current line.
    m_formulaTooLong = false;

    // A line that refers to a channel is a channel formula; without a name
    // of its own it is numbered through the run.
    if (QRegularExpression(m_channelPattern).match(formula).hasMatch()) {
        // Named lines count as well: if the first of two channel lines has a name and the second
        // has none, the second becomes "Temporary Channel2" (untranslated).
        ++m_channelFormulaCount;
        if (!m_varNames.isEmpty()) {
            // A single space is the mark that Compute stores for a line without a name.
            if (m_varNames.last() == QLatin1String(" "))
                m_varNames.last() = QStringLiteral("%1%2").arg(
                    tr("Temporary Channel"), QString::number(m_channelFormulaCount));
            m_outputName = m_varNames.last();
        }
    }

    // During a compute run the names are one entry ahead of the results: on the third line there
    // are three names and two results. The line's own name thus has no result yet and is not
    // replaced. A refused expression leaves an empty token list, which then evaluates to no value.
    if (!FormulaEngine::ConvertTokens(formula, m_varNames, m_resultTexts, m_postfix, TokenCount))
        m_formulaTooLong = true;
}

int FormulaRunner::EvaluatePostfix()
{
    // The harmonic and sequence functions report the line's output name as
    // the channel operations leave it.
    auto report = [this]() {
        return QStringLiteral("%1 %2").arg(tr("Generate Channel: Name is"),
                                           m_varNames.isEmpty() ? QString() : m_varNames.last());
    };
    FormulaEngine::ChannelFunctions channels;
    channels.harmonic = [this, &report](int kind, const QString& name, int order) {
        // The channel is made before the report is built, because the report reads the name that
        // this call leaves in m_varNames.
        MakeHarmonicChannel(kind, name, order);
        return report();
    };
    channels.sequence = [this, &report](int kind, const QString& chA, const QString& chB,
                                        const QString& chC, int selector) {
        MakeSequenceChannel(kind, chA, chB, chC, selector);
        return report();
    };
    const FormulaEngine::Evaluation evaluation =
        FormulaEngine::EvaluateTokens(m_postfix, TokenCount, channels);
    // Only raised, never lowered, so that a refusal by the conversion is not lost.
    if (evaluation.tooLong)
        m_formulaTooLong = true;
    if (evaluation.status == FormulaEngine::Evaluated)
        m_resultText = evaluation.result;
    return evaluation.status;
}

double FormulaRunner::ParseNumber(const char* digits)
{
    return FormulaEngine::ParseNumber(digits);
}

bool FormulaRunner::CycleRefused()
{
    // A record without samples still gets its (empty) channel, as before.
    const SegmentTable table = SegmentTableOf(m_record);
    if (table.total < 1)
        return false;
    const QString why = AnalysisRefusal::RecordRefusal(table);
    if (why.isEmpty())
        return false;
    // Said once a run, however many lines ask for such a channel.
    if (!m_cycleRefusalTold) {
        m_cycleRefusalTold = true;
        AnalysisRefusal::Tell({why}, tr("The harmonic and sequence channels are not computed."));
    }
    // Later calls in the run are refused as well, just without the box.
    return true;
}

int FormulaRunner::MakeHarmonicChannel(int kind, QString name, int order)
{
    // A record without a cycle to analyse makes no channel: the run then
    // has none to confirm, unless another line made one.
    if (CycleRefused())
        return 0;
    m_channelMade = true;
    // With duplicate names the two makers can pick different channels: this one asks
    // FirstAnalogIndex, the sequence one LastAnalogIndex.
    const int source = FormulaChannels::FirstAnalogIndex(m_record, name);
    if (source < 0)
        return 0;
    // For a second function in the same line this is already the name that the first one set, not
    // the name the user wrote.
    const QString lineName = m_varNames.isEmpty() ? QString() : m_varNames.last();
    const QString channelName = FormulaChannels::HarmonicName(lineName, order);
    SetLastName(channelName);
    MessageOnceScope once;
    const CAnaChannel channel = FormulaChannels::HarmonicChannel(
        m_record, m_record.m_analogs.at(source), kind, order, channelName);
    // Appended only after the computation has returned: growing m_analogs could invalidate the
    // reference to the source channel passed into it.
    FormulaChannels::AppendAnalog(m_record, channel);
    return 0;
}

int FormulaRunner::MakeSequenceChannel(int kind, QString chA, QString chB, QString chC,
                                       int selector)
{
    if (CycleRefused())
        return 0;
    m_channelMade = true;
    if (m_record.m_byTimestamp)
        return -1;
    const bool currents = FormulaChannels::AreCurrents(chA, chB, chC, tr("Current"));
    const int a = FormulaChannels::LastAnalogIndex(m_record, chA);
    const int b = FormulaChannels::LastAnalogIndex(m_record, chB);
    const int c = FormulaChannels::LastAnalogIndex(m_record, chC);
    // All three phases must be found; one unknown name leaves the record and the line's name as
    // they were.
    if (a < 0 || b < 0 || c < 0)
        return 0;
    const QString lineName = m_varNames.isEmpty() ? QString() : m_varNames.last();
    const QString channelName = FormulaChannels::SequenceName(lineName, selector, currents);
    MessageOnceScope once;
    bool made = false;
    const CAnaChannel channel = FormulaChannels::SequenceChannel(
        m_record, m_record.m_analogs.at(a), m_record.m_analogs.at(b), m_record.m_analogs.at(c),
        kind, selector, currents, channelName, made);
    // The line takes the channel's name only when a channel was really made; otherwise the name it
    // had stays in the report and the output.
    if (made) {
        FormulaChannels::AppendAnalog(m_record, channel);
        SetLastName(channelName);
    }
    return 0;
}

bool FormulaRunner::IsWordAt(QString text, int& pos, QString name)
{
    return FormulaSyntax::IsWordAt(text, pos, name);
}

QString FormulaRunner::WordAt(QString text, int pos)
{
    return FormulaSyntax::WordAt(text, pos);
}

QString FormulaRunner::WordBefore(QString text, int pos)
{
    return FormulaSyntax::WordBefore(text, pos);
}

bool FormulaRunner::CheckLines(const QStringList& lines)
{
    m_varNames.clear();
    m_hasError = false;
    m_message.clear();
    bool duplicate = false;
    for (const QString& line : lines) {
        const FormulaSyntax::FormulaLine parts = FormulaSyntax::SplitFormulaLine(line);
        if (parts.hasName) {
            // Compared before the name is added, so a line never matches itself: of the names a,
            // b, a only the third sets the flag. Lines without a name are not compared.
            if (m_varNames.contains(parts.name))
                duplicate = true;
            m_varNames.append(parts.name);
        }
        // The result is left to m_hasError, so checking goes on and every faulty line gets its
        // warning. The names known at this point are those up to and including this line's.
        CheckFormula(parts.expression);
    }
    if (duplicate)
        m_message = tr("Warning: Duplicate Variable Names!") + QLatin1Char('\n');
    m_view = m_message;
    return duplicate;
}

bool FormulaRunner::Check(const QStringList& lines)
{
    // CheckLines has to stand first: it resets m_hasError, which would otherwise still tell of an
    // earlier run.
    if (CheckLines(lines) || m_hasError)
        return false;
    // The pass left nothing in the message: the zone reads the one line.
    m_message += tr("OK: No Errors!") + QLatin1Char('\n');
    m_view += m_message;
    return true;
}

FormulaRunner::Outcome FormulaRunner::Compute(const QStringList& lines)
{
    m_channelFormulaCount = 0;
    if (CheckLines(lines))
        return DuplicateNames;
    // The check pass listed named lines only. Computing needs an entry for every line, a blank one
    // included, so the list is built anew.
    m_varNames.clear();
    m_resultTexts.clear();
    if (m_hasError)
        return InvalidFormula;

    // Channels of an earlier run would be found before this run's of the
    // same name; OK then depends on this run alone.
    if (m_recordReceived) {
        m_record = m_receivedRecord;
    } else {
        // Once this copy is kept it wins: a record assigned to m_record later is replaced by it at
        // the next compute run.
        m_receivedRecord = m_record;
        m_recordReceived = true;
    }
    m_channelMade = false;
    m_cycleRefusalTold = false;
    m_computed = true;
    const QString blank = QStringLiteral(" ");
    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        m_message.clear();
        // A line that fails keeps this blank as its result.
        m_resultText = blank;
        const FormulaSyntax::FormulaLine parts = FormulaSyntax::SplitFormulaLine(line);
        // Added before the conversion, which may put a temporary name in this last entry.
        m_varNames.append(parts.hasName ? parts.name : blank);
        for (FORMULATOKEN& token : m_postfix) {
            token.m_kind = 0;
            token.m_function = 0;
            token.m_text = blank;
            token.m_value = 0.0;
            token.m_name = blank;
        }
        // Square and curly brackets group like round ones.
        ConvertToPostfix(FormulaEngine::RoundBrackets(parts.expression));
        const int status = EvaluatePostfix();
        // Done for failed lines too; skipping one would shift the results of all later lines
        // against their names.
        m_resultTexts.append(m_resultText);

        m_message += tr("Output") + QLatin1Char(':') + line + tr("Result") + QLatin1Char(':');
        // Read again after the evaluation, since the conversion or a derived channel may have
        // changed it. Name x with result 5 gives "x = 5"; a line still without a name gives just
        // "5".
        const QString outputName = i < m_varNames.size() ? m_varNames.at(i) : blank;
        if (outputName != blank)
            m_message += outputName + QStringLiteral(" = ");
        m_message += m_resultText + QLatin1Char('\n');
        if (status != FormulaEngine::Evaluated) {
            // Other failures, a division by zero for one, share the general warning.
            m_message += (m_formulaTooLong ? tr("Warning: The Formula is too long!")
                                           : tr("Warning: The Formula can not be calculated!"))
                         + QLatin1Char('\n');
        }
        m_view += m_message;
    }
    return Computed;
}

bool FormulaRunner::Confirm()
{
    // These are the names as the last run left them, with derived channel names in place of the
    // lines' own. A check run refills m_varNames but leaves m_channelMade as the last compute run
    // set it.
    m_resultNames = m_varNames;
    return m_channelMade;
}

void FormulaRunner::SetLastName(const QString& name)
{
    // While Compute evaluates a line the list has at least that line's entry; the empty case
    // arises only when a maker is called outside such a run.
    if (m_varNames.isEmpty())
        m_varNames.append(name);
    else
        m_varNames.last() = name;
}
