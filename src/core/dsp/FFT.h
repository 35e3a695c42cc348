// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace tremvik {

// Frees the plan's arrays, which are allocated on large pages where the system offers them.
struct FFTFree {
    void operator()(void* p) const noexcept;
};

struct FFTTwiddle {
    double c;
    double s;
};

// The twiddle table and the work arrays of transforms of 2^p points, so that the channels of
// one spectrum share one table. The table is built in parallel, and large transforms use every
// core; the arithmetic, every truncation included, is that of FFT::Compute.
class FFTPlan {
public:
    // False when memory runs out or p lies outside 0 .. FFT::kMaxExponent.
    bool Prepare(std::int32_t p);

    // The input: pSamples[0 .. nCount) less nSubtract, each saturated to 32 bits, then zeros up
    // to N (nCount at most N).
    void Load(const std::int32_t* pSamples, std::size_t nCount, std::int64_t nSubtract);
    // The same with each sample less nSubtract divided by 2^nShift (exact in double), for
    // stretches whose swing about their mean does not fit in 32 bits.
    void LoadScaled(const std::int32_t* pSamples, std::size_t nCount, std::int64_t nSubtract,
                    int nShift);

    void Transform();

    // Bins 0 .. N/2 of the last transform: [0] = trunc(|X0| * 100 / dDivisor) and
    // [i] = trunc(2 * |Xi| * 100 / dDivisor), saturated to the output type. Uses up the
    // transform: the next needs Load again.
    void Magnitudes(double dDivisor, std::int64_t* pOut);
    void Magnitudes(double dDivisor, std::int32_t* pOut);

    std::size_t Points() const { return m_nPoints; }

private:
    std::int32_t m_nExponent = -1;
    std::size_t m_nPoints = 0;
    std::unique_ptr<double[], FFTFree> m_pRe;
    std::unique_ptr<double[], FFTFree> m_pIm;
    std::unique_ptr<FFTTwiddle[], FFTFree> m_pW;
    std::unique_ptr<double[], FFTFree> m_pTiles;  // a work tile per part of the earlier stages
    std::size_t m_nParts = 1;
};

// Radix-2 transform of 2^p integer samples into their one-sided amplitude spectrum, in place,
// in hundredths of the input unit: [0] = |X0| * 100 / N, [1 .. N/2] = |Xi| * 200 / N, the
// entries above N/2 untouched. Every butterfly result is truncated back to an integer.
class FFT {
public:
    // 2^24 points hold a whole day at 100 samples per second.
    static constexpr std::int32_t kMaxExponent = 24;

    // values holds N = 2^p samples. Returns 1, or 0 when the work arrays cannot be allocated
    // or p lies outside 0 .. kMaxExponent (the values are then unchanged).
    int Compute(std::int32_t p, std::int32_t* pValues);

    // The lowest nStages bits of a in reverse order.
    std::int32_t BitReverse(std::int32_t a) const;

    std::int32_t nPoints = 0;
    std::int32_t nStages = 0;
};

}  // namespace tremvik
