/*
 * Carries a curve calculation from stored parameters to result pages. SetParam and SetWaveList
 * supply the formula table and the working record, a run adds its curves to that record through
 * the static current pointer, and GetParam and GetWaveList then hand out the row descriptions and
 * the channels. CurvePagesOf joins these two outputs again by curve name, so it needs both from
 * the same computation.
 */
#include "cformulacompute.h"

#include <QMap>

#include "computedchannel.h"
#include "cuiseam.h"
#include "formulachannels.h"
#include "formuladialogs.h"
#include "paramlist.h"
#include "segmentwalk.h"

CFormulaCompute* CFormulaCompute::current = nullptr;

CFormulaCompute::CFormulaCompute() : m_tableFile(QStringLiteral("default.ccl"))
{
    m_formulas.Load(m_tableFile);
    // The newest object takes the pointer over, even from one that still exists.
    current = this;
}

CFormulaCompute::~CFormulaCompute()
{
    // A later object may have become current; deleting this one must not clear the pointer for it.
    if (current == this)
        current = nullptr;
}

int CFormulaCompute::SetParam(QList<ParamGroup>* list)
{
    QString name;
    if (GetParamValue(list, TableFileKey(), name)) {
        m_tableFile = name;
        m_formulas.Load(m_tableFile);
    }
    return 0;
}

int CFormulaCompute::ParamDialog()
{
    // Only channel names are passed to the dialog. It reaches the table through current, so the
    // pointer has to be set before it opens.
    current = this;
    QStringList channelNames;
    for (const CAnaChannel& channel : qAsConst(m_record.m_analogs))
        channelNames.append(channel.m_name);
    FormulaDialogs::instance()->editCurveTable(channelNames);
    return 0;
}

int CFormulaCompute::GetParam(QList<ParamGroup>* list)
{
    SetParamValue(list, TableFileKey(), m_tableFile);
    SetParamValue(list, CountKey(), QString::number(m_formulas.size()));
    // Keys count from 1 and the list from 0: the row at index 0 is stored under Curve1Name
    // (untranslated). CurvePagesOf counts the same way.
    for (int n = 0; n < m_formulas.size(); ++n) {
        const CurveFormula& row = m_formulas.at(n);
        SetParamValue(list, RowKey(n + 1, "Name"), row.m_curveName);
        SetParamValue(list, RowKey(n + 1, "Unit"), row.m_unit);
        SetParamValue(list, RowKey(n + 1, "Color"), CurveColorText(row.m_color));
        SetParamValue(list, RowKey(n + 1, "Save Page"), row.SavePageList());
    }
    return 0;
}

int CFormulaCompute::SetWaveList(CComtradeFile& source)
{
    m_record = source;
    return 0;
}

int CFormulaCompute::GetWaveList(CComtradeFile* out)
{
    if (!out)
        return 1;
    if (!StartOutputRecord(m_record, *out))
        return 1;
    // The channels go over silently: the caller reports the run once.
    for (const CAnaChannel& channel : qAsConst(m_record.m_analogs))
        FormulaChannels::AppendAnalog(*out, channel);
    return 0;
}

int CFormulaCompute::Compute()
{
    // Another computation may have become current since, and the rows find their working record
    // through this pointer.
    current = this;
    return m_formulas.Execute() ? 0 : 1;
}

int CFormulaCompute::ShowResult()
{
    return 0;
}

int CFormulaCompute::Reserved()
{
    return 0;
}

bool CFormulaCompute::GetParamValue(QList<ParamGroup>* list, const QString& key, QString& value)
{
    return FindParamValue(list, key, value);
}

void CFormulaCompute::SetParamValue(QList<ParamGroup>* list, const QString& key,
                                    const QString& value)
{
    StoreParamValue(list, key, value, QString(), tr(kParamOrganisation));
}

int CFormulaCompute::AppendResultChannel(CComtradeFile* out, const QString& name)
{
    if (!out)
        return 0;
    return CopyChannelByName(m_record, *out, name, ChannelMatch::ExactAnalogue);
}

QString CFormulaCompute::TableFileKey()
{
    return tr("Formula-Table Filename");
}

QString CFormulaCompute::CountKey()
{
    return tr("Curve Count");
}

QString CFormulaCompute::RowKey(int row, const char* word)
{
    const QString built = tr("Curve") + QString::number(row) + tr(word);
    // tr reads its argument as UTF-8, hence the conversion. A built key that has no translation of
    // its own comes back unchanged.
    return tr(built.toUtf8().constData());
}

CFormulaCompute* CFormulaCompute::CreatePlugin()
{
    return new CFormulaCompute();
}

void CFormulaCompute::ReleasePlugin(CPluginInterface* compute)
{
    // The destructor is virtual, so deleting through the interface pointer still clears current.
    delete compute;
}

QList<CurvePage> CurvePagesOf(const QList<ParamGroup>& params, const CComtradeFile& output)
{
    QString value;
    FindParamValue(&params, CFormulaCompute::CountKey(), value);
    const int count = ParamToInt(value);
    // QMap keeps its keys sorted, which gives the pages their ascending order.
    QMap<int, QList<CAnaChannel>> pages;
    for (int n = 1; n <= count; ++n) {
        FindParamValue(&params, CFormulaCompute::RowKey(n, "Name"), value);
        // Two rows with the same curve name both lead to the first channel of that name.
        const CAnaChannel* curve = FindAnalogExact(output, value);
        if (!curve)
            continue;
        // Page 1 stands only when the key is absent. A key that is present but lists no page from
        // 1 to 8 leaves numbers empty, and the curve is not shown.
        QList<int> numbers{1};
        if (FindParamValue(&params, CFormulaCompute::RowKey(n, "Save Page"), value)) {
            numbers.clear();
            for (const QString& part : value.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                const int page = ParamToInt(part);
                // "2,2,9,3" gives pages 2 and 3: the repeat would put the curve on page 2 twice,
                // and 9 is out of range.
                if (page >= 1 && page <= 8 && !numbers.contains(page))
                    numbers.append(page);
            }
        }
        for (int page : qAsConst(numbers))
            pages[page].append(*curve);
    }
    QList<CurvePage> result;
    for (auto it = pages.constBegin(); it != pages.constEnd(); ++it)
        result.append(CurvePage{it.key(), it.value()});
    return result;
}
