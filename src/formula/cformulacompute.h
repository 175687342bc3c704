#ifndef CFORMULACOMPUTE_H
#define CFORMULACOMPUTE_H

#include <QList>
#include <QString>

#include "ccomtradefile.h"
#include "cplugininterface.h"
#include "curvealgorithmlist.h"
#include "curveformulalist.h"

// The curve calculation as one computation of the common interface: the
// language folder's algorithm list, a curve table, a working copy of the
// source record and the table file's name. Its parameter dialog is the curve
// table dialog, in which the user edits, saves and runs the table; a run
// adds the result curves to the working record, which GetWaveList hands out,
// and GetParam tells for each row its curve's name, unit, colour and pages.
//
// While it exists the object is the current curve computation (current):
// the table dialog, the formula dialog and each row's run reach the lists
// and the working record through that pointer.
class CFormulaCompute : public CPluginInterface
{
    Q_OBJECT

public:
    // Loads the algorithm list (showing its path in a box) and the table
    // "default.ccl", and becomes the current curve computation.
    CFormulaCompute();
    // Clears current when it points to this object.
    ~CFormulaCompute() override;

    // The table is loaded from the file named under "Formula-Table Filename"
    // (searched in every group); without the key the table stays. Returns 0.
    int SetParam(QList<ParamGroup>* list) override;
    // Runs the curve table dialog on this computation, offering the working
    // record's analogue channel names as inputs. Returns 0 however the
    // dialog was closed.
    int ParamDialog() override;
    // Writes "Formula-Table Filename", "Curve Count", then per row n the
    // keys RowKey(n, "Name"), "Unit", "Color" ("r,g,b") and "Save Page"
    // (SavePageList). Returns 0.
    int GetParam(QList<ParamGroup>* list) override;
    // The working record becomes a copy of the source. Returns 0.
    int SetWaveList(CComtradeFile& source) override;
    // Empties out, gives it the working record's line frequency, time
    // stamps, times and rate table, then a copy of every analogue channel,
    // without a box per channel. 1, with no channel,
    // when the working record has no sampling-rate segment; else 0.
    int GetWaveList(CComtradeFile* out) override;
    // Runs the table (CurveFormulaList::Execute) as the current
    // computation. 1 when the trace file cannot be opened and no row ran;
    // else 0.
    int Compute() override;
    // Shows nothing. Returns 0.
    int ShowResult() override;
    int Reserved() override;

    // The value of the first item with the key in any group of the list.
    // False, with value emptied, when there is none.
    bool GetParamValue(QList<ParamGroup>* list, const QString& key, QString& value);
    // Stores the value under the key in the first group only (an empty list
    // first gets a group with the organisation name as its second name).
    void SetParamValue(QList<ParamGroup>* list, const QString& key, const QString& value);
    // Appends a copy of the working record's first analogue channel of that
    // name to out and raises its counts. Returns out's new analogue count,
    // 0 when no channel has the name.
    int AppendResultChannel(CComtradeFile* out, const QString& name);

    // The translated keys of the parameter list. A row key is the
    // translated "Curve", the row number (from 1) and the translated word
    // ("Name", "Unit", "Color" or "Save Page"), the whole passed through
    // the translation once more: Curve1Name untranslated.
    static QString TableFileKey();
    static QString CountKey();
    static QString RowKey(int row, const char* word);

    static CFormulaCompute* CreatePlugin();
    // Deletes the computation; nothing for null.
    static void ReleasePlugin(CPluginInterface* compute);

    // The current curve computation, null while there is none.
    static CFormulaCompute* current;

    CurveAlgorithmList m_algorithms;
    CurveFormulaList m_formulas;
    CComtradeFile m_record;
    QString m_tableFile;
};

// One result page of a curve run: its number (1 to 8) and the output
// channels shown on it, in row order.
struct CurvePage
{
    int number = 0;
    QList<CAnaChannel> channels;
};

// Which output channel goes to which page, from the lists that a curve
// computation's GetParam and GetWaveList filled: for each row 1 to "Curve
// Count", the first output channel named by its name key, on each page 1 to
// 8 listed under its "Save Page" key (page 1 when the key is absent). A row
// whose curve is not in the output shows nowhere. Pages that receive a
// curve, in ascending order; none when no curve lands on a page.
QList<CurvePage> CurvePagesOf(const QList<ParamGroup>& params, const CComtradeFile& output);

#endif // CFORMULACOMPUTE_H
