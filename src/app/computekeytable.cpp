/*
 * Keeps the computation rows in a list and finds them by comparing keys from the front. Rows enter
 * through SetRow(), from the constructor too, so a key occurs at most once and a later row
 * replaces an earlier one of the same key.
 */
#include "computekeytable.h"

#include "cfaultlocation.h"
#include "cfaultphasecompute.h"
#include "cformulacompute.h"
#include "cformulaeditor.h"
#include "charmoniccompute.h"
#include "cimpedcompute.h"
#include "cplugininterface.h"
#include "cpowercompute.h"

// Each call builds a separate table, so changing one leaves the others as they were.
ComputeKeyTable ComputeKeyTable::BuiltIn()
{
    // One row per computation, sorted by key (see the header).
    const QList<ComputeKeyRow> rows{
        {"FaultLocation", "faultlocation.attr", false, NewCompute<CFaultLocation>},
        {"FaultPhaseCompute", "faultphasecompute.attr", false, NewCompute<CFaultPhaseCompute>},
        {"FormulaCompute", "formulacompute.attr", true, NewCompute<CFormulaCompute>, true},
        {"FormulaEditor", "formulaeditor.attr", true, NewCompute<CFormulaEditor>},
        // Run by key only: no registered entry and no menu command.
        {"HarmonicCompute", "harmoniccompute.attr", true, NewCompute<CHarmonicCompute>},
        {"ImpedCompute", "impedcompute.attr", true, NewCompute<CImpedCompute>},
        {"PowerCompute", "powercompute.attr", true, NewCompute<CPowerCompute>},
    };
    return ComputeKeyTable(rows);
}

ComputeKeyTable::ComputeKeyTable(const QList<ComputeKeyRow>& rows)
{
    for (const ComputeKeyRow& row : rows)
        SetRow(row);
}

const ComputeKeyRow* ComputeKeyTable::Find(const QString& key) const
{
    for (const ComputeKeyRow& row : m_rows) {
        if (row.key == key)
            return &row;
    }
    return nullptr;
}

void ComputeKeyTable::SetRow(const ComputeKeyRow& row)
{
    for (ComputeKeyRow& existing : m_rows) {
        if (existing.key == row.key) {
            // Assigning in place keeps the row's position in the list.
            existing = row;
            return;
        }
    }
    m_rows.append(row);
}

bool ComputeKeyTable::RemoveRow(const QString& key)
{
    for (int i = 0; i < m_rows.size(); ++i) {
        if (m_rows.at(i).key == key) {
            // Removing shifts the later rows down, so the loop must not go on with the old index;
            // keys are unique, so one removal is enough.
            m_rows.removeAt(i);
            return true;
        }
    }
    return false;
}
