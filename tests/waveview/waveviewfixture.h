#ifndef WAVEVIEWFIXTURE_H
#define WAVEVIEWFIXTURE_H

// Small records built in code for the wave view tests.

#include <QByteArray>
#include <QEvent>
#include <QHash>
#include <QObject>
#include <QStringList>
#include <QWidget>
#include <memory>

#include "ccomtradefile.h"

namespace Fixture {

// A record with the named analogue channels (each in its own group), the
// given status channels (operated flags) and one 1000 Hz segment.
inline std::unique_ptr<CComtradeFile> Record(const QStringList& analogNames,
                                             const QVector<bool>& operated = {},
                                             int samples = 100)
{
    auto record = std::make_unique<CComtradeFile>();
    for (int i = 0; i < analogNames.size(); ++i) {
        CAnaChannel channel;
        channel.m_index = i + 1;
        channel.m_name = analogNames.at(i);
        record->m_analogs.append(channel);
        record->m_showAttr.m_anaGroup[i] = i;
    }
    record->m_analogCount = analogNames.size();
    for (int i = 0; i < operated.size(); ++i) {
        CDgtChannel channel;
        channel.m_index = i + 1;
        channel.m_name = QStringLiteral("S%1").arg(i + 1);
        channel.m_values = QByteArray(samples, operated.at(i) ? 1 : 0);
        channel.m_operated = operated.at(i);
        record->m_digitals.append(channel);
    }
    record->m_digitalCount = operated.size();
    record->m_rateCount = 1;
    record->m_sampleRates = {1000.0};
    record->m_sampleCounts = {samples};
    record->m_firstSampleOffset = -20;
    record->m_showAttr.m_zoomX = 1.0;
    record->m_showAttr.m_anaZoom = 1.0;
    record->m_showAttr.m_dgtZoom = 1.0;
    record->m_showAttr.m_sampleWidth = 2.0;
    return record;
}

// Counts the paint events of the widgets it watches.
class PaintCounter : public QObject
{
public:
    void watch(QWidget* widget)
    {
        widget->installEventFilter(this);
        m_counts.insert(widget, 0);
    }
    int count(QWidget* widget) const { return m_counts.value(widget); }
    void reset()
    {
        for (auto it = m_counts.begin(); it != m_counts.end(); ++it)
            it.value() = 0;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            auto* widget = static_cast<QWidget*>(watched);
            if (m_counts.contains(widget))
                ++m_counts[widget];
        }
        return false;
    }

private:
    QHash<QWidget*, int> m_counts;
};

} // namespace Fixture

#endif // WAVEVIEWFIXTURE_H
