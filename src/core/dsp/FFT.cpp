#include "core/dsp/FFT.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <new>

#ifdef __linux__
#include <sys/mman.h>
#endif

#include "core/dsp/ParallelWork.h"
#include "core/dsp/VectorClones.h"
#include "core/model/IntegerRange.h"

namespace tremvik {

// The butterflies work on integers held in doubles. Each stage at most doubles the magnitude,
// so while |x| * N stays below 2^53 (every 24-bit recorder sample up to 2^24 points, any 32-bit
// sample up to 2^22) the arithmetic is exactly that of 64-bit integers while the compiler can
// vectorise it; beyond, the largest sums are rounded to the nearest double instead of wrapping.

namespace {

// Points per block that the later stages finish in cache before moving on.
constexpr std::size_t kCachePoints = std::size_t(1) << 13;
// Columns per tile of the earlier stages: one cache line of each array per row.
constexpr std::size_t kTileWidth = 8;

// Reverses the lowest nBits bits, as the loop of BitReverse does, without the loop.
std::uint32_t ReverseBits(std::uint32_t a, int nBits) {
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

// (a, b) -> (trunc(a + w*b), a - trunc(w*b)) with w*b = (br*c + bi*s, bi*c - br*s).
template <typename T>
[[gnu::always_inline]] inline void Butterfly(T& ar, T& ai, T& br, T& bi, T c, T s, T (*trunc)(T)) {
    const T tr = br * c + bi * s;
    const T ti = bi * c - br * s;
    br = ar - trunc(tr);
    bi = ai - trunc(ti);
    ar = trunc(ar + tr);
    ai = trunc(ai + ti);
}

double TruncScalar(double x) {
    return std::trunc(x);
}

typedef double Double4 __attribute__((vector_size(32)));

// trunc of each lane, from operations every vector unit has: below 2^52, adding and taking
// away 2^52 rounds |x| to the nearest integer, one less when that lies above |x|; from 2^52
// on every double is an integer already.
[[gnu::always_inline]] inline Double4 Trunc4(Double4 x) {
    const Double4 big = {4503599627370496.0, 4503599627370496.0, 4503599627370496.0,
                         4503599627370496.0};
    const Double4 one = {1.0, 1.0, 1.0, 1.0};
    const Double4 ax = x < 0 ? -x : x;
    Double4 r = (ax + big) - big;
    r = r > ax ? r - one : r;
    r = ax >= big ? ax : r;
    return x < 0 ? -r : r;
}

[[gnu::always_inline]] inline Double4 Load4(const double* p) {
    Double4 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

[[gnu::always_inline]] inline void Store4(double* p, Double4 v) {
    std::memcpy(p, &v, sizeof v);
}

// nCount butterflies of one group: point i with point i + h, all with the group's factor.
[[gnu::always_inline]] inline void Group(double* pRe, double* pIm, std::size_t h,
                                         std::size_t nCount, Twiddle w) {
    double* pReB = pRe + h;
    double* pImB = pIm + h;
    std::size_t i = 0;
    if (nCount >= 4) {
        const Double4 c = {w.c, w.c, w.c, w.c};
        const Double4 s = {w.s, w.s, w.s, w.s};
        for (; i + 4 <= nCount; i += 4) {
            Double4 ar = Load4(pRe + i), ai = Load4(pIm + i);
            Double4 br = Load4(pReB + i), bi = Load4(pImB + i);
            Butterfly<Double4>(ar, ai, br, bi, c, s, Trunc4);
            Store4(pRe + i, ar), Store4(pIm + i, ai);
            Store4(pReB + i, br), Store4(pImB + i, bi);
        }
    }
    for (; i < nCount; ++i)
        Butterfly<double>(pRe[i], pIm[i], pReB[i], pImB[i], w.c, w.s, TruncScalar);
}

// Two stages in one sweep over nCount quads of a group of 4q points (q = h / 2 of the first
// stage): the first pairs (i, i + 2q) and (i + q, i + 3q) with w, the second (i, i + q) with
// w0 and (i + 2q, i + 3q) with w1. Each point sees the same operations in the same order as
// with two separate sweeps; the data only passes through memory once. nCount is a multiple
// of 4.
[[gnu::always_inline]] inline void GroupPair(double* pRe, double* pIm, std::size_t q,
                                             std::size_t nCount, Twiddle w, Twiddle w0,
                                             Twiddle w1) {
    const Double4 c = {w.c, w.c, w.c, w.c}, s = {w.s, w.s, w.s, w.s};
    const Double4 c0 = {w0.c, w0.c, w0.c, w0.c}, s0 = {w0.s, w0.s, w0.s, w0.s};
    const Double4 c1 = {w1.c, w1.c, w1.c, w1.c}, s1 = {w1.s, w1.s, w1.s, w1.s};
    for (std::size_t i = 0; i < nCount; i += 4) {
        Double4 r0 = Load4(pRe + i), i0 = Load4(pIm + i);
        Double4 r1 = Load4(pRe + i + q), i1 = Load4(pIm + i + q);
        Double4 r2 = Load4(pRe + i + 2 * q), i2 = Load4(pIm + i + 2 * q);
        Double4 r3 = Load4(pRe + i + 3 * q), i3 = Load4(pIm + i + 3 * q);
        Butterfly<Double4>(r0, i0, r2, i2, c, s, Trunc4);
        Butterfly<Double4>(r1, i1, r3, i3, c, s, Trunc4);
        Butterfly<Double4>(r0, i0, r1, i1, c0, s0, Trunc4);
        Butterfly<Double4>(r2, i2, r3, i3, c1, s1, Trunc4);
        Store4(pRe + i, r0), Store4(pIm + i, i0);
        Store4(pRe + i + q, r1), Store4(pIm + i + q, i1);
        Store4(pRe + i + 2 * q, r2), Store4(pIm + i + 2 * q, i2);
        Store4(pRe + i + 3 * q, r3), Store4(pIm + i + 3 * q, i3);
    }
}

// Blocks [b0, b1) of nBlock points, each through all stages from half-group h down, in cache.
TREMVIK_VECTOR_CLONES
void BlockSpan(double* pRe, double* pIm, std::size_t nBlock, std::size_t h, const Twiddle* pW,
               std::size_t b0, std::size_t b1) {
    for (std::size_t b = b0 * nBlock; b < b1 * nBlock; b += nBlock) {
        for (std::size_t hh = h; hh >= 1; hh /= 2) {
            std::size_t g = b / (2 * hh);
            for (std::size_t k = b; k < b + nBlock; k += 2 * hh, ++g)
                Group(pRe + k, pIm + k, hh, hh, pW[g]);
        }
    }
}

// The stages of half-groups nPoints/2 down to nLast over contiguous points; two stages per
// sweep where both are at least nLast.
[[gnu::always_inline]] inline void EarlyStages(double* pRe, double* pIm, std::size_t nPoints,
                                               std::size_t nLast, const Twiddle* pW) {
    std::size_t h = nPoints / 2;
    while (h >= nLast) {
        if (h / 2 >= nLast && h / 2 >= 4) {
            const std::size_t q = h / 2;
            std::size_t g = 0;
            for (std::size_t k = 0; k < nPoints; k += 2 * h, ++g)
                GroupPair(pRe + k, pIm + k, q, q, pW[g], pW[2 * g], pW[2 * g + 1]);
            h /= 4;
        } else {
            std::size_t g = 0;
            for (std::size_t k = 0; k < nPoints; k += 2 * h, ++g)
                Group(pRe + k, pIm + k, h, h, pW[g]);
            h /= 2;
        }
    }
}

// The stages whose half-groups are at least nStride, for the tiles [t0, t1) of kTileWidth
// columns: column i holds the points i + j * nStride, and those stages pair points of one
// column only. A tile is copied into pTile (row j of kTileWidth points at j * kTileWidth),
// where its points form a transform of their own with the same group numbers, so it runs
// through all those stages in cache and goes back.
TREMVIK_VECTOR_CLONES
void ColumnTiles(double* pRe, double* pIm, std::size_t nPoints, std::size_t nStride,
                 const Twiddle* pW, std::size_t t0, std::size_t t1, double* pTile) {
    const std::size_t nRows = nPoints / nStride;
    const std::size_t nTile = nRows * kTileWidth;
    double* pTileRe = pTile;
    double* pTileIm = pTile + nTile;
    for (std::size_t t = t0; t < t1; ++t) {
        const std::size_t i0 = t * kTileWidth;
        for (std::size_t j = 0; j < nRows; ++j) {
            std::memcpy(pTileRe + j * kTileWidth, pRe + i0 + j * nStride,
                        kTileWidth * sizeof(double));
            std::memcpy(pTileIm + j * kTileWidth, pIm + i0 + j * nStride,
                        kTileWidth * sizeof(double));
        }
        EarlyStages(pTileRe, pTileIm, nTile, kTileWidth, pW);
        for (std::size_t j = 0; j < nRows; ++j) {
            std::memcpy(pRe + i0 + j * nStride, pTileRe + j * kTileWidth,
                        kTileWidth * sizeof(double));
            std::memcpy(pIm + i0 + j * nStride, pTileIm + j * kTileWidth,
                        kTileWidth * sizeof(double));
        }
    }
}

// All stages of the transform; group g of every stage uses pW[g]. Two passes over memory:
// the stages of half-groups from kCachePoints up on tiles of columns, then the rest on
// contiguous blocks of kCachePoints points; both passes are shared between the cores.
void RunStages(double* pRe, double* pIm, std::size_t nPoints, const Twiddle* pW, double* pTiles,
               std::size_t nParts) {
    if (nPoints < 2)
        return;
    const std::size_t nBlock = std::min(nPoints, kCachePoints);
    if (nPoints > nBlock) {
        const std::size_t nTiles = nBlock / kTileWidth;
        const std::size_t nTileDoubles = 2 * (nPoints / nBlock) * kTileWidth;
        // Parts of at least kMinParallelWork points: smaller ones cost more to hand out.
        nParts = std::clamp<std::size_t>(nPoints / kMinParallelWork, 1, nParts);
        const std::size_t nPer = (nTiles + nParts - 1) / nParts;
        RunChunks(nParts, [&](std::size_t k) {
            const std::size_t t0 = std::min(nTiles, k * nPer);
            ColumnTiles(pRe, pIm, nPoints, nBlock, pW, t0, std::min(nTiles, t0 + nPer),
                        pTiles + k * nTileDoubles);
        });
    }
    const std::size_t nBlocks = nPoints / nBlock;
    ParallelFor(nBlocks, kMinParallelWork / nBlock + 1, 1, [&](std::size_t b0, std::size_t b1) {
        BlockSpan(pRe, pIm, nBlock, nBlock / 2, pW, b0, b1);
    });
}

template <typename T>
T SaturateMagnitude(double dValue) {
    constexpr double dMax = double(std::numeric_limits<T>::max());
    if (dValue >= dMax)
        return std::numeric_limits<T>::max();
    return static_cast<T>(dValue);  // magnitudes are never negative
}

// The magnitudes of the even positions [k0, k1), in place of their real parts:
// trunc(2 * |X| * 100 / dDivisor), in position order so that the cores stream through memory.
TREMVIK_VECTOR_CLONES
void EvenMagnitudes(double* pRe, const double* pIm, double dDivisor, std::size_t k0,
                    std::size_t k1) {
    for (std::size_t k = k0; k < k1; ++k) {
        const double re = pRe[2 * k];
        const double im = pIm[2 * k];
        pRe[2 * k] = std::trunc(2 * std::sqrt(re * re + im * im) * 100 / dDivisor);
    }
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
    ParallelFor(nHalf, kMinParallelWork, 16, [&](std::size_t k0, std::size_t k1) {
        EvenMagnitudes(pRe, pIm, dDivisor, k0, k1);
    });
    const int nHalfBits = nBits - 1;
    if (nHalfBits < 2 * kPermuteBits) {
        for (std::size_t i = 0; i < nHalf; ++i)
            pOut[i] = SaturateMagnitude<T>(
                pRe[2 * std::size_t(ReverseBits(static_cast<std::uint32_t>(i), nHalfBits))]);
    } else {
        const std::size_t nBlocks = std::size_t(1) << (nHalfBits - 2 * kPermuteBits);
        ParallelFor(nBlocks, 16, 1, [&](std::size_t b0, std::size_t b1) {
            PermuteBlocks(pRe, pOut, nHalfBits, b0, b1);
        });
    }
    pOut[0] = nFirst;
    pOut[nHalf] = nLast;
}

// n entries of T, uninitialised. Arrays of megabytes are aligned to and advised onto 2 MB
// pages: the transforms walk them with large strides, and fewer pages mean fewer page faults
// and TLB misses. Throws std::bad_alloc.
template <typename T>
std::unique_ptr<T[], FFTFree> AllocateLarge(std::size_t n) {
    constexpr std::size_t kLargePage = std::size_t(2) << 20;
    std::size_t nBytes = std::max<std::size_t>(n * sizeof(T), 1);
    void* p = nullptr;
    if (nBytes >= kLargePage) {
        nBytes = (nBytes + kLargePage - 1) / kLargePage * kLargePage;
        p = std::aligned_alloc(kLargePage, nBytes);
#ifdef __linux__
        if (p)
            ::madvise(p, nBytes, MADV_HUGEPAGE);  // a hint; without it the pages stay small
#endif
    } else {
        p = std::malloc(nBytes);
    }
    if (!p)
        throw std::bad_alloc();
    return std::unique_ptr<T[], FFTFree>(static_cast<T*>(p));
}

}  // namespace

void FFTFree::operator()(void* p) const noexcept {
    std::free(p);
}

std::int32_t FFT::BitReverse(std::int32_t a) const {
    std::int32_t r = 0;
    for (std::int32_t i = 0; i < m_nStages; ++i) {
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
    const auto nN = static_cast<std::int32_t>(nPoints);
    Twiddle* pW = m_pW.get();
    ParallelFor(nHalf, std::size_t(1) << 13, 1, [pW, p, nN](std::size_t g0, std::size_t g1) {
        for (std::size_t g = g0; g < g1; ++g) {
            const std::uint32_t r = ReverseBits(static_cast<std::uint32_t>(2 * g), p);
            const double theta = 6.2831853 * r / nN;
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
        for (std::size_t i = i0; i < i1; ++i) {
            pRe[i] = i < nCount ? double(SaturateToInt32(pSamples[i] - nSubtract)) : 0.0;
            pIm[i] = 0.0;
        }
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
    FFTPlan plan;
    if (!plan.Prepare(p))
        return 0;
    const auto nN = static_cast<std::int32_t>(std::pow(2.0, p));
    m_nPoints = nN;
    m_nStages = p;  // trunc(ln N / ln 2), exact for a power of two
    plan.Load(pValues, plan.Points(), 0);
    plan.Transform();
    plan.Magnitudes(static_cast<double>(nN), pValues);
    return 1;
}

}  // namespace tremvik
