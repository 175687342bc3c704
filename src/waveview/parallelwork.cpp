#include "parallelwork.h"

#include <QRunnable>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <memory>

namespace {

// A pool of its own, so work queued elsewhere never holds up a paint. It
// lives until the program ends, and so do its threads once started: an idle
// thread waits without cost, where starting one again costs the next paint.
QThreadPool* HelperPool()
{
    static QThreadPool* pool = [] {
        auto* p = new QThreadPool;
        p->setExpiryTimeout(-1);
        return p;
    }();
    return pool;
}

int HelperCount()
{
    return std::max(0, QThread::idealThreadCount() - 1);
}

// What the caller and its helpers share. It is held by every helper, so a
// helper that starts after the work is done finds it still there; the
// caller's work function is reached only through an item taken, and the
// caller does not return before every item taken has run.
struct Batch
{
    explicit Batch(int n, const std::function<void(int)>* w) : count(n), work(w) {}
    const int count;
    const std::function<void(int)>* const work;
    std::atomic<int> next{0};
    // Released once for every item a helper has run.
    QSemaphore helped;

    // Runs items until none is left; returns how many this thread ran.
    int Drain()
    {
        int ran = 0;
        for (int i = next.fetch_add(1); i < count; i = next.fetch_add(1)) {
            (*work)(i);
            ++ran;
        }
        return ran;
    }
};

} // namespace

void ParallelFor(int count, const std::function<void(int)>& work)
{
    if (count <= 0)
        return;
    const auto batch = std::make_shared<Batch>(count, &work);
    const int helpers = std::min(count - 1, HelperCount());
    for (int h = 0; h < helpers; ++h) {
        HelperPool()->start(QRunnable::create([batch]() {
            const int ran = batch->Drain();
            if (ran > 0)
                batch->helped.release(ran);
        }));
    }
    // The calling thread takes items too, so the work ends even while the
    // helpers are still starting. It then waits only for the items the
    // helpers took, not for helpers the system has not run yet: on a busy
    // machine a helper may wait a whole time slice before it starts, and
    // finds nothing left to do by then.
    const int ran = batch->Drain();
    batch->helped.acquire(count - ran);
}

void StartParallelHelpers()
{
    // Each task waits until all have started, so that none is run by a
    // thread another one started; the caller does not wait for them.
    struct Gate
    {
        std::atomic<int> arrived{0};
        QSemaphore open;
    };
    const int helpers = HelperCount();
    const auto gate = std::make_shared<Gate>();
    for (int h = 0; h < helpers; ++h) {
        HelperPool()->start(QRunnable::create([gate, helpers]() {
            if (gate->arrived.fetch_add(1) + 1 == helpers)
                gate->open.release(helpers);
            gate->open.acquire();
        }));
    }
}
