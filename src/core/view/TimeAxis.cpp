// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/view/TimeAxis.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdio>

#include "core/model/TremvikState.h"
#include "core/view/ViewOperations.h"

namespace tremvik {

namespace {

// Lays out the time axis: which instants get a tick, at which column, and with what text.
// TimeAxisMappingOfView describes the view as a linear map from columns to samples; LayOutTimeAxis
// tries the steps from the smallest up, has TimeAxisTicksOfStep build each candidate's ticks and
// keeps the first whose labels stand apart. Only then are labels hidden and dates assigned again.
// Times are whole microseconds, while sample positions are doubles.
constexpr std::int64_t kMs = 1000;
constexpr std::int64_t kSecond = 1000 * kMs;
constexpr std::int64_t kMinute = 60 * kSecond;
constexpr std::int64_t kHour = 60 * kMinute;
constexpr std::int64_t kDay = 24 * kHour;

// The order must stay ascending, since LayOutTimeAxis takes the first step that fits; kLongSteps
// is appended after these.
constexpr std::array<std::int64_t, 27> kSteps = {
    1 * kMs,      2 * kMs,     5 * kMs,     10 * kMs,    20 * kMs,     50 * kMs,     100 * kMs,
    200 * kMs,    500 * kMs,   1 * kSecond, 2 * kSecond, 5 * kSecond,  10 * kSecond, 15 * kSecond,
    30 * kSecond, 1 * kMinute, 2 * kMinute, 5 * kMinute, 10 * kMinute, 15 * kMinute, 30 * kMinute,
    1 * kHour,    2 * kHour,   3 * kHour,   6 * kHour,   12 * kHour,   1 * kDay};
constexpr std::array<std::int64_t, 2> kLongSteps = {2 * kDay, 7 * kDay};

// Built once and kept for the life of the program, so the span TimeAxisSteps returns stays valid.
const std::vector<std::int64_t>& AllSteps() {
    static const std::vector<std::int64_t> steps = [] {
        std::vector<std::int64_t> v(kSteps.begin(), kSteps.end());
        v.insert(v.end(), kLongSteps.begin(), kLongSteps.end());
        return v;
    }();
    return steps;
}

std::int64_t DayOf(Instant t) {
    return FloorDiv(t.nMicroseconds, kDay);
}

}  // namespace

std::vector<TimeTick> TimeAxisTicksOfStep(const TimeAxisMapping& m, std::int64_t nStep,
                                          const TextWidth& width) {
    std::vector<TimeTick> ticks;
    if (m.nRate == 0 || m.nSamples <= 0 || m.nWidth <= 0 || !(m.dSamplesPerColumn > 0) ||
        nStep <= 0)
        return ticks;
    const double dRate = m.nRate;
    // The axis ends at the last sample or at the last column, whichever comes first.
    const double dLast = std::min<double>(static_cast<double>(m.nSamples - 1),
                                          m.dFirstSample + (m.nWidth - 1) * m.dSamplesPerColumn);
    // Rounded outwards so that no tick at an edge is lost; the test against dFirstSample and dLast
    // drops the surplus.
    const std::int64_t nFrom =
        m.start.nMicroseconds + static_cast<std::int64_t>(std::floor(m.dFirstSample / dRate * 1e6));
    const std::int64_t nTo =
        m.start.nMicroseconds + static_cast<std::int64_t>(std::ceil(dLast / dRate * 1e6));
    std::int64_t nPrevDay = INT64_MIN;
    // Starts at the multiple at or before nFrom: for 10:15:32 and a 5 s step that is 10:15:30,
    // which is skipped, and 10:15:35 becomes the first tick.
    for (std::int64_t t = FloorDiv(nFrom, nStep) * nStep; t <= nTo; t += nStep) {
        const double dSample = static_cast<double>(t - m.start.nMicroseconds) * dRate / 1e6;
        // The small tolerance keeps a tick that lies exactly on an edge sample despite rounding.
        if (dSample < m.dFirstSample - 1e-9 || dSample > dLast + 1e-9)
            continue;
        const long x = std::lround((dSample - m.dFirstSample) / m.dSamplesPerColumn);
        if (x < 0 || x >= m.nWidth)
            continue;
        TimeTick tick;
        tick.nX = static_cast<int>(x);
        tick.at = Instant{t};
        tick.label = TimeTickLabel(tick.at, nStep);
        const std::int64_t nDay = DayOf(tick.at);
        if (nDay != nPrevDay)
            tick.date = DateLabel(tick.at);
        nPrevDay = nDay;
        // The date sits under the label, so the wider of the two counts. A width of 51 at column
        // 100 covers columns 75 up to, not including, 126.
        const int w = std::max(width(tick.label), tick.date.empty() ? 0 : width(tick.date));
        tick.nLeft = tick.nX - w / 2;
        tick.nRight = tick.nLeft + w;
        ticks.push_back(std::move(tick));
    }
    return ticks;
}

namespace {

// Ticks come in time order, so comparing neighbours is enough. One tick or none passes.
bool KeepsApart(const std::vector<TimeTick>& ticks) {
    for (std::size_t i = 1; i < ticks.size(); ++i)
        if (ticks[i].nLeft - ticks[i - 1].nRight < kMinLabelGap)
            return false;
    return true;
}

}  // namespace

std::span<const std::int64_t> TimeAxisSteps() {
    return AllSteps();
}

// Tests the coarsest unit first: 200 ms gives 1 decimal, 20 ms gives 2 and 5 ms gives 3.
int TimeLabelDecimals(std::int64_t nStepUs) {
    if (nStepUs % kSecond == 0)
        return 0;
    if (nStepUs % (100 * kMs) == 0)
        return 1;
    if (nStepUs % (10 * kMs) == 0)
        return 2;
    return 3;
}

std::string TimeTickLabel(Instant t, std::int64_t nStepUs) {
    const CalendarTime c = CalendarOf(t);
    char sz[40];
    std::snprintf(sz, sizeof sz, "%02d:%02d:%02d", c.nHour, c.nMinute, c.nSecond);
    std::string s = sz;
    const int nDecimals = TimeLabelDecimals(nStepUs);
    if (nDecimals > 0) {
        std::snprintf(sz, sizeof sz, ".%03d", c.Millisecond());
        // Cuts the text after the point and nDecimals digits, without rounding: ".250" becomes
        // ".25" for a 50 ms step.
        s += std::string(sz, static_cast<std::size_t>(1 + nDecimals));
    }
    return s;
}

std::string DateLabel(Instant t) {
    const CalendarTime c = CalendarOf(t);
    char sz[40];
    std::snprintf(sz, sizeof sz, "%04d-%02d-%02d", c.nYear, c.nMonth, c.nDay);
    return sz;
}

TimeAxisLayout LayOutTimeAxis(const TimeAxisMapping& m, const TextWidth& width,
                              const std::vector<std::pair<int, int>>& blocked) {
    TimeAxisLayout layout;
    if (m.nRate == 0 || m.nSamples <= 0 || m.nWidth <= 0 || !(m.dSamplesPerColumn > 0))
        return layout;
    // At 100 samples a second and 4 samples per column this is 40000, so ticks 1 s apart are 25
    // columns apart.
    const double dUsPerColumn = m.dSamplesPerColumn * 1e6 / m.nRate;
    const std::span<const std::int64_t> steps = TimeAxisSteps();
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const std::int64_t nStep = steps[i];
        const bool bLast = i + 1 == steps.size();
        // Too close even for the label of a tick at midnight: no need to lay the step out.
        const double dSpacing = static_cast<double>(nStep) / dUsPerColumn;
        // Besides saving work, this avoids building a huge list of ticks when a millisecond step
        // meets a long recording.
        if (!bLast && dSpacing < kMinLabelGap + width(TimeTickLabel(Instant{0}, nStep)))
            continue;
        std::vector<TimeTick> ticks = TimeAxisTicksOfStep(m, nStep, width);
        // The last step is taken even when its labels crowd, so a usable mapping gets a step.
        if (!bLast && !KeepsApart(ticks))
            continue;
        layout.nStepUs = nStep;
        layout.ticks = std::move(ticks);
        break;
    }
    // Labels left out where they would cover another text; the date moves to the next label shown.
    std::int64_t nShownDay = INT64_MIN;
    for (TimeTick& tick : layout.ticks) {
        // A label that would be cut off at either edge is hidden as well. Both ranges are
        // half-open, so merely touching a blocked range is allowed.
        tick.bLabel = tick.nLeft >= 0 && tick.nRight <= m.nWidth &&
                      std::none_of(blocked.begin(), blocked.end(), [&](const auto& r) {
                          return r.first < tick.nRight && tick.nLeft < r.second;
                      });
        // The dates set so far may belong to labels now hidden. nShownDay advances only at labels
        // that are shown, which hands the date to the next visible one.
        tick.date.clear();
        if (!tick.bLabel)
            continue;
        const std::int64_t nDay = DayOf(tick.at);
        if (nDay != nShownDay)
            tick.date = DateLabel(tick.at);
        nShownDay = nDay;
    }
    return layout;
}

TimeAxisMapping TimeAxisMappingOfView(const TremvikState& state, int nWidth) {
    const ViewState& view = state.view;
    const RecordingInfo& rec = state.Recording();
    TimeAxisMapping m;
    m.start = rec.start;
    m.nRate = rec.nSamplingRate;
    // Zero samples make LayOutTimeAxis return an empty layout when nothing is loaded.
    m.nSamples = state.bRecordingLoaded ? rec.nSamples : 0;
    const double dDecimation = std::max(view.nDecimation, 1);
    // The sample at column 0, as SampleAtX has it.
    m.dFirstSample = static_cast<double>(view.nScrollPos / PointsPerBlock(view)) * dDecimation;
    // Blocks of 10 samples at magnification 2 give 5 samples per column; the lower limit of 1
    // prevents a division by zero.
    m.dSamplesPerColumn = dDecimation / std::max(view.nMagnification, 1);
    m.nWidth = nWidth;
    return m;
}

}  // namespace tremvik
