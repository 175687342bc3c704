#ifndef CURVEFORMULA_H
#define CURVEFORMULA_H

#include <QColor>
#include <QString>
#include <QStringList>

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
    // (CFormulaCompute::current), tracing into CurveLog(); nothing without
    // one. The algorithm is looked up by name first (LookUpAlgorithm).
    void Execute();
    // The first algorithm of the current computation whose name equals
    // m_algorithmName, traced "found formula<name>" or "not found
    // formula<name>". Null, tracing nothing, without a current computation.
    // The pointer is valid while the computation's algorithm list is.
    const CurveAlgorithm* LookUpAlgorithm() const;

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
