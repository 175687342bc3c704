#ifndef PARALLELWORK_H
#define PARALLELWORK_H

#include <functional>

// Runs work(0) .. work(count - 1), each once, on the paint helpers' threads
// and the calling thread together, and returns when all have run. The items
// must be independent: each writes only what is its own.
void ParallelFor(int count, const std::function<void(int)>& work);

#endif // PARALLELWORK_H
