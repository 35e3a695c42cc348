// SPDX-License-Identifier: GPL-3.0-or-later
// Built with -mavx2 (and no FMA), chosen at run time only where the processor has AVX2: the
// exact truncation then takes one instruction instead of eleven.
#include <immintrin.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/dsp/FFTStages.h"
#include "core/dsp/VectorClones.h"

namespace tremvik {

namespace {
constexpr std::size_t kTileWidth = kFFTTileWidth;
#include "core/dsp/FFTStages.inc"
}  // namespace

FFTStageKernels Avx2FFTStageKernels() {
    if (!__builtin_cpu_supports("avx2"))
        return {nullptr, nullptr, nullptr};
    return {BlockSpan, ColumnTiles, EvenMagnitudes};
}

}  // namespace tremvik
