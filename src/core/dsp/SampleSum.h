#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/dsp/ParallelWork.h"

namespace tremvik {

// The sum of the samples as a double accumulated in index order. Up to 2^22 samples of 32 bits
// every partial sum is an integer below 2^53, so that sum is exact and equals the integer sum,
// which the cores can share; longer arrays are summed in order.
inline double SumInIndexOrder(const std::int32_t* p, std::size_t n) {
    constexpr std::size_t kExactCount = std::size_t(1) << 22;
    if (n > kExactCount) {
        double dSum = 0.0;
        for (std::size_t i = 0; i < n; ++i) dSum += p[i];
        return dSum;
    }
    constexpr std::size_t kPart = std::size_t(1) << 16;
    std::vector<std::int64_t> aPart((n + kPart - 1) / kPart, 0);
    ParallelFor(aPart.size(), 4, 1, [&](std::size_t b0, std::size_t b1) {
        for (std::size_t b = b0; b < b1; ++b) {
            std::int64_t nSum = 0;
            const std::size_t nEnd = std::min(n, (b + 1) * kPart);
            for (std::size_t i = b * kPart; i < nEnd; ++i) nSum += p[i];
            aPart[b] = nSum;
        }
    });
    std::int64_t nTotal = 0;
    for (std::int64_t nPart : aPart) nTotal += nPart;
    return static_cast<double>(nTotal);
}

}  // namespace tremvik
