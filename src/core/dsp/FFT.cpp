// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/dsp/FFT.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <new>

#include "core/base/LargePageAllocator.h"
#include "core/base/ParallelWork.h"
#include "core/dsp/FFTStages.h"
#include "core/dsp/VectorClones.h"
#include "core/model/IntegerRange.h"

namespace tremvik {

// The butterflies work on integers held in doubles. Each stage at most doubles the magnitude,
// so while |x| * N stays below 2^53 (every 24-bit recorder sample up to 2^24 points, any 32-bit
// sample up to 2^22) the arithmetic is exactly that of 64-bit integers while the compiler can
// vectorise it; beyond, the largest sums are rounded to the nearest double instead of wrapping.

namespace {

constexpr std::size_t kCachePoints = kFFTCachePoints;
constexpr std::size_t kTileWidth = kFFTTileWidth;

// Reverses the lowest nBits bits, as the loop of BitReverse does, without the loop.
inline std::uint32_t ReverseBits(std::uint32_t a, int nBits) {
    if (nBits == 0)
        return 0;
    a = ((a >> 1) & 0x55555555u) | ((a & 0x55555555u) << 1);
    a = ((a >> 2) & 0x33333333u) | ((a & 0x33333333u) << 2);
    a = ((a >> 4) & 0x0F0F0F0Fu) | ((a & 0x0F0F0F0Fu) << 4);
    a = ((a >> 8) & 0x00FF00FFu) | ((a & 0x00FF00FFu) << 8);
    a = (a >> 16) | (a << 16);
    return a >> (32 - nBits);
}

using Twiddle = FFTTwiddle;

// Points per part below which a pass is not shared between threads.
constexpr std::size_t kMinParallelWork = std::size_t(1) << 15;
// Transforms of fewer points run on the calling thread alone: waking the pool and moving
// their data between cores costs more than their parts take.
constexpr std::size_t kMinSharedPoints = std::size_t(1) << 17;

// All stages of the transform; group g of every stage uses pW[g]. Small transforms are one
// block on this thread. Larger ones take two passes over memory, both shared between the
// cores: the stages of half-groups from kCachePoints up on tiles of columns, then the rest on
// contiguous blocks of kCachePoints points.
void RunStages(double* pRe, double* pIm, std::size_t nPoints, const Twiddle* pW, double* pTiles,
               std::size_t nParts) {
    if (nPoints < 2)
        return;
    const FFTStageKernels& k = FFTStages();
    if (nPoints < kMinSharedPoints) {
        // Both arrays fit in the second-level cache: one block, no tiles.
        k.pBlockSpan(pRe, pIm, nPoints, nPoints / 2, pW, 0, 1);
        return;
    }
    const std::size_t nBlock = std::min(nPoints, kCachePoints);
    if (nPoints > nBlock) {
        const std::size_t nTiles = nBlock / kTileWidth;
        const std::size_t nTileDoubles = 2 * (nPoints / nBlock) * kTileWidth;
        // Parts of at least kMinParallelWork points: smaller ones cost more to hand out.
        nParts = std::clamp<std::size_t>(nPoints / kMinParallelWork, 1, nParts);
        const std::size_t nPer = (nTiles + nParts - 1) / nParts;
        RunChunks(nParts, [&](std::size_t i) {
            const std::size_t t0 = std::min(nTiles, i * nPer);
            k.pColumnTiles(pRe, pIm, nPoints, nBlock, pW, t0, std::min(nTiles, t0 + nPer),
                           pTiles + i * nTileDoubles);
        });
    }
    const std::size_t nBlocks = nPoints / nBlock;
    ParallelFor(nBlocks, kMinParallelWork / nBlock + 1, 1, [&](std::size_t b0, std::size_t b1) {
        k.pBlockSpan(pRe, pIm, nBlock, nBlock / 2, pW, b0, b1);
    });
}

template <typename T>
T SaturateMagnitude(double dValue) {
    constexpr double dMax = double(std::numeric_limits<T>::max());
    if (dValue >= dMax)
        return std::numeric_limits<T>::max();
    return static_cast<T>(dValue);  // magnitudes are never negative
}

// pOut[i] = pIn[2 * reverse of the nBits bits of i] for i in the blocks [b0, b1) of 2^t
// tiles of 2^t by 2^t, so that reads and writes both stay within a few kilobytes at a time.
constexpr int kPermuteBits = 5;

template <typename T>
void PermuteBlocks(const double* pIn, T* pOut, int nBits, std::size_t b0, std::size_t b1) {
    constexpr int t = kPermuteBits;
    const int nMid = nBits - 2 * t;
    const int nShift = nBits - t;
    std::uint32_t aRev[1 << t];
    for (std::uint32_t a = 0; a < (1u << t); ++a) aRev[a] = ReverseBits(a, t);
    for (std::size_t b = b0; b < b1; ++b) {
        const std::uint32_t rb = ReverseBits(static_cast<std::uint32_t>(b), nMid) << t;
        for (std::uint32_t a = 0; a < (1u << t); ++a) {
            T* pDst = pOut + ((std::size_t(a) << nShift) | (b << t));
            const double* pSrc = pIn + 2 * std::size_t(rb | aRev[a]);
            for (std::uint32_t c = 0; c < (1u << t); ++c)
                pDst[c] = SaturateMagnitude<T>(pSrc[std::size_t(aRev[c]) << (nShift + 1)]);
        }
    }
}

template <typename T>
void AllMagnitudes(double* pRe, const double* pIm, std::size_t nPoints, int nBits, double dDivisor,
                   T* pOut) {
    const T nFirst = SaturateMagnitude<T>(
        std::trunc(std::sqrt(pRe[0] * pRe[0] + pIm[0] * pIm[0]) * 100 / dDivisor));
    const std::size_t nHalf = nPoints / 2;
    if (nHalf == 0) {
        pOut[0] = nFirst;
        return;
    }
    // N/2 lies at position 1, which the even pass leaves alone.
    const std::size_t r = ReverseBits(static_cast<std::uint32_t>(nHalf), nBits);
    const T nLast = SaturateMagnitude<T>(
        std::trunc(2 * std::sqrt(pRe[r] * pRe[r] + pIm[r] * pIm[r]) * 100 / dDivisor));
    // Bin i (0 < i < N/2) lies at the even position 2 * reverse(i) of nBits - 1 bits.
    const FFTStageKernels& k = FFTStages();
    const bool bShared = nPoints >= kMinSharedPoints;
    if (bShared) {
        ParallelFor(nHalf, kMinParallelWork, 16, [&](std::size_t k0, std::size_t k1) {
            k.pEvenMagnitudes(pRe, pIm, dDivisor, k0, k1);
        });
    } else {
        k.pEvenMagnitudes(pRe, pIm, dDivisor, 0, nHalf);
    }
    const int nHalfBits = nBits - 1;
    if (nHalfBits < 2 * kPermuteBits) {
        for (std::size_t i = 0; i < nHalf; ++i)
            pOut[i] = SaturateMagnitude<T>(
                pRe[2 * std::size_t(ReverseBits(static_cast<std::uint32_t>(i), nHalfBits))]);
    } else {
        const std::size_t nBlocks = std::size_t(1) << (nHalfBits - 2 * kPermuteBits);
        if (bShared) {
            ParallelFor(nBlocks, 16, 1, [&](std::size_t b0, std::size_t b1) {
                PermuteBlocks(pRe, pOut, nHalfBits, b0, b1);
            });
        } else {
            PermuteBlocks(pRe, pOut, nHalfBits, 0, nBlocks);
        }
    }
    pOut[0] = nFirst;
    pOut[nHalf] = nLast;
}

template <typename T>
std::unique_ptr<T[], FFTFree> AllocateLarge(std::size_t n) {
    return std::unique_ptr<T[], FFTFree>(AllocateLargePages<T>(n));
}

}  // namespace

void FFTFree::operator()(void* p) const noexcept {
    std::free(p);
}

std::int32_t FFT::BitReverse(std::int32_t a) const {
    std::int32_t r = 0;
    for (std::int32_t i = 0; i < nStages; ++i) {
        const std::int32_t q = a / 2;
        r = 2 * r + (a - 2 * q);
        a = q;
    }
    return r;
}

bool FFTPlan::Prepare(std::int32_t p) {
    if (p < 0 || p > FFT::kMaxExponent)
        return false;
    const std::size_t nPoints = std::size_t(1) << p;
    const std::size_t nHalf = nPoints / 2;
    if (p != m_nExponent) {
        m_pRe.reset();
        m_pIm.reset();
        m_pW.reset();
        m_pTiles.reset();
        m_nExponent = -1;
        try {
            m_pRe = AllocateLarge<double>(nPoints);
            m_pIm = AllocateLarge<double>(nPoints);
            m_pW = AllocateLarge<Twiddle>(std::max<std::size_t>(nHalf, 1));
            m_nParts = std::min<std::size_t>(4 * WorkerCount(), kCachePoints / kTileWidth);
            const std::size_t nRows = std::max<std::size_t>(nPoints / kCachePoints, 1);
            m_pTiles = AllocateLarge<double>(m_nParts * 2 * nRows * kTileWidth);
        } catch (const std::bad_alloc&) {
            m_pRe.reset();
            m_pIm.reset();
            m_pW.reset();
            m_pTiles.reset();
            return false;
        }
    }
    m_nExponent = p;
    m_nPoints = nPoints;
    // Within a stage of groups of 2h points (h = 2^s) every k of group g has k >> s = 2g, so
    // the twiddle factor of a butterfly depends on its group alone, and group g gets the same
    // factor in every stage: one table in group order serves the whole transform.
    // Dividing by N, a power of two, is exactly multiplying by 1 / N.
    const double dInverse = 1.0 / static_cast<double>(nPoints);
    Twiddle* pW = m_pW.get();
    ParallelFor(nHalf, std::size_t(1) << 10, 1, [pW, p, dInverse](std::size_t g0, std::size_t g1) {
        for (std::size_t g = g0; g < g1; ++g) {
            const std::uint32_t r = ReverseBits(static_cast<std::uint32_t>(2 * g), p);
            const double theta = 6.2831853 * r * dInverse;
            pW[g] = {std::cos(theta), std::sin(theta)};
        }
    });
    return true;
}

void FFTPlan::Load(const std::int32_t* pSamples, std::size_t nCount, std::int64_t nSubtract) {
    double* pRe = m_pRe.get();
    double* pIm = m_pIm.get();
    nCount = std::min(nCount, m_nPoints);
    ParallelFor(m_nPoints, std::size_t(1) << 16, 8, [&](std::size_t i0, std::size_t i1) {
        const std::size_t iEnd = std::clamp(nCount, i0, i1);
        if (nSubtract == 0) {
            // 32-bit samples less nothing need no saturation, and the loop vectorises.
            for (std::size_t i = i0; i < iEnd; ++i) pRe[i] = double(pSamples[i]);
        } else {
            for (std::size_t i = i0; i < iEnd; ++i)
                pRe[i] = double(SaturateToInt32(pSamples[i] - nSubtract));
        }
        std::fill(pRe + iEnd, pRe + i1, 0.0);
        std::fill(pIm + i0, pIm + i1, 0.0);
    });
}

void FFTPlan::LoadScaled(const std::int32_t* pSamples, std::size_t nCount, std::int64_t nSubtract,
                         int nShift) {
    if (nShift <= 0) {
        Load(pSamples, nCount, nSubtract);
        return;
    }
    double* pRe = m_pRe.get();
    double* pIm = m_pIm.get();
    nCount = std::min(nCount, m_nPoints);
    ParallelFor(m_nPoints, std::size_t(1) << 16, 8, [&](std::size_t i0, std::size_t i1) {
        const std::size_t iEnd = std::clamp(nCount, i0, i1);
        for (std::size_t i = i0; i < iEnd; ++i)
            pRe[i] = std::ldexp(double(std::int64_t(pSamples[i]) - nSubtract), -nShift);
        std::fill(pRe + iEnd, pRe + i1, 0.0);
        std::fill(pIm + i0, pIm + i1, 0.0);
    });
}

void FFTPlan::Transform() {
    RunStages(m_pRe.get(), m_pIm.get(), m_nPoints, m_pW.get(), m_pTiles.get(), m_nParts);
}

void FFTPlan::Magnitudes(double dDivisor, std::int64_t* pOut) {
    AllMagnitudes(m_pRe.get(), m_pIm.get(), m_nPoints, m_nExponent, dDivisor, pOut);
}

void FFTPlan::Magnitudes(double dDivisor, std::int32_t* pOut) {
    AllMagnitudes(m_pRe.get(), m_pIm.get(), m_nPoints, m_nExponent, dDivisor, pOut);
}

int FFT::Compute(std::int32_t p, std::int32_t* pValues) {
    if (p < 0 || p > kMaxExponent || pValues == nullptr)
        return 0;
    // Small plans keep their arrays for the next call on this thread, which saves the page
    // faults of fresh memory; the table is built anew each time all the same.
    constexpr std::int32_t kMaxKeptExponent = 16;
    static thread_local FFTPlan kept;
    FFTPlan local;
    FFTPlan& plan = p <= kMaxKeptExponent ? kept : local;
    if (!plan.Prepare(p))
        return 0;
    const auto nN = static_cast<std::int32_t>(std::pow(2.0, p));
    nPoints = nN;
    nStages = p;  // trunc(ln N / ln 2), exact for a power of two
    plan.Load(pValues, plan.Points(), 0);
    plan.Transform();
    plan.Magnitudes(static_cast<double>(nN), pValues);
    return 1;
}

}  // namespace tremvik
