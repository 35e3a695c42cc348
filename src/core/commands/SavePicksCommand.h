// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/picking/SavedPicks.h"

namespace tremvik {

class PickingFrame;
struct TremvikState;

inline constexpr std::string_view kSavePicksQuestion = "Save the picks?";

enum class PickFileFormat { QuakeMl, Hypo71 };

inline constexpr std::string_view kUnknownFormat =
    "Picks are saved as QuakeML (.xml) or as HYPO71 phase lines (.txt).";

// The clock's time, for the files' creation time.
Instant Now();

// ".xml" QuakeML, ".txt" HYPO71 phase lines (either case); nothing for any other name.
std::optional<PickFileFormat> PickFileFormatOf(std::string_view path);

// The file's text for the loaded recording's picks, with the store's settings: each event
// with its amplitude from `amplitudes`, or only the current one with the state's.
std::string PickFileText(const TremvikState& state, PickFileFormat format, Instant creationTime,
                         const EventAmplitudes& amplitudes);
std::string PickFileText(const TremvikState& state, PickFileFormat format, Instant creationTime);

// Writes the picks to `path` in the format of its extension; on failure `reason` says why.
bool WritePicksFile(const TremvikState& state, const std::string& path, std::string& reason,
                    const EventAmplitudes& amplitudes);

// File > "Save Picks...": the save dialog, then the file. True when the picks were saved.
bool SavePicksCommand(TremvikState& state, PickingFrame& frame);

// Exit, Esc, the close box: true when the window may close. Unsaved picks are offered for
// saving first; after the companion's "ProjectClose" nothing is asked.
bool ConfirmClose(TremvikState& state, PickingFrame& frame);

// The message for a pick file that cannot be written.
std::string CannotSavePicksMessage(std::string_view path, std::string_view reason);

}  // namespace tremvik
