#ifndef STANDIN_H
#define STANDIN_H

// What the stand-in algorithm libraries share: a count of their live
// objects, the parameters they were given, and how they hand over their
// output channels. Each library compiles its own copy (internal linkage);
// the record model and the computation interface they use are the loading
// program's. Everything here has internal linkage: a library exports only
// its entries.

#include <QList>
#include <QMap>
#include <QString>
#include <cmath>

#include "ccomtradefile.h"
#include "cplugininterface.h"
#include "safecast.h"

namespace {
namespace StandIn {

// Objects of this library created and not yet destroyed.
int liveObjects = 0;

// A computation object of a stand-in library: counts itself, keeps every
// parameter it is given (a later value replaces an earlier one of the same
// key) and its own copy of the source record, and hands over the channels
// its Compute made.
class Computation : public CPluginInterface
{
public:
    Computation() { ++liveObjects; }
    ~Computation() override { --liveObjects; }

    int SetParam(QList<ParamGroup>* list) override
    {
        if (!list)
            return 0;
        for (const ParamGroup& group : qAsConst(*list)) {
            for (const ParamItem& item : group.items)
                m_values.insert(item.key, item.value);
        }
        return 0;
    }
    int ParamDialog() override { return -1; }
    int GetParam(QList<ParamGroup>*) override { return 0; }
    int SetWaveList(CComtradeFile& source) override
    {
        m_record = source;
        return 0;
    }
    // The source's line frequency and rate table, then the output channels.
    // 1 when there is no output channel.
    int GetWaveList(CComtradeFile* out) override
    {
        if (!out)
            return 1;
        out->m_lineFreq = m_record.m_lineFreq;
        out->m_rateCount = m_record.m_rateCount;
        out->m_sampleRates = m_record.m_sampleRates;
        out->m_sampleCounts = m_record.m_sampleCounts;
        for (const CAnaChannel& channel : qAsConst(m_output)) {
            out->m_analogs.append(channel);
            ++out->m_analogCount;
            ++out->m_totalChannels;
        }
        return m_output.isEmpty() ? 1 : 0;
    }
    int ShowResult() override { return 0; }
    int Reserved() override { return 0; }

protected:
    // The first analogue channel of the source record with the name.
    const CAnaChannel* Source(const QString& name) const
    {
        for (const CAnaChannel& channel : m_record.m_analogs) {
            if (channel.m_name == name)
                return &channel;
        }
        return nullptr;
    }
    // A new output channel: a copy of the source channel (its factors
    // included) under the name, without the source's phasor series.
    CAnaChannel& AddOutput(const CAnaChannel& source, const QString& name)
    {
        m_output.append(source);
        CAnaChannel& channel = m_output.last();
        channel.m_name = name;
        channel.m_hasPhasor = false;
        channel.m_re.clear();
        channel.m_im.clear();
        channel.m_rms.clear();
        channel.m_angle.clear();
        return channel;
    }

    QMap<QString, QString> m_values;
    CComtradeFile m_record;
    QList<CAnaChannel> m_output;
};

// A raw sample from a computed value: rounded half away from zero, limited
// to the int range.
inline int RawSample(double value)
{
    return TruncToInt(std::round(value));
}

} // namespace StandIn
} // namespace

#endif // STANDIN_H
