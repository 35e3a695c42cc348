// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/picking/TriggerParameters.h"

#include <cmath>

namespace tremvik {

namespace {

// Samples in dSeconds, or 0 when that is not a finite number of at least half a sample
// (so that a huge or NaN length can never reach an integer conversion).
double SamplesIn(double dSeconds, double dRate) {
    const double d = dSeconds * dRate;
    return std::isfinite(d) && d >= 0.5 ? std::round(d) : 0.0;
}

}  // namespace

StaLtaLengths LengthsInSamples(const TriggerParameters& params, double dRate) {
    const double dSta = SamplesIn(params.dStaSeconds, dRate);
    const double dLta = SamplesIn(params.dLtaSeconds, dRate);
    constexpr double kLargest = 9.0e15;  // below 2^53: every such length is a whole number
    return {dSta < kLargest ? static_cast<std::size_t>(dSta) : 0,
            dLta < kLargest ? static_cast<std::size_t>(dLta) : 0};
}

std::optional<std::string> ValidateTriggerParameters(const TriggerParameters& params, double dRate,
                                                     std::size_t nSamples, std::size_t nChannels) {
    const double dSta = SamplesIn(params.dStaSeconds, dRate);
    const double dLta = SamplesIn(params.dLtaSeconds, dRate);
    if (dSta < 1.0)
        return std::string(TriggerText::StaTooShort);
    if (!(dSta < dLta))
        return std::string(TriggerText::StaNotBelowLta);
    if (!(dLta < static_cast<double>(nSamples)))
        return std::string(TriggerText::LtaTooLong);
    if (!(std::isfinite(params.dOn) && std::isfinite(params.dOff) && params.dOff < params.dOn))
        return std::string(TriggerText::OffNotBelowOn);
    // On the vertical alone one channel decides, whatever the count says.
    if (params.nCoincidence < 1 ||
        (!params.bVerticalOnly && static_cast<std::size_t>(params.nCoincidence) > nChannels))
        return std::string(TriggerText::CoincidenceOutside) + std::to_string(nChannels) + ".";
    return std::nullopt;
}

std::size_t VerticalChannel(std::span<const std::string> codes) {
    for (std::size_t c = 0; c < codes.size(); ++c) {
        const std::string& code = codes[c];
        const std::size_t nDot = code.find_last_of('.');
        const std::string_view channel = nDot == std::string::npos
                                             ? std::string_view(code)
                                             : std::string_view(code).substr(nDot + 1);
        const std::size_t nEnd = channel.find_last_not_of(' ');
        if (nEnd != std::string_view::npos && (channel[nEnd] == 'Z' || channel[nEnd] == 'z'))
            return c;
    }
    return 0;
}

std::vector<std::size_t> TriggerChannels(const TriggerParameters& params,
                                         std::span<const std::string> codes) {
    if (params.bVerticalOnly)
        return {VerticalChannel(codes)};
    std::vector<std::size_t> channels(codes.size());
    for (std::size_t c = 0; c < channels.size(); ++c) channels[c] = c;
    return channels;
}

}  // namespace tremvik
