// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/picking/TriggerParameters.h"

namespace tremvik {

// A stretch of samples that triggered, as indices into the channel.
struct Trigger {
    std::size_t nOn = 0;   // first sample whose ratio is above the on threshold
    std::size_t nOff = 0;  // last sample whose ratio is still above the off threshold
    double dPeak = 0.0;    // largest ratio in [nOn, nOff]
    int nChannels = 1;     // most channels on at once (a coincidence trigger's)
};

// The classic recursive STA/LTA of x, in double: csta = 1/nSta, clta = 1/nLta,
// sta = csta*x^2 + (1-csta)*sta, lta likewise, ratio sta/lta. As the common reference
// implementation does, the recursion starts at sample 1 from sta = lta = 0 and the ratio of
// the first nLta samples is 0 (so is a ratio whose lta is 0). Needs 1 <= nSta, 1 <= nLta.
std::vector<double> RecursiveStaLta(std::span<const double> x, std::size_t nSta, std::size_t nLta);

// On when the ratio is above dOn, off again at the first sample whose ratio is not above dOff;
// a trigger still on at the end closes at the last sample. Needs dOff < dOn.
std::vector<Trigger> TriggerOnset(std::span<const double> ratio, double dOn, double dOff);

// TriggerOnset(RecursiveStaLta(x - mean of x)) without holding the ratio: the same triggers,
// bit for bit. Removing the mean keeps a recording's offset out of the squares.
std::vector<Trigger> ChannelTriggers(std::span<const std::int32_t> x, std::size_t nSta,
                                     std::size_t nLta, double dOn, double dOff);
std::vector<Trigger> ChannelTriggers(std::span<const double> x, std::size_t nSta, std::size_t nLta,
                                     double dOn, double dOff);

// Events from the channels' triggers: each stretch where overlapping channel triggers follow
// each other without a gap becomes one event when at least nRequired channels are on at once
// somewhere in it. The event spans that whole stretch (the union of its triggers, earliest
// ON to latest OFF) and its peak is the largest of their peaks. In time order.
std::vector<Trigger> CoincidenceTriggers(std::span<const std::vector<Trigger>> channels,
                                         std::size_t nRequired);

// Detect Events on the given channels (all of the same length), which the cores share:
// each channel's triggers, then their coincidence with nCoincidence limited to the number of
// channels given. Nothing when the parameters do not pass ValidateTriggerParameters.
std::vector<Trigger> DetectTriggers(std::span<const std::span<const std::int32_t>> channels,
                                    double dRate, const TriggerParameters& params);
std::vector<Trigger> DetectTriggers(std::span<const std::span<const double>> channels, double dRate,
                                    const TriggerParameters& params);

}  // namespace tremvik
