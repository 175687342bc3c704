#include "parallelwork.h"

#include <QRunnable>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <atomic>

namespace {

// A pool of its own, so work queued elsewhere never holds up a paint. It
// lives until the program ends (idle threads end on their own).
QThreadPool* HelperPool()
{
    static QThreadPool* pool = new QThreadPool;
    return pool;
}

} // namespace

void ParallelFor(int count, const std::function<void(int)>& work)
{
    if (count <= 0)
        return;
    std::atomic<int> next{0};
    auto drain = [&next, count, &work]() {
        for (int i = next.fetch_add(1); i < count; i = next.fetch_add(1))
            work(i);
    };
    const int helpers = std::min(count, QThread::idealThreadCount()) - 1;
    QSemaphore finished;
    for (int h = 0; h < helpers; ++h) {
        HelperPool()->start(QRunnable::create([&drain, &finished]() {
            drain();
            finished.release();
        }));
    }
    // The calling thread takes items too, so the work ends even while the
    // helpers are still starting; it then waits for each helper to return,
    // since they hold references to this frame.
    drain();
    finished.acquire(helpers);
}
