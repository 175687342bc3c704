#ifndef CURVEFORMULA_H
#define CURVEFORMULA_H

#include <QColor>
#include <QString>
#include <QStringList>

#include "cplugininterface.h"

class QLibrary;
class QTextStream;
struct CurveAlgorithm;

// The records of the curve calculation: one row of a curve table (one result
// curve and the algorithm that computes it) and one algorithm of the
// language folder's algorithm file. Both are plain values, copied field by
// field.

// One row of a curve calculation table.
struct CurveFormula
{
    QString m_curveName;      // the result curve: the algorithm's output channel of this name
    QString m_unit;           // given to the result curve
    QString m_valueType;      // one of CurveValueTypes(): what is taken of the inputs
    QColor m_color = QColor(Qt::blue);
    bool m_savePages[8] = {false, false, false, false, false, false, false, false};
    QString m_algorithmName;  // CurveAlgorithm::m_name of the algorithm to run
    QString m_description;    // the algorithm's display name, as the dialog showed it
    QString m_curveParams[6]; // inputs C1 to C6: channel or curve names, empty for none
    double m_realParams[3] = {0.0, 0.0, 0.0}; // K1 to K3
    int m_intParams[1] = {1};                 // N1
    QString m_notes;          // free text, lines joined by a line feed

    // Runs the row against the current curve computation
    // (CFormulaCompute::current), tracing every step into CurveLog();
    // nothing without one. The algorithm is looked up by name
    // (LookUpAlgorithm); for a harmonic value type every input is first
    // pre-calculated (PreCalcHarmonic); then the algorithm's command lines
    // run in order:
    //   LOADPLUGIN(name)          the library listed for the name in the
    //                             language folder's "allplugin.set"; its new
    //                             object takes the working record
    //   SETPARAM(name,value)      the literal value under the name
    //   SETVARPARAM(name,field)   a field of this row (SetVarParam)
    //   CALCULATE()               the object computes
    //   GETWAVE()                 the result curve into the working record
    // A failed LOADPLUGIN ends the row. Every object is handed back to its
    // own library's DestroyPlugin before its library handle is dropped.
    void Execute();
    // The first algorithm of the current computation whose name equals
    // m_algorithmName, traced "found formula<name>" or "not found
    // formula<name>". Null, tracing nothing, without a current computation.
    // The pointer is valid while the computation's algorithm list is.
    const CurveAlgorithm* LookUpAlgorithm() const;

    // Splits a command line "WORD(first,second)": the line trimmed, the word
    // before the first "(" upper-cased (nothing else trimmed), the arguments
    // between it and the first ")", split at the first ",". False, with all
    // three empty, when the line lacks "(" or ")".
    static bool ParseCommand(const QString& line, QString& command, QString& first,
                             QString& second);
    // The library path listed for the name in "allplugin.set" of the
    // language folder (lines "name,path[,anything]"; a line without a comma
    // is name and path at once); the first matching line wins. Empty when
    // the file cannot be read or no line names the library.
    static QString FindPluginLibrary(const QString& name);
    // Loads the library at the path (relative to the program folder,
    // CurveProgramFolder, never the working folder) and
    // creates its computation object. The library is taken only when the
    // file the path resolves to (as written, else with the platform's
    // prefix and suffix, in QLibrary's order) lies, symbolic links
    // resolved, inside allowedFolder and is a file IsTrustedLibraryFile
    // accepts; it is loaded with every symbol
    // resolved at once. A handle already in library is deleted first (its
    // object must have been destroyed by then). Traces the full path with
    // the outcome. On success returns the object with both entries set; on
    // failure null with both entries null, library keeping the handle this
    // call created, if any.
    static CPluginInterface* LoadPlugin(QLibrary*& library, const QString& path,
                                        CreatePluginFunction& create,
                                        DestroyPluginFunction& destroy,
                                        const QString& allowedFolder);
    // SETPARAM: the value under the name, in a new one-item list, to the
    // object's SetParam, traced "setParam Name=<name> Value=<value> ". False
    // without an object or a current computation.
    bool SetParam(CPluginInterface* object, const QString& name, const QString& value) const;
    // SETVARPARAM: the field of this row named by field (upper-cased):
    // NAME, UNIT, COLOR ("r,g,b"), C1 to C6 (the input, followed by "_V" and
    // the harmonic order unless the value type is "instantaneous value"),
    // K1 to K3 (six decimals), N1; passed by SetParam. False without an
    // object or for any other field, with nothing passed.
    bool SetVarParam(CPluginInterface* object, const QString& name, const QString& field) const;
    // CALCULATE: the object's Compute. False without an object.
    bool Calculate(CPluginInterface* object) const;
    // GETWAVE: the object's output channel named m_curveName, given m_unit,
    // replaces (by channel assignment) every analogue channel of that name
    // in the working record, or is appended to it. False without an object
    // or a current computation; true (no change) without such a channel.
    bool GetWave(CPluginInterface* object) const;
    // The effective value of the value type's harmonic of the input, as the
    // channel "<input>_V<order>" appended to the working record, computed
    // by the harmonic library "HarmonicCompute" of the program folder.
    // Nothing without a current computation, a loadable library, or the
    // input in the working record.
    void PreCalcHarmonic(const QString& input, const QString& valueType) const;

    // The file name under which PreCalcHarmonic loads the harmonic library,
    // relative to the program folder.
    static QString HarmonicLibraryName();

    // The numbers 1 to 8 of the pages whose flag is set, ascending, joined by
    // "," ("1,3,8"); empty when no flag is set.
    QString SavePageList() const;
};

// One algorithm of "CurveAlgorithm.set".
struct CurveAlgorithm
{
    QString m_name;               // what a row's m_algorithmName refers to
    QString m_displayName;        // what the dialogs show
    QString m_curveParamNames[6]; // labels of C1 to C6; empty: input not used
    QString m_realParamNames[3];  // labels of K1 to K3
    QString m_intParamNames[1];   // label of N1
    QStringList m_execution;      // the command lines, in file order
};

// The 21 value types a row may name, in the curve table dialog's context
// (FormulaListDlg) and order: "instantaneous value", "basic harmonic
// effective", "2-nd harmonic effective", "3-rd harmonic effective", then
// "4-th harmonic effective" to "20-th harmonic effective", every word
// translated, the blank and the format not. The position is the harmonic
// order.
QStringList CurveValueTypes();

// The harmonic order a value type denotes: its position 1 to 20 in
// CurveValueTypes() (whole, case-sensitive comparison); 0 for "instantaneous
// value" and for any other text. The dialogs and the run use this one rule.
int CurveHarmonicOrder(const QString& valueType);

// A colour as the table files and the parameter list write it: red, green
// and blue in decimal, separated by commas ("192,0,0").
QString CurveColorText(const QColor& color);

// The process-wide curve trace stream. A table run binds it to the trace file
// for the length of the run; at any other time what is written into it is
// discarded.
QTextStream& CurveLog();

#endif // CURVEFORMULA_H
