// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "core/model/PhasePick.h"

namespace tremvik {

struct TremvikState;
struct RecordingInfo;
class ShellFrame;

namespace SnapText {
inline constexpr std::string_view NoClearOnset =
    "No clear onset near the click: the pick stays where it was placed.";
}  // namespace SnapText

// Tools > "Snap Picks to Onset", kept in the settings store as "SnapToOnset" under the picks'
// key (default 0).
void ReadSnapSetting(TremvikState& state);
void ShowSnapCheck(const TremvikState& state, ShellFrame& frame);
void ToggleSnapToOnset(TremvikState& state, ShellFrame& frame);

// Moves a P or S pick just placed on pick.nSample to the onset the AIC finds on the `working`
// samples of its channel, with the stretch of its uncertainty. False, and the pick as placed
// (not snapped), when the curve shows no clear minimum there.
bool SnapPickToOnset(const TremvikState& state, PhasePick& pick);

// " ± s.mmm" of a snapped pick (the larger side of its uncertainty), empty otherwise.
std::string UncertaintyText(const RecordingInfo& rec, const PhasePick& pick);

}  // namespace tremvik
