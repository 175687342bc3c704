#ifndef PARALLELWORK_H
#define PARALLELWORK_H

#include <functional>

// Runs work(0) .. work(count - 1), each once, on the paint helpers' threads
// and the calling thread together, and returns when all have run. The items
// must be independent: each writes only what is its own.
void ParallelFor(int count, const std::function<void(int)>& work);

// Starts the paint helpers' threads, which then wait for work until the
// program ends, and returns without waiting for them. The program does this
// at start-up, so that the first paint of a record does not create threads
// while the user waits for it.
void StartParallelHelpers();

#endif // PARALLELWORK_H
