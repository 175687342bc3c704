// libFuzzer entry for the formula language. One input is a formula file
// (.set) as the formula editor loads it: its text is decoded by the file
// reader, every line is checked, and when all pass each line is converted
// to postfix and evaluated in order, as the editor's compute button does,
// the harmonic and sequence functions deriving their channels from a small
// three-phase record.

#include "fuzzsupport.h"

#include "formulachannels.h"
#include "formulaengine.h"
#include "formulafile.h"
#include "formulasyntax.h"

#include <vector>

namespace {

// State carried from line to line. Harmonic and Sequence append their channels to record, so a
// later line can use a channel an earlier one derived. names and results run in parallel, one
// entry per line, and lineName must be set before a line is evaluated because both functions name
// their channel after it.
struct Run
{
    CComtradeFile record;
    QStringList names;
    QStringList results;
    QString lineName;
};

QString Harmonic(Run& run, int kind, const QString& name, int order)
{
    const int source = FormulaChannels::FirstAnalogIndex(run.record, name);
    if (source >= 0) {
        const QString channelName = FormulaChannels::HarmonicName(run.lineName, order);
        // The channel is completed as a value of its own before the append, since its source is an
        // element of the list that the append grows.
        const CAnaChannel channel = FormulaChannels::HarmonicChannel(
            run.record, run.record.m_analogs.at(source), kind, order, channelName);
        FormulaChannels::AppendAnalog(run.record, channel);
    }
    // The same text is returned whether or not a channel was found and appended.
    return QStringLiteral("Generate Channel: Name is ") + run.lineName;
}

QString Sequence(Run& run, int kind, const QString& chA, const QString& chB, const QString& chC,
                 int selector)
{
    const int a = FormulaChannels::LastAnalogIndex(run.record, chA);
    const int b = FormulaChannels::LastAnalogIndex(run.record, chB);
    const int c = FormulaChannels::LastAnalogIndex(run.record, chC);
    if (a >= 0 && b >= 0 && c >= 0) {
        const bool currents = FormulaChannels::AreCurrents(chA, chB, chC, QStringLiteral("I"));
        bool made = false;
        const CAnaChannel channel = FormulaChannels::SequenceChannel(
            run.record, run.record.m_analogs.at(a), run.record.m_analogs.at(b),
            run.record.m_analogs.at(c), kind, selector, currents,
            FormulaChannels::SequenceName(run.lineName, selector, currents), made);
        // When made stays false the record keeps its channels unchanged.
        if (made)
            FormulaChannels::AppendAnalog(run.record, channel);
    }
    return QStringLiteral("Generate Channel: Name is ") + run.lineName;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QString folder = FuzzSupport::Prepare();
    static const CComtradeFile& source = FuzzSupport::SmallRecord(folder);
    // An input of exactly 65536 bytes still runs; the bound also keeps the int cast below in
    // range.
    if (size > 65536)
        return 0;

    const QString path = folder + QStringLiteral("/formula.set");
    FuzzSupport::WriteFile(path, QByteArray(reinterpret_cast<const char*>(data), int(size)));
    QString text;
    // The file was just written, so a refusal to read it counts as a finding, whatever its bytes.
    if (!ReadFormulaFile(path, text))
        std::abort();
    // Empty parts are kept: a text ending in a newline gives a last empty line, which is checked
    // and evaluated too.
    const QStringList lines = text.split(QLatin1Char('\n'));

    QStringList channelNames;
    for (const CAnaChannel& channel : qAsConst(source.m_analogs))
        channelNames.append(channel.m_name);
    const QString pattern = FormulaSyntax::ChannelPattern(channelNames);

    // The checker over every line; a fault or a name defined twice stops
    // the run, as in the editor.
    QStringList defined;
    bool failed = false;
    for (const QString& line : lines) {
        const FormulaSyntax::FormulaLine parts = FormulaSyntax::SplitFormulaLine(line);
        if (parts.hasName) {
            // Looked up before the append, or each name would be found as its own duplicate.
            failed = failed || defined.contains(parts.name);
            defined.append(parts.name);
        }
        // The checker stands left of the || so that it also runs on the lines after the first
        // fault.
        failed = !FormulaSyntax::FormulaWarning(parts.expression, defined, pattern).isEmpty()
                 || failed;
    }
    if (failed)
        return 0;

    Run run;
    // A copy, so that derived channels don't leak into the shared record and the next input.
    run.record = source;
    FormulaEngine::ChannelFunctions channels;
    // The lambdas hold run by reference and read lineName when called, so one set serves all
    // lines.
    channels.harmonic = [&run](int kind, const QString& name, int order) {
        return Harmonic(run, kind, name, order);
    };
    channels.sequence = [&run](int kind, const QString& a, const QString& b, const QString& c,
                               int selector) { return Sequence(run, kind, a, b, c, selector); };
    std::vector<FORMULATOKEN> tokens(100);
    for (const QString& line : lines) {
        const FormulaSyntax::FormulaLine parts = FormulaSyntax::SplitFormulaLine(line);
        run.lineName = parts.hasName ? parts.name : QStringLiteral(" ");
        run.names.append(run.lineName);
        // The whole array is handed on without a count of used tokens, so leftovers of a longer
        // line must be cleared.
        for (FORMULATOKEN& token : tokens)
            token = FORMULATOKEN{0, 0.0, QStringLiteral(" "), 0, QStringLiteral(" ")};
        QString expression = FormulaEngine::RoundBrackets(parts.expression);
        expression.remove(QLatin1Char(' '));
        FormulaEngine::ConvertTokens(expression, run.names, run.results, tokens.data(),
                                     int(tokens.size()));
        const FormulaEngine::Evaluation evaluation =
            FormulaEngine::EvaluateTokens(tokens.data(), int(tokens.size()), channels);
        // A line that fails still adds a blank result: on the third line, names holds three
        // entries and results two until this append.
        run.results.append(evaluation.status == FormulaEngine::Evaluated ? evaluation.result
                                                                         : QStringLiteral(" "));
    }
    return 0;
}
