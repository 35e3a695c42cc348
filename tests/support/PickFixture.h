#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/model/TremvikState.h"
#include "core/picking/Picks.h"
#include "support/FakeFrame.h"

namespace tremvik {

// A loaded recording of `nSamples` samples at `nRate` starting at hh:mm:ss, with cleared picks.
inline void LoadRecordingForPicks(TremvikState& state, int nRate, int nHour, int nMinute,
                                  int nSecond, std::uint32_t nSamples = 360000) {
    RecordingInfo& rec = state.Recording();
    rec.nSamplingRate = static_cast<std::uint32_t>(nRate);
    rec.nStartHour = static_cast<std::uint8_t>(nHour);
    rec.nStartMinute = static_cast<std::uint8_t>(nMinute);
    rec.nStartSecond = static_cast<std::uint8_t>(nSecond);
    rec.nStartDay = 17;
    rec.nStartMonth = 3;
    rec.nStartYear = 14;
    rec.nChannels = 3;
    rec.nSamples = nSamples;
    rec.szStation = "KRV";
    state.bRecordingLoaded = true;
    state.bFullInterface = true;
    ClearPicks(state);
}

// Arms the phase and places it as a click would, at the given cursor time.
inline void PlaceAt(TremvikState& state, MainFrame& frame, Phase phase, int nHour, int nMinute,
                    int nSecond, double dMillisecond) {
    ArmPick(state, frame, phase);
    state.view.cursorTime = {nHour, nMinute, nSecond, dMillisecond};
    PlacePick(state, frame, phase);
}

}  // namespace tremvik
