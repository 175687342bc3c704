#ifndef WAVEVIEWFIXTURE_H
#define WAVEVIEWFIXTURE_H

// The wave view tests' support: the records built in code (Fixture::Record
// and the signal generators of tests/support/recordfixture.h) and a paint
// counter.

#include <QByteArray>
#include <QEvent>
#include <QHash>
#include <QObject>
#include <QStringList>
#include <QWidget>
#include <memory>

#include "ccomtradefile.h"
#include "recordfixture.h"

namespace Fixture {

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
