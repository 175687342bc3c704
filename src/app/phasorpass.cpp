#include "phasorpass.h"

#include <QCoreApplication>
#include <QThread>
#include <QVector>
#include <QtConcurrent/QtConcurrentMap>

#include <atomic>

#include "ccomtradefile.h"
#include "loadprogress.h"

bool ComputePendingPhasors(const CComtradeFile& record, CLoadProgress* progress)
{
    // The channels are gathered here, on the calling thread; the workers
    // touch only their own channel's series.
    QVector<const CAnaChannel*> pending;
    for (const CAnaChannel& channel : record.m_analogs) {
        if (channel.PhasorsPending())
            pending.append(&channel);
    }
    if (pending.isEmpty())
        return true;

    const int total = pending.size();
    std::atomic<int> done{0};
    QFuture<void> future =
        QtConcurrent::map(pending, [&done](const CAnaChannel*& channel) {
            channel->ResolvePhasors();
            done.fetch_add(1);
        });
    if (!progress) {
        future.waitForFinished();
        return true;
    }
    while (!future.isFinished()) {
        if (!progress->Step(CLoadProgress::Phasors, done.load(), total)) {
            future.cancel();
            future.waitForFinished();
            return false;
        }
        // The progress dialog is modal: only it answers meanwhile.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(30);
    }
    return progress->Step(CLoadProgress::Phasors, total, total);
}
