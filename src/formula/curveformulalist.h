#ifndef CURVEFORMULALIST_H
#define CURVEFORMULALIST_H

#include <QList>
#include <QString>

#include "curveformula.h"

// A curve calculation table: its rows in table order, which is file order
// and run order. Rows are held by value.
//
// Table files (.ccl) hold one section per row: the section line
// "[<organisation> curve<n>]", an empty line, 24 key lines, the notes lines
// and an empty line; keys are translated texts of the general context (see
// curvefileline.h). Relative file names are taken in the working directory.
class CurveFormulaList : public QList<CurveFormula>
{
public:
    // Replaces the rows with those of the table file, in the order of their
    // section lines. A file that cannot be opened leaves the table empty and
    // gives false.
    bool Load(const QString& fileName);
    // Writes the rows to the table file (see FileText), replacing the file
    // only once everything is written, in the local encoding when it holds
    // every character, else in UTF-8. False, with the old file untouched,
    // when the file cannot be written.
    bool Save(const QString& fileName) const;
    // The text Save writes, LF ending every line; empty for no row.
    QString FileText() const;
    // Runs every row in table order, appending the trace of the run to the
    // trace file (TracePath, kept within TraceSizeLimit as said there)
    // through CurveLog(): a header line "debug
    // information..." and an empty line, then each row's lines. False, with
    // no row run, when the trace file cannot be opened for appending.
    bool Execute() const;
    // Takes out the row at the position; nothing for a position outside the
    // table.
    void RemoveRow(int position);

    // The trace file "ExcuteProcedureDebug.txt" in the working directory.
    static QString TracePath();
    // A trace file larger than this, in bytes, loses its older lines before
    // the next run: only the newest half of the limit, from a line start,
    // stays in front of that run's trace.
    static constexpr qint64 TraceSizeLimit = qint64(1) << 20;
};

#endif // CURVEFORMULALIST_H
