// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tremvik {

namespace TriggerText {
inline constexpr std::string_view StaTooShort = "The STA must be at least one sample long.";
inline constexpr std::string_view StaNotBelowLta = "The STA must be shorter than the LTA.";
inline constexpr std::string_view LtaTooLong = "The LTA must be shorter than the recording.";
inline constexpr std::string_view OffNotBelowOn =
    "The off threshold must be lower than the on threshold.";
// Followed by the number of channels and a full stop.
inline constexpr std::string_view CoincidenceOutside =
    "The number of channels that must trigger together must be between 1 and ";
}  // namespace TriggerText

// What Detect Events asks for: window lengths in seconds, thresholds on the STA/LTA ratio.
struct TriggerParameters {
    double dStaSeconds = 1.0;
    double dLtaSeconds = 30.0;
    double dOn = 3.5;
    double dOff = 1.5;
    int nCoincidence = 2;        // channels that must be on together
    bool bVerticalOnly = false;  // run on the channel coded Z alone
};

// The window lengths in samples at dRate samples per second (rounded to the nearest).
struct StaLtaLengths {
    std::size_t nSta = 0;
    std::size_t nLta = 0;
};
StaLtaLengths LengthsInSamples(const TriggerParameters& params, double dRate);

// The message the analyst reads when the parameters do not fit a recording of nSamples
// samples on nChannels channels at dRate, else nothing. Non-finite values are refused too.
// The coincidence is checked against nChannels unless the vertical alone is run.
std::optional<std::string> ValidateTriggerParameters(const TriggerParameters& params, double dRate,
                                                     std::size_t nSamples, std::size_t nChannels);

// The first channel whose code (the part after the last '.', as in NET.STA.LOC.HHZ, or the
// whole code) ends in Z or z; channel 0 when none does or there are no codes.
std::size_t VerticalChannel(std::span<const std::string> codes);

// The channels to run on: all of them, or the vertical alone.
std::vector<std::size_t> TriggerChannels(const TriggerParameters& params,
                                         std::span<const std::string> codes);

}  // namespace tremvik
