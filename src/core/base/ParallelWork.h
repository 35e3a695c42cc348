// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace tremvik {

// Threads the machine offers for one computation, at least 1.
unsigned WorkerCount();

// Bounds the C library's malloc arenas (each reserves 64 MB of address space): one when the
// address space is limited, a few otherwise. Best called at start-up, before any thread.
void LimitMallocArenas();

// Address space this process may still map (RLIMIT_AS less what is mapped); the largest
// value when there is no limit.
std::uint64_t AddressSpaceLeft();

// The threads the pool started besides the caller: as many as the cores allow and the
// address space left takes (room kept for the work's own arrays), 0 when none could start,
// and then every chunk runs on the calling thread. Starts the pool.
unsigned PoolThreadCount();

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
