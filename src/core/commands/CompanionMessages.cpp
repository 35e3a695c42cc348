// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/commands/CompanionMessages.h"

#include <climits>
#include <string>
#include <vector>

#include "core/base/DecimalText.h"
#include "core/commands/MouseInteraction.h"
#include "core/model/TremvikState.h"
#include "core/picking/PickingFrame.h"
#include "core/picking/Picks.h"

namespace tremvik {

namespace {

// Parses a companion's text line into a message and carries it out. The line is split at blanks
// and tabs, then matched by exact word count and spelling; whatever doesn't match stays Unknown,
// which the handler ignores. The words are views into the line, but the message keeps only values,
// so it may outlive the line. Parsing touches no program state; only the handler does.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        const std::size_t nStart = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        if (i > nStart)
            words.push_back(line.substr(nStart, i - nStart));
    }
    return words;
}

// The range is checked before the cast, so a number too large for int is refused instead of
// wrapped; n is left untouched on failure.
bool ToInt(std::string_view text, int& n) {
    const auto value = WholeDecimalText(text);
    if (!value || *value < INT_MIN || *value > INT_MAX)
        return false;
    n = static_cast<int>(*value);
    return true;
}

}  // namespace

CompanionMessage ParseCompanionMessage(std::string_view line) {
    CompanionMessage message;
    const std::vector<std::string_view> words = Words(line);
    if (words.size() == 1) {
        if (words[0] == "ProjectClose")
            message.kind = CompanionMessageKind::ProjectClose;
        else if (words[0] == "RemovePhases")
            message.kind = CompanionMessageKind::RemovePhases;
        else if (words[0] == "DataPacketReceived")
            message.kind = CompanionMessageKind::DataPacketReceived;
        // A single unrecognised word ends here as Unknown, and so do two-word lines such as
        // "ProjectClose now" at the last return.
        return message;
    }
    if (words.size() == 4 && words[0] == "TestPlacePick") {
        Phase phase;
        if (words[1] == "P")
            phase = Phase::P;
        else if (words[1] == "S")
            phase = Phase::S;
        else if (words[1] == "Coda")
            phase = Phase::Coda;
        else
            return message;
        // "TestPlacePick P 120 80" gives x 120 and y 80. If only y is bad, x is already set, but
        // the kind is still Unknown because it is assigned last.
        if (!ToInt(words[2], message.x) || !ToInt(words[3], message.y))
            return message;
        message.phase = phase;
        message.kind = CompanionMessageKind::TestPlacePick;
    }
    return message;
}

void HandleCompanionMessage(TremvikState& state, PickingFrame& frame,
                            const CompanionMessage& message, bool bTestHooks) {
    switch (message.kind) {
        case CompanionMessageKind::ProjectClose:
            // The companion ends the session: nothing is asked.
            state.bCloseWithoutAsking = true;
            frame.PostClose();
            break;
        case CompanionMessageKind::TestPlacePick:
            if (!bTestHooks || !state.bRecordingLoaded)
                break;
            // The pick must be armed before the press so that the click places this phase; the
            // move goes first to bring the pointer to the same position.
            ArmPick(state, frame, message.phase);
            OnMouseMove(state, frame, 0, {message.x, message.y});
            OnLButtonDown(state, frame, {message.x, message.y});
            break;
        case CompanionMessageKind::RemovePhases:
        case CompanionMessageKind::DataPacketReceived:
        case CompanionMessageKind::Unknown:
            break;
    }
}

}  // namespace tremvik
