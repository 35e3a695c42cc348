// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/picking/SnapPick.h"

#include <algorithm>
#include <cstdio>

#include "core/model/TremvikState.h"
#include "core/picking/OnsetSnap.h"
#include "core/shell/CommandIds.h"
#include "core/shell/SettingsPaths.h"
#include "core/shell/ShellFrame.h"

namespace tremvik {

namespace {

// Keeps the switch for snapping picks to the onset and applies the snap to a pick. The switch
// lives in the state, with the menu check and the settings store following it. The snap itself
// doesn't look at the switch, so the caller has to.
constexpr const char* kSnapToOnset = "SnapToOnset";

}  // namespace

void ReadSnapSetting(TremvikState& state) {
    std::uint32_t n = 0;
    // Without a stored value the state keeps what it had.
    if (SettingsPaths().ReadNumber(RegKey::Picks, kSnapToOnset, n))
        state.bSnapToOnset = n != 0;
}

void ShowSnapCheck(const TremvikState& state, ShellFrame& frame) {
    frame.CheckCommand(Cmd::SnapToOnset, state.bSnapToOnset);
}

void ToggleSnapToOnset(TremvikState& state, ShellFrame& frame) {
    state.bSnapToOnset = !state.bSnapToOnset;
    ShowSnapCheck(state, frame);
    SettingsPaths().WriteNumber(RegKey::Picks, kSnapToOnset, state.bSnapToOnset ? 1 : 0);
}

bool SnapPickToOnset(const TremvikState& state, PhasePick& pick) {
    // Cleared first, so that each early return leaves the pick where it was placed, with nothing
    // left from an earlier snap.
    pick.bSnapped = false;
    pick.nLowerSamples = pick.nUpperSamples = 0;
    const RecordingInfo& rec = state.Recording();
    const SampleArray& samples = state.buffers.working[pick.nChannel < 3 ? pick.nChannel : 0];
    const std::size_t nSamples = std::min<std::size_t>(rec.nSamples, samples.size());
    // The negative test must come before the cast, which would turn -1 into a huge index.
    if (pick.nSample < 0 || static_cast<std::size_t>(pick.nSample) >= nSamples ||
        rec.nSamplingRate == 0)
        return false;
    const OnsetSnap snap = SnapToOnset(std::span<const std::int32_t>(samples.data(), nSamples),
                                       rec.nSamplingRate, static_cast<std::size_t>(pick.nSample));
    if (!snap.bClearMinimum)
        return false;
    pick.nSample = static_cast<int>(snap.nOnset);
    pick.nLowerSamples = static_cast<int>(snap.nLower);
    pick.nUpperSamples = static_cast<int>(snap.nUpper);
    pick.bSnapped = true;
    return true;
}

std::string UncertaintyText(const RecordingInfo& rec, const PhasePick& pick) {
    if (!pick.bSnapped || rec.nSamplingRate == 0)
        return {};
    // Milliseconds rounded up, so a stretch of a few samples never reads as 0.
    const long long nSamples = std::max(pick.nLowerSamples, pick.nUpperSamples);
    // Adding the rate less one rounds the division up: 1 sample at 128 per second is 7.8 ms and
    // gives (1000 + 127) / 128 = 8.
    const long long nMs = (nSamples * 1000 + rec.nSamplingRate - 1) / rec.nSamplingRate;
    char sz[48];
    // 0xB1 is the plus-minus sign as a single Latin-1 byte, not UTF-8. The padding turns 15 ms
    // into 0.015.
    std::snprintf(sz, sizeof sz, " \xB1 %lld.%03lld", nMs / 1000, nMs % 1000);
    return sz;
}

}  // namespace tremvik
