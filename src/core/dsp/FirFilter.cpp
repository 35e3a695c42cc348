// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/dsp/FirFilter.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <vector>

#include "core/base/ParallelWork.h"
#include "core/base/Progress.h"
#include "core/dsp/SampleSum.h"
#include "core/dsp/SosFilter.h"
#include "core/dsp/VectorClones.h"
#include "core/model/IntegerRange.h"

namespace tremvik {

namespace {

constexpr std::uint32_t kBlock = 32;    // outputs per vectorised block
constexpr std::uint32_t kChunk = 4096;  // outputs per pass over the buffer

// Four doubles: one register with AVX, two with SSE2. Wider generic vectors are lowered
// through the stack by g++ on AVX2, which costs several times the arithmetic.
typedef double Double4 __attribute__((vector_size(32)));

[[gnu::always_inline]] inline Double4 Load4(const double* p) {
    Double4 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// Sums for kBlock outputs from a padded stretch p of d: forward out[j] = sum c[k]*p[j+k],
// backward out[j] = sum c[k]*p[j+N-1-k]; each in ascending k from 0.0, exactly as the plain
// loop; the block only keeps kBlock such sums side by side in vector registers.
template <bool bForward>
[[gnu::always_inline]] inline void SumBlock(const double* pCoef, std::uint32_t nTaps,
                                            const double* p, double* pOut) {
    static_assert(kBlock == 32);
    Double4 a0 = {}, a1 = {}, a2 = {}, a3 = {}, a4 = {}, a5 = {}, a6 = {}, a7 = {};
    for (std::uint32_t k = 0; k < nTaps; ++k) {
        const double ck = pCoef[k];
        const Double4 c4 = {ck, ck, ck, ck};
        const double* q = bForward ? p + k : p + (nTaps - 1 - k);
        a0 += c4 * Load4(q);
        a1 += c4 * Load4(q + 4);
        a2 += c4 * Load4(q + 8);
        a3 += c4 * Load4(q + 12);
        a4 += c4 * Load4(q + 16);
        a5 += c4 * Load4(q + 20);
        a6 += c4 * Load4(q + 24);
        a7 += c4 * Load4(q + 28);
    }
    const Double4 acc[8] = {a0, a1, a2, a3, a4, a5, a6, a7};
    std::memcpy(pOut, acc, sizeof acc);
}

// Forward and backward sums for nCount outputs (a multiple of kBlock) of one chunk.
TREMVIK_VECTOR_CLONES
void SumChunk(const double* pCoef, std::uint32_t nTaps, const double* pD, std::int64_t nBackOffset,
              std::uint32_t nCount, double* pForward, double* pBackward) {
    for (std::uint32_t j = 0; j < nCount; j += kBlock) {
        SumBlock<true>(pCoef, nTaps, pD + j, pForward + j);
        SumBlock<false>(pCoef, nTaps, pD + j + nBackOffset, pBackward + j);
    }
}

}  // namespace

double FilterWindowWeight(std::uint8_t nWindow, int m, double dD) {
    const double dM = m;
    switch (nWindow) {
        case 0:
            return 0.5 + 0.5 * std::cos(2 * kFilterPi * dM / dD);
        case 1:
            return 0.54 + 0.46 * std::cos(2 * kFilterPi * dM / dD);
        case 2:
            return 0.42 + 0.5 * std::cos(2 * kFilterPi * dM / dD) +
                   0.08 * std::cos(4 * kFilterPi * dM / dD);
        default:
            return 1.0;
    }
}

int FirFilter::Design(std::uint32_t nTaps, std::uint32_t nSamplingRate, double dLowerCutoff,
                      double dUpperCutoff, std::uint8_t nWindow) {
    const std::uint32_t nN = std::min(nTaps, kCapacity);
    this->nTaps = nN;
    const double dFs = static_cast<double>(nSamplingRate);
    const double dW1 = 2 * kFilterPi * dLowerCutoff / dFs;
    const double dW2 = 2 * kFilterPi * dUpperCutoff / dFs;
    const int nHalf = static_cast<int>(nN >> 1);
    for (std::uint32_t i = 0; i < nN; ++i) {
        const int m = static_cast<int>(i) - nHalf;
        if (m == 0)
            dCoef[i] = (dW2 - dW1) / kFilterPi;
        else
            dCoef[i] = (std::sin(m * dW2) - std::sin(m * dW1)) / (kFilterPi * m);
    }
    const double dD = static_cast<double>(nN) - 1.0;
    for (std::uint32_t i = 0; i < nN; ++i)
        dCoef[i] *= FilterWindowWeight(nWindow, static_cast<int>(i) - nHalf, dD);

    // The forward and the backward pass are added, so each gets half of the unit gain at the
    // centre of the pass band: the output keeps the amplitude and the polarity of the input.
    const double dCentre = (dW1 + dW2) / 2;
    double dGain = 0.0;
    for (std::uint32_t i = 0; i < nN; ++i)
        dGain += dCoef[i] * std::cos(dCentre * (static_cast<int>(i) - nHalf));
    const double dDivisor = 2 * dGain;
    bool bUsable = nN >= 2 && std::isfinite(dDivisor) && dDivisor != 0.0;
    for (std::uint32_t i = 0; bUsable && i < nN; ++i) {
        dCoef[i] /= dDivisor;
        bUsable = std::isfinite(dCoef[i]);
    }
    if (!bUsable) {
        this->nTaps = 0;
        return 0;
    }
    return 1;
}

int FirFilter::Apply(std::int32_t* pSamples, std::uint32_t nCount) const {
    if (nTaps == 0 || nCount == 0 || pSamples == nullptr)
        return 1;
    std::unique_ptr<std::int32_t[]> pInput;
    try {
        pInput = std::make_unique_for_overwrite<std::int32_t[]>(nCount);
    } catch (const std::bad_alloc&) {
        return 0;
    }
    std::copy_n(pSamples, nCount, pInput.get());
    return ApplyTo(pInput.get(), pSamples, nCount);
}

int FirFilter::ApplyTo(const std::int32_t* pInput, std::int32_t* pOutput,
                       std::uint32_t nCount) const {
    const std::uint32_t nN = nTaps;
    if (nN == 0 || nCount == 0 || pInput == nullptr || pOutput == nullptr)
        return 1;

    // Output i is y[i] = F[i - h] + G[i + h] with F[j] = sum c[k]*d[j+k] and
    // G[j] = sum c[k]*d[j-k]: both passes centred on sample i, for odd and even N. It needs
    // d[i - h .. i - h + N - 1] and d[i + h - N + 1 .. i + h] only, so stretches of the output
    // are independent: the cores share them, each reading the unchanged input.
    const std::int64_t nL = nCount;
    const std::int64_t nH = nN >> 1;
    const std::int64_t nBackOffset = 2 * nH + 1 - std::int64_t(nN);  // 1 for even N, 0 for odd
    const std::size_t nBufLen = kChunk + nN + kBlock;
    const std::size_t nChunks = (nCount + kChunk - 1) / kChunk;
    // A few parts for each core, so that a core another program holds keeps no one waiting.
    const std::size_t nParts = std::min<std::size_t>(4 * WorkerCount(), nChunks);
    std::vector<std::unique_ptr<double[]>> aBuf(nParts);
    std::vector<std::unique_ptr<double[]>> aForward(nParts), aBackward(nParts);
    try {
        for (std::size_t k = 0; k < nParts; ++k) {
            aBuf[k] = std::make_unique<double[]>(nBufLen);
            aForward[k] = std::make_unique_for_overwrite<double[]>(kChunk);
            aBackward[k] = std::make_unique_for_overwrite<double[]>(kChunk);
        }
    } catch (const std::bad_alloc&) {
        return 0;
    }

    const auto nMean =
        static_cast<std::int64_t>(std::trunc(SumInIndexOrder(pInput, nCount) / nCount));

    // Chunks done by all threads; the step's own thread reports them, every thread stops
    // at the next chunk once the step is cancelled.
    std::atomic<std::size_t> nChunksDone{0};
    // Chunks [c0, c1) with the work buffers of part k.
    auto run = [&](std::size_t k, std::size_t c0, std::size_t c1) {
        double* pBuf = aBuf[k].get();
        double* pForward = aForward[k].get();
        double* pBackward = aBackward[k].get();
        // pBuf[t] = d[t + nFirst]; d is 0 outside 0 .. L-1.
        auto Fill = [&](std::size_t nFrom, std::int64_t nFirst) {
            for (std::size_t t = nFrom; t < nBufLen; ++t) {
                const std::int64_t n = nFirst + static_cast<std::int64_t>(t);
                pBuf[t] = n >= 0 && n < nL ? static_cast<double>(pInput[n] - nMean) : 0.0;
            }
        };
        Fill(0, std::int64_t(c0 * kChunk) - nH);
        for (std::size_t c = c0; c < c1; ++c) {
            const std::int64_t i0 = std::int64_t(c * kChunk);
            const std::int64_t nFirst = i0 - nH;
            const auto nOutputs =
                static_cast<std::uint32_t>(std::min<std::int64_t>(kChunk, nL - i0));
            const std::uint32_t nBlocks = (nOutputs + kBlock - 1) / kBlock * kBlock;
            // F[i - h] reads pBuf[i - i0 ..]; G[i + h] reads pBuf[.. i - i0 + N - 1 + offset].
            SumChunk(dCoef.data(), nN, pBuf, nBackOffset, nBlocks, pForward, pBackward);
            for (std::uint32_t j = 0; j < nOutputs; ++j) {
                const std::int64_t i = i0 + j;
                // Both passes in double and one rounding to nearest at the end: a rounding
                // of each pass toward zero would leave a dead zone that swallows small signals.
                double y = 0.0;
                if (i - nH >= 0)
                    y = pForward[j];
                if (i + nH < nL)
                    y += pBackward[j];
                // One of the two terms is missing within h samples of either end.
                if (i < nH)
                    y += y;
                if (i >= nL - nH)
                    y += y;
                pOutput[i] = RoundToSample(static_cast<double>(nMean) + y);
            }
            // The next chunk starts kChunk later; its first N + kBlock entries are here.
            const std::size_t nKeep = nBufLen - kChunk;
            std::memmove(pBuf, pBuf + kChunk, nKeep * sizeof(double));
            Fill(nKeep, nFirst + kChunk);
            const std::size_t nDone = nChunksDone.fetch_add(1, std::memory_order_relaxed) + 1;
            if (!NoteProgress(nDone, nChunks) || CancelRequested())
                return;
        }
    };
    const std::size_t nPer = (nChunks + nParts - 1) / nParts;
    RunChunks(nParts, [&](std::size_t k) {
        const std::size_t c0 = std::min(nChunks, k * nPer);
        run(k, c0, std::min(nChunks, c0 + nPer));
    });
    ThrowIfCancelled();
    return 1;
}

}  // namespace tremvik
