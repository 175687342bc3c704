#ifndef RECORDINGFAULTLOCATIONDIALOGS_H
#define RECORDINGFAULTLOCATIONDIALOGS_H

// A stand-in for the fault-location dialogs that needs no window: it records
// every request and answers it from handlers the test sets.

#include <QLatin1String>
#include <QList>
#include <QStringList>
#include <functional>

#include "faultlocationdialogs.h"

namespace QuillTest {

// The parameter question goes to `faultLocation`, which gets the settings
// the computation offers and returns true for OK with the out fields filled;
// without a handler it is cancelled. The wait for the locator runs to its
// end, unless `cancelWait` (asked before every wait) returns true. Every
// result shown (distance or remark) is kept. Every request's name is appended to
// `asked`. Installed for the object's lifetime; the handler in force before
// comes back afterwards.
class RecordingFaultLocationDialogs : public FaultLocationDialogs
{
public:
    using Shown = FaultLocationShown;

    QStringList asked;
    std::function<bool(FaultLocationSettings&)> faultLocation;
    std::function<bool()> cancelWait;
    FaultLocationSettings lastFaultLocation;
    QStringList progressLabels;
    QList<Shown> shown;

    RecordingFaultLocationDialogs() : m_previous(FaultLocationDialogs::instance())
    {
        FaultLocationDialogs::install(this);
    }
    ~RecordingFaultLocationDialogs() override { FaultLocationDialogs::install(m_previous); }
    RecordingFaultLocationDialogs(const RecordingFaultLocationDialogs&) = delete;
    RecordingFaultLocationDialogs& operator=(const RecordingFaultLocationDialogs&) = delete;

    bool editFaultLocation(FaultLocationSettings& settings) override
    {
        asked.append(QLatin1String("faultLocation"));
        lastFaultLocation = settings;
        return faultLocation ? faultLocation(settings) : false;
    }

    bool runWithProgress(const QString& label, const QString&,
                         const std::function<bool()>& running,
                         const std::function<void()>& wait) override
    {
        asked.append(QLatin1String("progress"));
        progressLabels.append(label);
        while (running()) {
            if (cancelWait && cancelWait())
                return false;
            wait();
        }
        return true;
    }

    void showFaultLocation(const FaultLocationShown& result) override
    {
        asked.append(QLatin1String("result"));
        shown.append(result);
    }

private:
    FaultLocationDialogs* m_previous;
};

} // namespace QuillTest

#endif // RECORDINGFAULTLOCATIONDIALOGS_H
