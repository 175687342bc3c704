// Stand-in algorithm library "scale": one channel times a factor.
//
// Parameters (kept across SetParam calls): "Name", the output channel;
// "Input", the source channel; "Factor", a real number. Compute makes an
// analogue channel called Name whose raw samples are those of Input times
// Factor, rounded, with Input's factors; GetWaveList hands it over.
//
// Built several times for tests of the loader: SCALE_WITHOUT_CREATE and
// SCALE_WITHOUT_DESTROY leave out an entry, SCALE_CREATES_NOTHING makes
// CreatePlugin leave the object null.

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
        CAnaChannel& output = AddOutput(*input, m_values.value(QStringLiteral("Name")));
        for (int& sample : output.m_raw)
            sample = StandIn::RawSample(sample * factor);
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
