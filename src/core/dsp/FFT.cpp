#include "core/dsp/FFT.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <memory>
#include <new>

#include "core/dsp/VectorClones.h"

namespace tremvik {

// The butterflies work on integers held in doubles. Each stage at most doubles the magnitude,
// so while |x| * N stays below 2^53 (every 24-bit recorder sample up to 2^24 points, any 32-bit
// sample up to 2^22) the arithmetic is exactly that of 64-bit integers while the compiler can
// vectorise it; beyond, the largest sums are rounded to the nearest double instead of wrapping.

namespace {

// Points per block that the later stages finish in cache before moving on.
constexpr std::size_t kCachePoints = std::size_t(1) << 13;

std::int32_t SaturateToInt32(double dValue) {
    if (dValue >= 2147483647.0)
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(dValue);  // magnitudes are never negative
}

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

struct Twiddle {
    double c;
    double s;
};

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

// The h butterflies of one group: point i of the first half with point i of the second half,
// all with the group's twiddle factor.
[[gnu::always_inline]] inline void Group(double* pRe, double* pIm, std::size_t h, Twiddle w) {
    double* pReB = pRe + h;
    double* pImB = pIm + h;
    std::size_t i = 0;
    if (h >= 4) {
        const Double4 c = {w.c, w.c, w.c, w.c};
        const Double4 s = {w.s, w.s, w.s, w.s};
        for (; i < h; i += 4) {
            Double4 ar = Load4(pRe + i), ai = Load4(pIm + i);
            Double4 br = Load4(pReB + i), bi = Load4(pImB + i);
            Butterfly<Double4>(ar, ai, br, bi, c, s, Trunc4);
            Store4(pRe + i, ar), Store4(pIm + i, ai);
            Store4(pReB + i, br), Store4(pImB + i, bi);
        }
    }
    for (; i < h; ++i) Butterfly<double>(pRe[i], pIm[i], pReB[i], pImB[i], w.c, w.s, TruncScalar);
}

// Two stages in one sweep over a group of 4q points (q = h / 2 of the first stage): the first
// pairs (i, i + 2q) and (i + q, i + 3q) with w, the second (i, i + q) with w0 and
// (i + 2q, i + 3q) with w1. Each point sees the same operations in the same order as with
// two separate sweeps; the data only passes through memory once. q is a multiple of 4.
[[gnu::always_inline]] inline void GroupPair(double* pRe, double* pIm, std::size_t q, Twiddle w,
                                             Twiddle w0, Twiddle w1) {
    const Double4 c = {w.c, w.c, w.c, w.c}, s = {w.s, w.s, w.s, w.s};
    const Double4 c0 = {w0.c, w0.c, w0.c, w0.c}, s0 = {w0.s, w0.s, w0.s, w0.s};
    const Double4 c1 = {w1.c, w1.c, w1.c, w1.c}, s1 = {w1.s, w1.s, w1.s, w1.s};
    for (std::size_t i = 0; i < q; i += 4) {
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

// All stages of the transform. Group g of every stage uses pW[g].
TREMVIK_VECTOR_CLONES
void RunStages(double* pRe, double* pIm, std::size_t nPoints, const Twiddle* pW) {
    std::size_t h = nPoints / 2;
    // Early stages: groups larger than a cache block; two stages per sweep where possible.
    while (h >= 1 && 2 * h > kCachePoints) {
        if (h > kCachePoints) {
            const std::size_t q = h / 2;
            std::size_t g = 0;
            for (std::size_t k = 0; k < nPoints; k += 2 * h, ++g)
                GroupPair(pRe + k, pIm + k, q, pW[g], pW[2 * g], pW[2 * g + 1]);
            h /= 4;
        } else {
            std::size_t g = 0;
            for (std::size_t k = 0; k < nPoints; k += 2 * h, ++g) Group(pRe + k, pIm + k, h, pW[g]);
            h /= 2;
        }
    }
    // Later stages: each block of 2h points runs through all remaining stages in cache.
    const std::size_t nBlock = 2 * h;
    for (std::size_t b = 0; nBlock > 0 && b < nPoints; b += nBlock) {
        for (std::size_t hh = h; hh >= 1; hh /= 2) {
            std::size_t g = b / (2 * hh);
            for (std::size_t k = b; k < b + nBlock; k += 2 * hh, ++g)
                Group(pRe + k, pIm + k, hh, pW[g]);
        }
    }
}

// M[j] = trunc(2 * |X| * 100 / N) of the even points 2j, in order.
TREMVIK_VECTOR_CLONES
void EvenMagnitudes(const double* pRe, const double* pIm, std::size_t nHalf, double dN,
                    std::int32_t* pOut) {
    for (std::size_t j = 0; j < nHalf; ++j) {
        const double re = pRe[2 * j];
        const double im = pIm[2 * j];
        pOut[j] = SaturateToInt32(std::trunc(2 * std::sqrt(re * re + im * im) * 100 / dN));
    }
}

// pOut[i] = pIn[reverse of the nBits bits of i] for all 2^nBits entries, in tiles of 2^t by
// 2^t so that reads and writes both stay within a few kilobytes at a time.
void BitReversePermute(const std::int32_t* pIn, std::int32_t* pOut, int nBits) {
    constexpr int t = 5;
    if (nBits < 2 * t) {
        for (std::uint32_t i = 0; i < (std::uint32_t(1) << nBits); ++i)
            pOut[i] = pIn[ReverseBits(i, nBits)];
        return;
    }
    const int nMid = nBits - 2 * t;
    const int nShift = nBits - t;
    std::uint32_t aRev[1 << t];
    for (std::uint32_t a = 0; a < (1u << t); ++a) aRev[a] = ReverseBits(a, t);
    for (std::uint32_t b = 0; b < (std::uint32_t(1) << nMid); ++b) {
        const std::uint32_t rb = ReverseBits(b, nMid) << t;
        for (std::uint32_t a = 0; a < (1u << t); ++a) {
            std::int32_t* pDst = pOut + ((a << nShift) | (b << t));
            const std::int32_t* pSrc = pIn + (rb | aRev[a]);
            for (std::uint32_t c = 0; c < (1u << t); ++c) pDst[c] = pSrc[aRev[c] << nShift];
        }
    }
}

}  // namespace

std::int32_t FFT::BitReverse(std::int32_t a) const {
    std::int32_t r = 0;
    for (std::int32_t i = 0; i < m_nStages; ++i) {
        const std::int32_t q = a / 2;
        r = 2 * r + (a - 2 * q);
        a = q;
    }
    return r;
}

int FFT::Compute(std::int32_t p, std::int32_t* pValues) {
    if (p < 0 || p > kMaxExponent || pValues == nullptr)
        return 0;
    const auto nN = static_cast<std::int32_t>(std::pow(2.0, p));
    const int nM = p;  // trunc(ln N / ln 2), exact for a power of two
    const auto nPoints = static_cast<std::size_t>(nN);
    const std::size_t nHalf = nPoints / 2;

    std::unique_ptr<double[]> pRe;
    std::unique_ptr<double[]> pIm;
    std::unique_ptr<Twiddle[]> pW;
    try {
        pRe = std::make_unique_for_overwrite<double[]>(nPoints);
        pIm = std::make_unique<double[]>(nPoints);
        pW = std::make_unique_for_overwrite<Twiddle[]>(std::max<std::size_t>(nHalf, 1));
    } catch (const std::bad_alloc&) {
        return 0;
    }
    m_nPoints = nN;
    m_nStages = nM;
    for (std::size_t i = 0; i < nPoints; ++i) pRe[i] = pValues[i];

    // Within a stage of groups of 2h points (h = 2^s) every k of group g has k >> s = 2g, so
    // the twiddle factor of a butterfly depends on its group alone, and group g gets the same
    // factor in every stage: one table in group order serves the whole transform.
    for (std::size_t g = 0; g < nHalf; ++g) {
        const std::uint32_t r = ReverseBits(static_cast<std::uint32_t>(2 * g), nM);
        const double theta = 6.2831853 * r / nN;
        pW[g] = {std::cos(theta), std::sin(theta)};
    }
    RunStages(pRe.get(), pIm.get(), nPoints, pW.get());

    // The transform leaves X[i] at the bit-reversed position of i; read it from there instead
    // of reordering. For 0 < i < N/2 that position is even, and N/2 lies at position 1.
    pValues[0] =
        SaturateToInt32(std::trunc(std::sqrt(pRe[0] * pRe[0] + pIm[0] * pIm[0]) * 100 / nN));
    if (nHalf == 0)
        return 1;
    pW.reset();
    // The magnitudes of the even positions in position order, then a bit-reversed copy of
    // them (fewer cache misses than reading each bin from its scattered position).
    std::unique_ptr<std::int32_t[]> pEven;
    try {
        pEven = std::make_unique_for_overwrite<std::int32_t[]>(nHalf);
    } catch (const std::bad_alloc&) {
        pEven.reset();
    }
    const double dN = nN;
    if (pEven) {
        EvenMagnitudes(pRe.get(), pIm.get(), nHalf, dN, pEven.get());
        const std::int32_t nFirst = pValues[0];
        BitReversePermute(pEven.get(), pValues, nM - 1);  // [0] gets position 0 again
        pValues[0] = nFirst;
    } else {
        for (std::size_t i = 1; i < nHalf; ++i) {
            const std::size_t r = ReverseBits(static_cast<std::uint32_t>(i), nM);
            pValues[i] = SaturateToInt32(
                std::trunc(2 * std::sqrt(pRe[r] * pRe[r] + pIm[r] * pIm[r]) * 100 / dN));
        }
    }
    const std::size_t r = ReverseBits(static_cast<std::uint32_t>(nHalf), nM);
    pValues[nHalf] =
        SaturateToInt32(std::trunc(2 * std::sqrt(pRe[r] * pRe[r] + pIm[r] * pIm[r]) * 100 / dN));
    return 1;
}

}  // namespace tremvik
