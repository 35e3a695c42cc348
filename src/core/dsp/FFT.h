#pragma once

#include <cstdint>

namespace tremvik {

// Radix-2 transform of 2^p integer samples into their one-sided amplitude spectrum, in place,
// in hundredths of the input unit: [0] = |X0| * 100 / N, [1 .. N/2] = |Xi| * 200 / N, the
// entries above N/2 untouched. Every butterfly result is truncated back to an integer.
class FFT {
public:
    // 2^24 points hold a whole day at 100 samples per second.
    static constexpr std::int32_t kMaxExponent = 24;

    virtual ~FFT() = default;

    // values holds N = 2^p samples. Returns 1, or 0 when the work arrays cannot be allocated
    // or p lies outside 0 .. kMaxExponent (the values are then unchanged).
    int Compute(std::int32_t p, std::int32_t* pValues);

    // The lowest m_nStages bits of a in reverse order.
    std::int32_t BitReverse(std::int32_t a) const;

    std::int32_t m_nPoints = 0;
    std::int32_t m_nStages = 0;
};

}  // namespace tremvik
