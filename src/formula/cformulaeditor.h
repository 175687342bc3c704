#ifndef CFORMULAEDITOR_H
#define CFORMULAEDITOR_H

#include <QList>
#include <QString>
#include <QStringList>

#include "ccomtradefile.h"
#include "cplugininterface.h"

// The formula computation: the user writes and computes formulas over a
// working copy of the active record in the formula editor dialog; the
// channels that its harmonic and sequence functions derive are handed out
// by the names the dialog's lines ended with, and become a result page.
//
// The formulas are computed while the dialog runs (FormulaRunner), so
// Compute and ShowResult have nothing left to do, and there are no stored
// parameters.
class CFormulaEditor : public CPluginInterface
{
    Q_OBJECT

public:
    CFormulaEditor();
    ~CFormulaEditor() override;

    // Takes nothing from the list. Returns 0.
    int SetParam(QList<ParamGroup>* list) override;
    // Runs the formula editor on a copy of the working record (through the
    // dialog seam). Accepted: the dialog's record, with the derived channels,
    // and its result names are taken back and 0 returned; otherwise -1 and
    // nothing kept.
    int ParamDialog() override;
    // Writes nothing into the list. Returns 0.
    int GetParam(QList<ParamGroup>* list) override;
    // The working record becomes the source's analogue channels (status
    // channels and .INF groups are not taken) with its line frequency, time
    // stamps, times and rate table. 1, with no channel taken, when the
    // source has no sampling-rate segment; else 0.
    int SetWaveList(CComtradeFile& source) override;
    // Empties out's channel lists and .INF groups, gives it the working
    // record's line frequency, time stamps, times and rate table, then a
    // copy of each channel named in m_resultNames, in order. 0 when at least
    // one channel was handed over; 1 when none was (also for a working
    // record without a sampling-rate segment), so nothing empty is shown.
    int GetWaveList(CComtradeFile* out) override;
    int Compute() override;
    int ShowResult() override;
    int Reserved() override;

    // Appends a full copy of the first analogue channel of m_record with
    // exactly this name (the whole list is searched) to out, raises its
    // total and analogue counts and sets its status count to 0; nothing
    // when no channel has the name.
    void CopyChannelByName(CComtradeFile* out, QString name);
    // In the first group of the list (an empty list first gets a group
    // "Falut Location" / the organisation name), the first item with the key
    // takes the value; without one, an item is appended.
    void SetParamValue(QList<ParamGroup>* list, const QString& key, const QString& value);

    static CFormulaEditor* CreatePlugin();
    // Deletes the computation; nothing for null.
    static void ReleasePlugin(CPluginInterface* compute);

    // The working copy, with the derived channels after an accepted dialog.
    CComtradeFile m_record;
    // The output names of the formula lines as the accepted dialog left them.
    QStringList m_resultNames;
};

#endif // CFORMULAEDITOR_H
