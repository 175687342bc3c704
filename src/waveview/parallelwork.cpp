#include "parallelwork.h"

#include <QRunnable>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

#if defined(Q_OS_LINUX)
#include <sched.h>
#endif

namespace {

// How long a thread waiting for another's item keeps running before it
// sleeps. An item is a fraction of a millisecond of work, and waking a
// thread that sleeps can cost far more: the processor it slept on may
// itself be parked (a virtual machine's idle processor is woken on the
// host's next tick), and the paint waits for that wake-up.
constexpr std::chrono::microseconds kSpinBeforeSleep(500);

inline void CpuRelax()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(__aarch64__)
    asm volatile("yield");
#endif
}

// Runs while done() is false, up to kSpinBeforeSleep; returns done().
template <typename Done>
bool SpinUntil(Done done)
{
    if (done())
        return true;
    const auto until = std::chrono::steady_clock::now() + kSpinBeforeSleep;
    for (;;) {
        for (int i = 0; i < 64; ++i) {
            CpuRelax();
            if (done())
                return true;
        }
        if (std::chrono::steady_clock::now() >= until)
            return done();
    }
}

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

// The processors this process may run on: the system's count tells all of
// the machine's, also when the process is held to a few of them.
int UsableProcessors()
{
    const int all = QThread::idealThreadCount();
#if defined(Q_OS_LINUX)
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) == 0 && CPU_COUNT(&set) > 0)
        return std::min(all, CPU_COUNT(&set));
#endif
    return all;
}

// One helper for each usable processor besides the caller's. More threads
// than processors only take turns: an item a waiting helper has claimed
// holds up the caller that needs it.
int HelperCount()
{
    static const int count = std::max(0, UsableProcessors() - 1);
    return count;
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
    const int helped = count - ran;
    // Once the spin sees them all run, the acquire does not sleep.
    SpinUntil([&] { return batch->helped.available() >= helped; });
    batch->helped.acquire(helped);
}

// What the caller and the helpers of a ParallelItems share; held by every
// helper, so one that starts late finds it still there. An item is run by
// whichever thread first moves its state from free to taken.
struct ParallelItems::Shared
{
    enum State { Free, Taken, Done };

    Shared(int n, std::function<void(int)>&& w, int ahead)
        : count(n), window(ahead), work(std::move(w)), states(new std::atomic<int>[size_t(n)])
    {
        for (int i = 0; i < n; ++i)
            states[i].store(Free, std::memory_order_relaxed);
        limit.store(window > 0 ? window : n, std::memory_order_relaxed);
    }

    bool Claim(int i)
    {
        int expected = Free;
        return states[i].compare_exchange_strong(expected, Taken);
    }
    void Run(int i)
    {
        work(i);
        {
            std::lock_guard<std::mutex> lock(mutex);
            states[i].store(Done);
        }
        done.notify_all();
    }
    // A helper's wait until item i lies inside the window.
    void WaitForWindow(int i)
    {
        if (SpinUntil([&] { return i < limit.load(); }))
            return;
        waiting.fetch_add(1);
        {
            std::unique_lock<std::mutex> lock(mutex);
            done.wait(lock, [&] { return i < limit.load(); });
        }
        waiting.fetch_sub(1);
    }
    // The caller has moved on to item i: the window now ends window items
    // after it.
    void OpenWindowTo(int i)
    {
        const int end = std::min(count, i + window);
        if (end <= limit.load())
            return;
        limit.store(end);
        // A helper counts itself as waiting before it looks at the limit
        // for the last time under the mutex, so one that missed the new
        // limit is waiting here, or will see it.
        if (waiting.load() > 0) {
            { std::lock_guard<std::mutex> lock(mutex); }
            done.notify_all();
        }
    }

    const int count;
    const int window;
    const std::function<void(int)> work;
    std::unique_ptr<std::atomic<int>[]> states;
    std::atomic<int> next{0};
    // Helpers run only items before it.
    std::atomic<int> limit{0};
    std::atomic<int> waiting{0};
    // With a window: the first item the caller has not taken.
    int taken = 0;
    std::mutex mutex;
    std::condition_variable done;
};

ParallelItems::ParallelItems(int count, std::function<void(int)> work, int window)
    : m_shared(std::make_shared<Shared>(std::max(0, count), std::move(work), std::max(0, window)))
{
    const int helpers = std::min(m_shared->count, HelperCount());
    for (int h = 0; h < helpers; ++h) {
        const std::shared_ptr<Shared> shared = m_shared;
        HelperPool()->start(QRunnable::create([shared]() {
            for (int i = shared->next.fetch_add(1); i < shared->count;
                 i = shared->next.fetch_add(1)) {
                if (shared->window > 0)
                    shared->WaitForWindow(i);
                if (shared->Claim(i))
                    shared->Run(i);
            }
        }));
    }
}

ParallelItems::~ParallelItems()
{
    TakeAll();
}

int ParallelItems::Count() const
{
    return m_shared->count;
}

void ParallelItems::Take(int i)
{
    Shared& shared = *m_shared;
    if (i < 0 || i >= shared.count)
        return;
    if (shared.window > 0) {
        // Items are taken in order: the ones passed over are taken first,
        // each opening the window one item further.
        if (i < shared.taken)
            return;
        while (shared.taken <= i) {
            const int j = shared.taken++;
            shared.OpenWindowTo(j);
            TakeOne(j);
        }
        return;
    }
    TakeOne(i);
}

void ParallelItems::TakeOne(int i)
{
    Shared& shared = *m_shared;
    if (shared.Claim(i)) {
        shared.Run(i);
        return;
    }
    if (SpinUntil([&] { return shared.states[i].load() == Shared::Done; }))
        return;
    std::unique_lock<std::mutex> lock(shared.mutex);
    shared.done.wait(lock, [&] { return shared.states[i].load() == Shared::Done; });
}

void ParallelItems::TakeAll()
{
    if (m_shared->window > 0) {
        Take(m_shared->count - 1);
        return;
    }
    for (int i = 0; i < m_shared->count; ++i)
        TakeOne(i);
}

int ParallelHelperCount()
{
    return HelperCount();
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
