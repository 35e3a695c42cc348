// SPDX-License-Identifier: GPL-3.0-or-later
#ifdef __AVX2__
#include <immintrin.h>  // a build for AVX2 throughout takes those kernels here too
#endif

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/dsp/FFTStages.h"
#include "core/dsp/VectorClones.h"

namespace tremvik {

namespace {
// Compiles the kernels of FFTStages.inc for the build's own instruction set and chooses, once per
// process, between them and the AVX2 set.
constexpr std::size_t kTileWidth = kFFTTileWidth;
#include "core/dsp/FFTStages.inc"
}  // namespace

FFTStageKernels GenericFFTStageKernels() {
    return {BlockSpan, ColumnTiles, EvenMagnitudes};
}

#ifndef TREMVIK_FFT_AVX2
// Lets FFTStages link when the AVX2 unit is left out; the null kernels send it to the generic set.
FFTStageKernels Avx2FFTStageKernels() {
    return {nullptr, nullptr, nullptr};
}
#endif

const FFTStageKernels& FFTStages() {
    static const FFTStageKernels kernels = [] {
        const FFTStageKernels avx2 = Avx2FFTStageKernels();
        return avx2.pBlockSpan ? avx2 : GenericFFTStageKernels();
    }();
    return kernels;
}

}  // namespace tremvik
