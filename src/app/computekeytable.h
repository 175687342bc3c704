#ifndef COMPUTEKEYTABLE_H
#define COMPUTEKEYTABLE_H

#include <QList>
#include <QString>
#include <functional>

class CPluginInterface;

// What the workbench's computation runner knows of one computation key: the
// attribute file it reads the computation's settings from (a name in the
// working directory), whether the computation hands back channels for a
// result page, and how to make a new computation object.
struct ComputeKeyRow
{
    QString key;            // compared case-sensitively
    QString attrFile;       // by convention the key in lower case + ".attr"
    bool producesChannels = false;
    // A new computation object, owned by the caller; null counts as a key
    // without a computation.
    std::function<CPluginInterface*()> create;
    // The curve calculation's way: no Compute and no ShowResult; the output
    // channels are spread over result pages 1 to 8 by the row keys that
    // GetParam wrote (see CurvePagesOf).
    bool deliversCurves = false;
};

// The factory of a row for a computation with a default constructor.
template <class Compute>
CPluginInterface* NewCompute()
{
    return new Compute;
}

// The keys the runner can run. The program's own rows come from BuiltIn();
// a workbench keeps its own copy, so tests add or replace rows with
// stand-ins without touching other workbenches.
//
// Adding a computation to the runner: in computekeytable.cpp, include the
// computation's header and add one line to the rows of BuiltIn(), at the
// place that keeps them sorted by key, e.g.
//     {"PowerCompute", "powercompute.attr", true, NewCompute<CPowerCompute>},
// A key without a row is not run: the runner stops before creating anything.
class ComputeKeyTable
{
public:
    ComputeKeyTable() = default;
    explicit ComputeKeyTable(const QList<ComputeKeyRow>& rows);

    // The rows of the computations built into the program.
    static ComputeKeyTable BuiltIn();

    // The row of the key, or null. The pointer is valid until the table
    // changes.
    const ComputeKeyRow* Find(const QString& key) const;
    // Replaces the row of the same key, or appends the row.
    void SetRow(const ComputeKeyRow& row);
    // Takes the key's row out; false when there was none.
    bool RemoveRow(const QString& key);
    const QList<ComputeKeyRow>& Rows() const { return m_rows; }

private:
    QList<ComputeKeyRow> m_rows;
};

#endif // COMPUTEKEYTABLE_H
