#ifndef PARALLELWORK_H
#define PARALLELWORK_H

#include <functional>
#include <memory>

// Runs work(0) .. work(count - 1), each once, on the paint helpers' threads
// and the calling thread together, and returns when all have run. The items
// must be independent: each writes only what is its own.
void ParallelFor(int count, const std::function<void(int)>& work);

// The paint helpers' threads besides the caller's: one for each processor
// this process may run on, less one.
int ParallelHelperCount();

// Items of work started on the paint helpers' threads, which the caller
// takes one at a time in any order while it does other work: Take(i)
// returns once item i has run, running it on the calling thread when no
// helper has taken it yet. The helpers take the items from the first on.
// The destructor runs or waits for every item not yet run, so what the
// work function uses must outlive the batch. The items must be independent:
// each writes only what is its own.
//
// With a window w > 0 the items share w places for their results, item i
// using the place of item i - w, and the caller takes them in order: Take(i)
// first takes every item before i not taken yet, and a Take of an item
// already passed returns at once (its results may be gone). The helpers run
// item i only once the caller has moved past item i - w, so an item's
// results stay until the caller takes a later item, and no more than w
// items' results are written ahead of the caller.
class ParallelItems
{
public:
    ParallelItems(int count, std::function<void(int)> work, int window = 0);
    ~ParallelItems();
    ParallelItems(const ParallelItems&) = delete;
    ParallelItems& operator=(const ParallelItems&) = delete;

    int Count() const;
    void Take(int i);
    // Takes every item not taken yet.
    void TakeAll();

private:
    void TakeOne(int i);
    struct Shared;
    std::shared_ptr<Shared> m_shared;
};

// Starts the paint helpers' threads, which then wait for work until the
// program ends, and returns without waiting for them. The program does this
// at start-up, so that the first paint of a record does not create threads
// while the user waits for it.
void StartParallelHelpers();

#endif // PARALLELWORK_H
