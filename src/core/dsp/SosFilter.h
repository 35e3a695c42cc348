// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/dsp/Butterworth.h"

namespace tremvik {

// The two delays of each section of a direct form II transposed cascade.
using SosState = std::vector<std::array<double, 2>>;

// SciPy's sosfilt_zi: the state of the steady response to a unit step.
SosState SosFiltZi(const Sos& sos);

// SciPy's sosfilt on x[0 .. nCount) in place, from state (one entry per section, zero for
// sosfilt's default), which holds the final state afterwards.
void SosFiltInPlace(const Sos& sos, double* pX, std::size_t nCount, SosState& state);

// sosfilt from the zero state.
std::vector<double> SosFilt(const Sos& sos, std::span<const double> x);

// sosfiltfilt's default padlen: 3 * (2 * sections + 1 - the smaller of the counts of sections
// whose b2 and whose a2 is zero).
std::size_t SosFiltFiltPadLength(const Sos& sos);

// The shortest signal sosfiltfilt takes: one sample more than padlen.
inline std::size_t SosFiltFiltMinimumLength(const Sos& sos) {
    return SosFiltFiltPadLength(sos) + 1;
}
inline bool SosFiltFiltFits(const Sos& sos, std::size_t nCount) {
    return nCount >= SosFiltFiltMinimumLength(sos);
}

// SciPy's sosfiltfilt with its defaults (odd extension by padlen, each pass started from
// sosfilt_zi times the first sample of its input). Returns false, with y unchanged, when x is
// not longer than padlen.
bool SosFiltFilt(const Sos& sos, std::span<const double> x, std::vector<double>& y);

enum class FilterPasses : std::uint8_t { Causal = 1, ZeroPhase = 2 };

// One pass (sosfilt, zero state) or two (sosfiltfilt) over int32 samples, in doubles. Returns
// false, with y unchanged, when a zero-phase filter finds the signal too short.
bool FilterSamples(const Sos& sos, FilterPasses passes, const std::int32_t* pX, std::size_t nCount,
                   std::vector<double>& y);

// The nearest int32 (halves away from zero, saturated, NaN as 0). Inline and without a call
// to round(), which took a quarter of a zero-phase filter's time.
inline std::int32_t RoundToSample(double d) {
    if (d >= 2147483647.0)
        return 2147483647;
    if (d <= -2147483648.0)
        return -2147483647 - 1;
    if (d != d)
        return 0;
    // Just below one half, so that the largest double below 0.5 truncates to 0.
    return static_cast<std::int32_t>(d + std::copysign(0.49999999999999994, d));
}

struct SampleChannel {
    const std::int32_t* pIn = nullptr;
    std::int32_t* pOut = nullptr;  // may equal pIn
    std::size_t nCount = 0;
};

// FilterSamples on each channel, rounded into its pOut; the channels run in parallel, each on
// one thread, so the results do not depend on the number of threads. Returns false, leaving
// every output unchanged, when a zero-phase filter finds a channel too short.
// Tells the progress of the running step; throws StepCancelled, with the outputs partly
// written, when the step is asked to stop, and bad_alloc when its work arrays cannot be made.
bool FilterChannels(const Sos& sos, FilterPasses passes, std::span<const SampleChannel> channels);

}  // namespace tremvik
