// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/commands/SavePicksCommand.h"

#include "core/commands/LocalMagnitudeOfPicks.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "core/base/PathMessage.h"
#include "core/base/WriteFileAtomically.h"
#include "core/model/TremvikState.h"
#include "core/picking/PickFileWriters.h"
#include "core/picking/PickingFrame.h"
#include "core/picking/Picks.h"
#include "core/picking/UndoPicks.h"

#ifndef TREMVIK_VERSION
// Saves the picks of the loaded recording to a file whose extension decides the format, and asks
// about unsaved picks before the window closes. A save asks for the path, measures the amplitudes,
// builds the whole text in memory and then writes it in one go. The picks are marked as saved
// after the write has succeeded. Closing runs the same save and goes ahead only if it reports
// success, so a cancelled dialog or a failed write keeps the window open.
#define TREMVIK_VERSION "unknown"
#endif

namespace tremvik {

namespace {

constexpr std::string_view kNoRecording = "At first, a file must be opened...";

// Only the text is lowered, and only A to Z, so the suffix must be passed in lower case:
// "Event.XML" ends with ".xml", but a suffix ".XML" would match nothing.
bool EndsWithNoCase(std::string_view text, std::string_view suffix) {
    if (text.size() < suffix.size())
        return false;
    for (std::size_t i = 0; i < suffix.size(); ++i) {
        char ch = text[text.size() - suffix.size() + i];
        if (ch >= 'A' && ch <= 'Z')
            ch = static_cast<char>(ch - 'A' + 'a');
        if (ch != suffix[i])
            return false;
    }
    return true;
}

}  // namespace

Instant Now() {
    using namespace std::chrono;
    // Whole microseconds since the clock's epoch.
    return Instant{duration_cast<microseconds>(system_clock::now().time_since_epoch()).count()};
}

std::optional<PickFileFormat> PickFileFormatOf(std::string_view path) {
    if (EndsWithNoCase(path, ".xml"))
        return PickFileFormat::QuakeMl;
    if (EndsWithNoCase(path, ".txt"))
        return PickFileFormat::Hypo71;
    return std::nullopt;
}

std::string PickFileText(const TremvikState& state, PickFileFormat format, Instant creationTime,
                         const EventAmplitudes& amplitudes) {
    std::vector<SavedPicks> events = SavedEventsOf(state, ReadPickFileSettings(), amplitudes);
    // With no saved events the list still gets one entry, taken from the state directly, so the
    // writers below have something to work on.
    if (events.empty())
        events.push_back(SavedPicksOf(state, ReadPickFileSettings()));
    for (SavedPicks& picks : events) {
        // Every event in the file carries the same version and creation time.
        picks.version = TREMVIK_VERSION;
        picks.creationTime = creationTime;
    }
    if (format == PickFileFormat::QuakeMl)
        return QuakeMlOfEvents(events);
    // Each event's cards end with an instruction card, blank in columns 1 to 4: HYPO71 takes
    // what follows as the next event.
    std::string text;
    for (const SavedPicks& picks : events) {
        const std::string lines = Hypo71PhaseLines(picks);
        // An event without phase lines adds no newline either; if none has any, the text is empty.
        if (!lines.empty())
            text += lines + "\n";
    }
    return text;
}

std::string PickFileText(const TremvikState& state, PickFileFormat format, Instant creationTime) {
    return PickFileText(state, format, creationTime, AmplitudeOfCurrentEvent(state));
}

bool WritePicksFile(const TremvikState& state, const std::string& path, std::string& reason,
                    const EventAmplitudes& amplitudes) {
    // Settled before anything is written, so an unknown extension leaves the file at that path
    // untouched.
    const std::optional<PickFileFormat> format = PickFileFormatOf(path);
    if (!format) {
        reason = kUnknownFormat;
        return false;
    }
    return WriteFileAtomically(path, PickFileText(state, *format, Now(), amplitudes), reason);
}

std::string CannotSavePicksMessage(std::string_view path, std::string_view reason) {
    return PathMessage("Cannot save the picks to", path, reason);
}

bool SavePicksCommand(TremvikState& state, PickingFrame& frame) {
    if (!state.bRecordingLoaded) {
        frame.SetStatusText(0, kNoRecording);
        return false;
    }
    // A station named ABC suggests "ABC.xml"; without a station it is "picks.xml".
    const std::string suggested =
        (state.Recording().station.empty() ? std::string("picks") : state.Recording().station) +
        ".xml";
    std::string path;
    // Cancelling ends here, with nothing measured, written or marked.
    if (!frame.ChooseSavePicksFile(suggested, path))
        return false;
    // The amplitude and ML of each event's picks as they stand now, not as the last estimate
    // saw them.
    const EventAmplitudes amplitudes = MeasureAmplitudesOfEvents(state);
    std::string reason;
    if (!WritePicksFile(state, path, reason, amplitudes)) {
        frame.ShowMessage(CannotSavePicksMessage(path, reason));
        return false;
    }
    // Reached after a successful write only; marking earlier would let a failed save pass for a
    // saved one.
    MarkPicksSaved(state, frame);
    frame.SetStatusText(0, "Ready");
    return true;
}

bool ConfirmClose(TremvikState& state, PickingFrame& frame) {
    if (state.bCloseWithoutAsking || !HasUnsavedPicks(state))
        return true;
    switch (frame.AskSavePicks()) {
        case SaveAnswer::Save:
            // The result of the save decides: cancelling the file dialog also cancels the close.
            return SavePicksCommand(state, frame);
        case SaveAnswer::Discard:
            return true;
        case SaveAnswer::Cancel:
            break;
    }
    return false;
}

}  // namespace tremvik
