#pragma once

#include <algorithm>
#include <cstddef>
#include <exception>
#include <thread>
#include <vector>

namespace tremvik {

// Threads the machine offers for one computation, at least 1.
inline unsigned WorkerCount() {
    return std::max(1u, std::thread::hardware_concurrency());
}

// job(begin, end) over [0, nItems) in contiguous parts of at least nMinItems (a multiple of
// nAlign each, but for the last), one part per worker, all joined before returning. A part
// for which no thread can be had runs here. job must not throw.
template <typename Job>
void ParallelFor(std::size_t nItems, std::size_t nMinItems, std::size_t nAlign, const Job& job) {
    if (nItems == 0)
        return;
    nAlign = std::max<std::size_t>(nAlign, 1);
    const std::size_t nMaxParts =
        std::max<std::size_t>(nItems / std::max<std::size_t>(nMinItems, 1), 1);
    const std::size_t nParts = std::min<std::size_t>(WorkerCount(), nMaxParts);
    if (nParts <= 1) {
        job(std::size_t(0), nItems);
        return;
    }
    std::size_t nPer = (nItems + nParts - 1) / nParts;
    nPer = (nPer + nAlign - 1) / nAlign * nAlign;
    std::vector<std::thread> threads;
    threads.reserve(nParts);
    std::size_t nBegin = nPer;  // the first part runs here, after the others are started
    for (; nBegin < nItems; nBegin += nPer) {
        const std::size_t nEnd = std::min(nItems, nBegin + nPer);
        try {
            threads.emplace_back([&job, nBegin, nEnd] { job(nBegin, nEnd); });
        } catch (const std::exception&) {
            job(nBegin, nEnd);
        }
    }
    job(std::size_t(0), std::min(nItems, nPer));
    for (std::thread& t : threads) t.join();
}

}  // namespace tremvik
