// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>

namespace tremvik {

// Windowed-sinc band-pass with unit gain at the centre of its pass band, applied forward and
// backward around the channel's mean, both passes centred on each sample (zero phase). Short-lived:
// designed and applied within one refresh.
class FirFilter {
public:
    static constexpr std::uint32_t kCapacity = 1000;

    // Stores N (at most kCapacity) and the coefficients. Returns 1, or 0 when the design cannot
    // be normalised (no taps, one tap, zero or non-finite pass-band gain); Apply then leaves
    // the samples unchanged.
    int Design(std::uint32_t nTaps, std::uint32_t nSamplingRate, double dLowerCutoff,
               double dUpperCutoff, std::uint8_t nWindow);

    // Filters the samples in place with the last design. Returns 1, or 0 when the work
    // buffers cannot be allocated (the samples are then unchanged). Safe to call from several
    // threads at once on different sample arrays.
    int Apply(std::int32_t* pSamples, std::uint32_t nCount) const;

    // As Apply, from pInput into pOutput (nCount samples each, not overlapping); the cores
    // share the work. pOutput is unchanged when 0 is returned. Reports to the running
    // progress step; throws StepCancelled, pOutput then partly written, when it is cancelled.
    int ApplyTo(const std::int32_t* pInput, std::int32_t* pOutput, std::uint32_t nCount) const;

    std::array<double, kCapacity> dCoef{};
    std::uint32_t nTaps = 0;
};

// Window weight of offset m for a filter of D + 1 taps; a window index outside 0..2 weighs 1.
double FilterWindowWeight(std::uint8_t nWindow, int m, double dD);

inline constexpr double kFilterPi = 3.1415926;

}  // namespace tremvik
