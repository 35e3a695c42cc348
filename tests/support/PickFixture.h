// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/model/TremvikState.h"
#include "core/picking/PickingFrame.h"
#include "core/picking/Picks.h"
#include "support/FakeFrame.h"

namespace tremvik {

// A loaded recording of `nSamples` samples at `nRate` starting at hh:mm:ss, with cleared picks.
inline void LoadRecordingForPicks(TremvikState& state, int nRate, int nHour, int nMinute,
                                  int nSecond, std::uint32_t nSamples = 360000) {
    RecordingInfo& rec = state.Recording();
    rec.nSamplingRate = static_cast<std::uint32_t>(nRate);
    rec.nStartDay = 17;
    rec.nStartMonth = 3;
    rec.nStartYear = 14;
    rec.start = InstantOf({2014, 3, 17, nHour, nMinute, nSecond, 0});
    rec.nChannels = 3;
    rec.nSamples = nSamples;
    rec.station = "KRV";
    state.bRecordingLoaded = true;
    state.bFullInterface = true;
    ClearPicks(state);
}

// Arms the phase and places it as a click would on the given loaded sample.
inline void PlaceAtSample(TremvikState& state, PickingFrame& frame, Phase phase, int nSample) {
    ArmPick(state, frame, phase);
    state.view.cursorTime = {nSample, InstantOfIndex(state.Recording(), nSample)};
    PlacePick(state, frame, phase);
}

// The same at the first sample whose shown time (to the millisecond) is the given time of day
// or later, on the start's day or, for a time before the start, on the next.
inline void PlaceAt(TremvikState& state, PickingFrame& frame, Phase phase, int nHour, int nMinute,
                    int nSecond, double dMillisecond) {
    const RecordingInfo& rec = state.Recording();
    CalendarTime t = CalendarOf(rec.start);
    t.nHour = nHour;
    t.nMinute = nMinute;
    t.nSecond = nSecond;
    t.nMicrosecond = static_cast<int>(dMillisecond) * 1000;
    Instant at = InstantOf(t);
    if (at < rec.start)
        at.nMicroseconds += kMicrosecondsPerDay;
    // The smallest n with start + n / rate at or after the time.
    const std::int64_t nDelta = at.nMicroseconds - rec.start.nMicroseconds;
    const std::int64_t nSample =
        (nDelta * static_cast<std::int64_t>(rec.nSamplingRate) + kMicrosecondsPerSecond - 1) /
        kMicrosecondsPerSecond;
    PlaceAtSample(state, frame, phase, static_cast<int>(nSample));
}

}  // namespace tremvik
