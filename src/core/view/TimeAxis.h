// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/base/Instant.h"

namespace tremvik {

struct TremvikState;

// The width in pixels of a text in the font the axis is drawn with.
using TextWidth = std::function<int(std::string_view)>;

// Neighbouring labels keep at least this many pixels between them.
inline constexpr int kMinLabelGap = 12;

// The axis steps in microseconds, smallest first: 1, 2, 5 ms ... 30 s; 1 ... 30 min;
// 1 ... 12 h; 1, 2 and 7 days.
std::span<const std::int64_t> TimeAxisSteps();

// Decimals of the seconds a step needs: 0 from a second up, 1 for 0.1 to 0.5 s, 2 for 0.01 to
// 0.05 s, 3 below.
int TimeLabelDecimals(std::int64_t nStepUs);

// "hh:mm:ss" of the instant's UTC time of day, with the decimals the step needs ("10:15:30.25").
std::string TimeTickLabel(Instant t, std::int64_t nStepUs);
// "yyyy-mm-dd" of the instant's UTC date.
std::string DateLabel(Instant t);

// Where the trace's samples lie on the window's columns: column x shows sample
// dFirstSample + x * dSamplesPerColumn.
struct TimeAxisMapping {
    Instant start;
    std::uint32_t nRate = 0;
    std::int64_t nSamples = 0;
    double dFirstSample = 0;
    double dSamplesPerColumn = 1;
    int nWidth = 0;
};

// One tick: its column, its instant, its label (hh:mm:ss...) and the date shown under the label
// (the first label shown, and the first of each new day). bLabel is false where the label would
// cover a blocked column range; the tick itself is still drawn.
struct TimeTick {
    int nX = 0;
    Instant at;
    std::string label;
    std::string date;
    bool bLabel = true;
    int nLeft = 0, nRight = 0;  // the label's columns [nLeft, nRight), date included
};

struct TimeAxisLayout {
    std::int64_t nStepUs = 0;
    std::vector<TimeTick> ticks;
};

// The ticks of one step (every label shown, nLeft and nRight measured with `width`, dates at the
// first tick and the first of each new day).
std::vector<TimeTick> TimeAxisTicksOfStep(const TimeAxisMapping& mapping, std::int64_t nStepUs,
                                          const TextWidth& width);

// The ticks at the first step of the series whose labels, measured with `width`, keep
// kMinLabelGap pixels apart, at the whole multiples of the step (UTC) that fall within the
// recording and columns 0 .. nWidth - 1. Labels that would overlap a `blocked` range [from, to)
// of columns (the texts already in the label row) are left out.
TimeAxisLayout LayOutTimeAxis(const TimeAxisMapping& mapping, const TextWidth& width,
                              const std::vector<std::pair<int, int>>& blocked = {});

// The mapping of the current view over nWidth columns, as SampleAtX has it (a tick lies within
// one plotted block of its instant).
TimeAxisMapping TimeAxisMappingOfView(const TremvikState& state, int nWidth);

}  // namespace tremvik
