/*
 * Keeps a working copy of a record between the calls of the common interface, while the formula
 * dialog does the computing. SetWaveList fills the copy, ParamDialog lets the dialog extend it and
 * note the result names, and GetWaveList copies the named channels out, so the calls have to come
 * in this order.
 */
#include "cformulaeditor.h"

#include "computedchannel.h"
#include "cuiseam.h"
#include "formuladialogs.h"
#include "paramlist.h"

CFormulaEditor::CFormulaEditor() = default;

CFormulaEditor::~CFormulaEditor() = default;

int CFormulaEditor::SetParam(QList<ParamGroup>* list)
{
    Q_UNUSED(list);
    return 0;
}

int CFormulaEditor::ParamDialog()
{
    if (!FormulaDialogs::instance()->editFormulas(m_record, m_resultNames))
        return -1;
    return 0;
}

int CFormulaEditor::GetParam(QList<ParamGroup>* list)
{
    Q_UNUSED(list);
    return 0;
}

int CFormulaEditor::SetWaveList(CComtradeFile& source)
{
    // Cleared ahead of the rate check, so that a refused source leaves no channels of the former
    // record behind.
    m_record.m_analogs.clear();
    m_record.m_digitals.clear();
    m_record.m_infoGroups.clear();
    m_record.m_totalChannels = 0;
    m_record.m_analogCount = 0;
    m_record.m_digitalCount = 0;
    m_record.m_lineFreq = source.m_lineFreq;
    m_record.m_sampleStamps = source.m_sampleStamps;
    // A time-stamped source and its times reach the dialog and the output.
    m_record.m_byTimestamp = source.m_byTimestamp;
    m_record.m_sampleTimes = source.m_sampleTimes;
    if (source.m_rateCount < 1) {
        m_record.m_rateCount = 0;
        m_record.m_sampleRates.clear();
        m_record.m_sampleCounts.clear();
        return 1;
    }
    m_record.m_rateCount = source.m_rateCount;
    m_record.m_sampleRates = source.m_sampleRates;
    m_record.m_sampleCounts = source.m_sampleCounts;
    m_record.m_analogs = source.m_analogs;
    // Status channels are not taken, so the total equals the analogue count: a source with 8
    // analogue and 16 status channels gives 8 and 8, with the digital count still 0.
    m_record.m_analogCount = m_record.m_analogs.size();
    m_record.m_totalChannels = m_record.m_analogCount;
    return 0;
}

int CFormulaEditor::GetWaveList(CComtradeFile* out)
{
    if (!out || !StartOutputRecord(m_record, *out))
        return 1;
    for (const QString& name : qAsConst(m_resultNames))
        CopyChannelByName(out, name);
    // Names without a matching channel are skipped silently, so the outcome is judged by what out
    // holds.
    return out->m_analogs.isEmpty() ? 1 : 0;
}

int CFormulaEditor::Compute()
{
    return 0;
}

int CFormulaEditor::ShowResult()
{
    return 0;
}

int CFormulaEditor::Reserved()
{
    return 0;
}

void CFormulaEditor::CopyChannelByName(CComtradeFile* out, QString name)
{
    // The leading :: is needed because this method hides the free function of the same name. That
    // one returns the new analogue count, so a value above 0 means a channel was appended.
    if (out && ::CopyChannelByName(m_record, *out, name, ChannelMatch::ExactAnalogue) > 0)
        out->m_digitalCount = 0;
}

void CFormulaEditor::SetParamValue(QList<ParamGroup>* list, const QString& key,
                                   const QString& value)
{
    StoreParamValue(list, key, value, tr("Falut Location"), tr(kParamOrganisation));
}

CFormulaEditor* CFormulaEditor::CreatePlugin()
{
    return new CFormulaEditor();
}

void CFormulaEditor::ReleasePlugin(CPluginInterface* compute)
{
    delete compute;
}
