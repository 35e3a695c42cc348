// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/base/Instant.h"
#include "core/model/PhasePick.h"

namespace tremvik {

class ShellFrame;
struct RecordingInfo;
struct TremvikState;
class PickingFrame;

namespace PickText {
inline constexpr std::string_view PromptP =
    "Press the left button of the mouse to insert the arrival time of the P wave...";
inline constexpr std::string_view PromptS =
    "Press the left button of the mouse to insert the arrival time of the S wave...";
inline constexpr std::string_view PromptCoda =
    "Press the left button of the mouse to insert the Coda of the wave...";
inline constexpr std::string_view Ready = "Ready";
}  // namespace PickText

// Status bar parts of the picks.
namespace PickStatusPart {
inline constexpr int Prompt = 0;
inline constexpr int P = 5;
inline constexpr int S = 6;
inline constexpr int Coda = 7;
}  // namespace PickStatusPart

// The instant of a set pick: the recording's start + its sample / rate.
Instant PickInstant(const RecordingInfo& rec, const PhasePick& pick);

// " hh:mm:ss.mmm" of an instant, milliseconds rounded down.
std::string TimeOfDayText(Instant t);
// " P = hh:mm:ss.mmm" and " S = hh:mm:ss.mmm".
std::string PickTimeText(Phase phase, const RecordingInfo& rec, const PhasePick& pick);
// " CODA =s.mmm" of a signed interval in milliseconds.
std::string CodaIntervalText(long long nIntervalMs);

void ClearPicks(TremvikState& state);
void ArmPick(TremvikState& state, ShellFrame& frame, Phase phase);
// Places the armed pick on the sample under the pointer the last mouse move or press found.
// nChannel: the strip clicked (0..2).
void PlacePick(TremvikState& state, PickingFrame& frame, Phase phase, int nChannel = 0);
void RemoveP(TremvikState& state, PickingFrame& frame);
void RemoveS(TremvikState& state, PickingFrame& frame);
void RemoveCoda(TremvikState& state, PickingFrame& frame);
void RemoveAllPicks(TremvikState& state, PickingFrame& frame);
// Each Remove item of the Tools menu enabled when its pick is set ("Remove All": any pick).
void UpdateRemoveCommands(const PhasePicks& picks, ShellFrame& frame);
void ComputeIntervalSP(TremvikState& state);
void ComputeIntervalPCoda(TremvikState& state, ShellFrame& frame);

// Positions 7 to 11 of the companion's command line; samples in the companion's numbering.
struct CommandLinePicks {
    int nPSample = -1;
    std::string descriptionOfP;
    int nSSample = -1;
    std::string descriptionOfS;
    int nCodaSample = -1;
};
// companionArgs[0] is position 1 ("dat" or "evn"); absent positions keep their defaults.
CommandLinePicks CommandLinePicksFromArgs(const std::vector<std::string>& companionArgs);

// Start-up, after the command-line file was loaded and its start moved to loaded sample 0.
void ApplyCommandLinePicks(TremvikState& state, ShellFrame& frame, const CommandLinePicks& picks);

}  // namespace tremvik
