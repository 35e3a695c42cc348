// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/PickHistory.h"
#include "core/picking/QuakeMlReader.h"
#include "core/picking/SavedPicks.h"

namespace tremvik {

struct RecordingInfo;
struct TremvikState;
class PickingFrame;

namespace LoadPicksText {
inline constexpr std::string_view CannotLoad = "Cannot load the picks from";
inline constexpr std::string_view NoneFits = "none of its picks fits this recording";
inline constexpr std::string_view NoPicks = "it holds no picks";
}  // namespace LoadPicksText

// A pick of the file left out, and why: "Event 2, S at 2014-03-17T10:30:27.250Z: ...".
struct SkippedPick {
    std::string what;
    std::string reason;
};

// What of a pick file goes into the recording: each event that keeps a pick, in the file's
// order, and every pick left out.
struct LoadedPicks {
    std::vector<EventPicks> events;
    std::vector<SkippedPick> skipped;
    std::size_t nPicks = 0;  // taken
};

// The file's picks on the recording: a pick is taken when its waveform ID is one of the
// recording's channels as the program saves them and its time falls on a sample of the
// recording; its phase hint gives the phase (P, Pg, Pn, Pb, S, Sg, Sn, Sb; END is the coda).
LoadedPicks PicksForRecording(const PickFile& file, const RecordingInfo& rec,
                              const PickFileSettings& settings);

// The picks file that stands beside a recording: its name with ".picks.xml" added.
std::string PicksPathBeside(std::string_view recordingPath);

// Reads and matches a pick file; nothing (and the reason) when the whole file is refused, or
// none of its picks fits.
struct PickFileLoad {
    std::optional<LoadedPicks> loaded;
    std::string reason;
};
PickFileLoad ReadPickFileFor(const std::string& path, const RecordingInfo& rec,
                             const PickFileSettings& settings);

// Loads the picks of a file into the recording as events after its own (an event without a
// pick goes), the first loaded one current; one undoable step. A refused file changes nothing
// and says why; skipped picks are listed. Refused in companion mode. True when picks were
// loaded.
bool LoadPicksFile(TremvikState& state, PickingFrame& frame, const std::string& path);
// File > "Load Picks...": the file chosen in the open dialog, which starts at the picks file
// beside the recording.
void LoadPicksCommand(TremvikState& state, PickingFrame& frame);
// After a recording is opened in the window (not in companion mode): when its picks file
// stands beside it, the analyst is asked whether to load it.
void OfferPicksBeside(TremvikState& state, PickingFrame& frame);

}  // namespace tremvik
