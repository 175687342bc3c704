// Stand-in of the harmonic library "HarmonicCompute" that the curve
// calculation loads from the working directory.
//
// It reads the parameter keys and the method value as the harmonic
// computation does (translated in its context): with "Calculation Method"
// "Calculation of Single Harmonic", "Output Harmonic Amplitude" "true" and
// an "Order of Harmonic" n of at least 1, Compute takes the channel named by
// "Raw Wave Name" and makes the channel "<Output Wave Name>_V<n>": per
// sample the peak value of harmonic n over the one-cycle window (the Fourier
// filter's magnitude, an effective value, times the square root of 2),
// rounded, in the raw scale of the input and with the input's factors, its
// unit "Output Wave Unit". Each rate segment is filtered on its own, over
// one cycle of the record's system frequency.

#include <QCoreApplication>
#include <QVector>

#include "cfourierfilter.h"
#include "standin.h"

namespace {

QString Text(const char* text)
{
    return QCoreApplication::translate("CHarmonicCompute", text);
}

class HarmonicStandIn : public StandIn::Computation
{
public:
    int Compute() override
    {
        m_output.clear();
        const auto value = [this](const char* key) { return m_values.value(Text(key)); };
        const int order = value("Order of Harmonic").toInt();
        if (value("Calculation Method") != Text("Calculation of Single Harmonic")
            || value("Output Harmonic Amplitude") != QLatin1String("true") || order < 1)
            return 1;
        const CAnaChannel* input = Source(value("Raw Wave Name"));
        if (!input)
            return 1;
        const QVector<double> samples(input->m_raw.begin(), input->m_raw.end());
        QVector<int> peaks(samples.size(), 0);
        const int segments = qMin(m_record.m_sampleRates.size(), m_record.m_sampleCounts.size());
        int start = 0;
        for (int s = 0; s < segments && start < samples.size(); ++s) {
            const int count = qBound(0, m_record.m_sampleCounts.at(s), samples.size() - start);
            const int rate = StandIn::RawSample(m_record.m_sampleRates.at(s));
            QVector<double> re(count), im(count), rms(count), angle(count);
            if (count > 0
                && !CFourierFilter::PhasorSeries(samples.constData() + start, unsigned(count),
                                                 rate, unsigned(order), re.data(), im.data(),
                                                 rms.data(), angle.data(), m_record.SystemHz()))
                return 1;
            for (int i = 0; i < count; ++i)
                peaks[start + i] = StandIn::RawSample(rms.at(i) * std::sqrt(2.0));
            start += count;
        }
        CAnaChannel& output = AddOutput(
            *input, value("Output Wave Name") + QStringLiteral("_V") + QString::number(order));
        output.m_unit = value("Output Wave Unit");
        output.m_raw = peaks;
        return 0;
    }
};

} // namespace

extern "C" {

Q_DECL_EXPORT void CreatePlugin(CPluginInterface** object)
{
    *object = new HarmonicStandIn;
}

Q_DECL_EXPORT void DestroyPlugin(CPluginInterface* object)
{
    delete object;
}

// For tests: objects created and not yet destroyed.
Q_DECL_EXPORT int LiveObjects()
{
    return StandIn::liveObjects;
}

} // extern "C"
