// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "core/base/ParallelWork.h"

namespace tremvik {

// The sum of the samples as a double accumulated in index order. While n times the largest
// magnitude stays below 2^53 every partial sum is an integer a double holds exactly, so that
// sum equals the integer sum, which the cores can share; otherwise the samples are summed in
// order.
inline double SumInIndexOrder(const std::int32_t* p, std::size_t n) {
    constexpr std::size_t kPart = std::size_t(1) << 16;
    struct Part {
        std::int64_t nSum = 0;
        std::int64_t nLargest = 0;
    };
    std::vector<Part> aPart((n + kPart - 1) / kPart);
    ParallelFor(aPart.size(), 4, 1, [&](std::size_t b0, std::size_t b1) {
        for (std::size_t b = b0; b < b1; ++b) {
            Part part;
            const std::size_t nEnd = std::min(n, (b + 1) * kPart);
            for (std::size_t i = b * kPart; i < nEnd; ++i) {
                part.nSum += p[i];
                part.nLargest = std::max<std::int64_t>(part.nLargest, std::llabs(p[i]));
            }
            aPart[b] = part;
        }
    });
    std::int64_t nTotal = 0, nLargest = 0;
    for (const Part& part : aPart) {
        nTotal += part.nSum;
        nLargest = std::max(nLargest, part.nLargest);
    }
    constexpr double kExact = 9007199254740992.0;  // 2^53
    if (static_cast<double>(nLargest) * static_cast<double>(n) < kExact)
        return static_cast<double>(nTotal);
    double dSum = 0.0;
    for (std::size_t i = 0; i < n; ++i) dSum += p[i];
    return dSum;
}

}  // namespace tremvik
