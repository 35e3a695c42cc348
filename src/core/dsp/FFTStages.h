// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

#include "core/dsp/FFT.h"

namespace tremvik {

// Points per block that the later stages finish in cache before moving on.
inline constexpr std::size_t kFFTCachePoints = std::size_t(1) << 13;
// Columns per tile of the earlier stages: one cache line of each array per row.
inline constexpr std::size_t kFFTTileWidth = 8;

// The two passes of the butterfly stages, built once per instruction set.
struct FFTStageKernels {
    // Blocks [b0, b1) of nBlock points, each through all stages from half-group h down.
    void (*pBlockSpan)(double* pRe, double* pIm, std::size_t nBlock, std::size_t h,
                       const FFTTwiddle* pW, std::size_t b0, std::size_t b1);
    // The stages whose half-groups are at least nStride, for the column tiles [t0, t1).
    void (*pColumnTiles)(double* pRe, double* pIm, std::size_t nPoints, std::size_t nStride,
                         const FFTTwiddle* pW, std::size_t t0, std::size_t t1, double* pTile);
    // The even positions [k0, k1) of pRe become trunc(2 * |X| * 100 / dDivisor).
    void (*pEvenMagnitudes)(double* pRe, const double* pIm, double dDivisor, std::size_t k0,
                            std::size_t k1);
};

FFTStageKernels GenericFFTStageKernels();
// Null kernels where the build or the processor has no AVX2.
FFTStageKernels Avx2FFTStageKernels();

// The fastest kernels this processor runs.
const FFTStageKernels& FFTStages();

}  // namespace tremvik
