// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/base/LargePageAllocator.h"
#include "core/model/StationInventory.h"

namespace tremvik {

enum class CorrectedMotion { Displacement, Velocity, Acceleration, WoodAnderson };

// A cosine taper in frequency: 0 below f1 and above f4, 1 from f2 to f3.
struct PreFilter {
    double f1 = 0.0, f2 = 0.0, f3 = 0.0, f4 = 0.0;
};

struct CorrectionSettings {
    CorrectedMotion motion = CorrectedMotion::Velocity;
    std::optional<PreFilter> preFilter;  // DefaultPreFilter when unset
    std::optional<double> waterLevelDb = 60.0;
    double dTaperFraction = 0.05;  // of the trace, cosine-tapered at each end
    double dWoodAndersonMagnification = 1.0;
    bool bApplyDelayCorrection = true;  // see ResponseOptions
};

// samples in m, m/s, m/s² or, for Wood-Anderson, m of trace at the magnification; or
// error. warning when the trace's rate is not the response's final stage rate.
struct CorrectionResult {
    LargePageVector<double> samples;
    std::string error;
    std::string warning;
    PreFilter preFilter;  // the one used
    bool Ok() const { return error.empty(); }
};

// The flat band's lower corner (but at least 4 cycles of the trace's duration) and upper
// corner (at most the Nyquist frequency) as f2 and f4; f1 = f2 / 2, f3 = 0.8 f4.
PreFilter DefaultPreFilter(const ChannelResponse& response, double dSampleRate,
                           double dDurationSeconds);

// Removes the response in the frequency domain: de-meaned, end-tapered, zero-padded to at
// least twice its length, divided by the response (water-levelled) and pre-filtered.
CorrectionResult CorrectTrace(std::span<const double> counts, double dSampleRate,
                              const ChannelResponse& response,
                              const CorrectionSettings& settings = {});
CorrectionResult CorrectTrace(std::span<const std::int32_t> counts, double dSampleRate,
                              const ChannelResponse& response,
                              const CorrectionSettings& settings = {});

// Several traces at once (the strips of a recording): traces of the same response, rate and
// length share its evaluation, and each trace in turn is corrected on all the cores. Each
// result is what CorrectTrace gives for its trace.
struct TraceToCorrect {
    std::span<const double> counts;
    double dSampleRate = 0.0;
    const ChannelResponse* pResponse = nullptr;
};
std::vector<CorrectionResult> CorrectTraces(std::span<const TraceToCorrect> traces,
                                            const CorrectionSettings& settings = {});

}  // namespace tremvik
