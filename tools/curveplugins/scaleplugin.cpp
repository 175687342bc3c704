// Stand-in algorithm library "scale": one channel times a factor.
//
// Parameters (kept across SetParam calls): "Name", the output channel;
// "Input", the source channel; "Factor", a real number K. Compute makes an
// analogue channel called Name whose values are K times Input's values
// a r + b (raw samples as stored, not limited); GetWaveList hands it over.
// The output has b = 0 and the full raw range -32767 .. 32767; it keeps
// Input's step a while its samples fit that range, else its step is the
// largest magnitude / 32000, as computed channels have.
//
// Built several times for tests of the loader: SCALE_WITHOUT_CREATE and
// SCALE_WITHOUT_DESTROY leave out an entry, SCALE_CREATES_NOTHING makes
// CreatePlugin leave the object null.

#include <QVector>
#include <algorithm>

#include "standin.h"

namespace {

class ScaleCompute : public StandIn::Computation
{
public:
    int Compute() override
    {
        m_output.clear();
        const CAnaChannel* input = Source(m_values.value(QStringLiteral("Input")));
        bool ok = false;
        const double factor = m_values.value(QStringLiteral("Factor")).toDouble(&ok);
        if (!input || !ok)
            return 1;
        QVector<double> values(input->m_raw.size());
        double largest = 0.0;
        for (int i = 0; i < values.size(); ++i) {
            values[i] = factor * (input->m_raw.at(i) * input->m_a + input->m_b);
            largest = std::max(largest, std::fabs(values.at(i)));
        }
        double step = std::fabs(input->m_a);
        if (!(step > 0.0) || !std::isfinite(step) || largest / step > 32767.0)
            step = std::max(largest, 10.0) / 32000.0;
        CAnaChannel& output = AddOutput(*input, m_values.value(QStringLiteral("Name")));
        output.m_a = step;
        output.m_b = 0.0;
        output.m_min = -32767;
        output.m_max = 32767;
        for (int i = 0; i < values.size(); ++i)
            output.m_raw[i] = StandIn::RawSample(values.at(i) / step);
        return 0;
    }
};

} // namespace

extern "C" {

#ifndef SCALE_WITHOUT_CREATE
Q_DECL_EXPORT void CreatePlugin(CPluginInterface** object)
{
#ifdef SCALE_CREATES_NOTHING
    *object = nullptr;
#else
    *object = new ScaleCompute;
#endif
}
#endif

#ifndef SCALE_WITHOUT_DESTROY
Q_DECL_EXPORT void DestroyPlugin(CPluginInterface* object)
{
    delete object;
}
#endif

// For tests: objects created and not yet destroyed.
Q_DECL_EXPORT int LiveObjects()
{
    return StandIn::liveObjects;
}

} // extern "C"
