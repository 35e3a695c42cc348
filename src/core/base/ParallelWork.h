#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>

namespace tremvik {

// Threads the machine offers for one computation, at least 1.
unsigned WorkerCount();

// job(i) for every chunk i of [0, nChunks), shared between the caller and a pool of threads
// kept for the whole run; each takes the next chunk as soon as it is free, so a busy core
// holds back no one. Returns when every chunk is done. A call made while the pool is busy
// (from a job, or from another thread) runs its chunks here. job must not throw.
void RunChunks(std::size_t nChunks, const std::function<void(std::size_t)>& job);

// job(begin, end) over [0, nItems) in contiguous parts of at least nMinItems, each a multiple
// of nAlign but the last, about four for each worker. job must not throw.
template <typename Job>
void ParallelFor(std::size_t nItems, std::size_t nMinItems, std::size_t nAlign, const Job& job) {
    if (nItems == 0)
        return;
    nAlign = std::max<std::size_t>(nAlign, 1);
    const std::size_t nWanted = (nItems + 4 * WorkerCount() - 1) / (4 * WorkerCount());
    std::size_t nPer = std::max<std::size_t>(nWanted, std::max<std::size_t>(nMinItems, 1));
    nPer = (nPer + nAlign - 1) / nAlign * nAlign;
    if (nPer >= nItems) {
        job(std::size_t(0), nItems);
        return;
    }
    const std::size_t nChunks = (nItems + nPer - 1) / nPer;
    RunChunks(nChunks, [&](std::size_t i) { job(i * nPer, std::min(nItems, (i + 1) * nPer)); });
}

}  // namespace tremvik
