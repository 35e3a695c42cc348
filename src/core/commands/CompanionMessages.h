// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

#include "core/model/PhasePick.h"

namespace tremvik {

class PickingFrame;
struct TremvikState;

// The registered messages the companion may send the viewer, one per line of text on the
// viewer's local server. "TestPlacePick P|S|Coda X Y" is for automated tests only: it arms
// the pick and clicks at client position (X, Y) as a mouse would, and is obeyed only when
// the viewer was started with TREMVIK_TEST_HOOKS=1 in its environment.
enum class CompanionMessageKind {
    ProjectClose,
    RemovePhases,
    DataPacketReceived,
    TestPlacePick,
    Unknown,
};

struct CompanionMessage {
    CompanionMessageKind kind = CompanionMessageKind::Unknown;
    Phase phase = Phase::P;  // TestPlacePick
    int x = 0, y = 0;        // TestPlacePick
};

inline constexpr std::string_view kTestHooksVariable = "TREMVIK_TEST_HOOKS";

CompanionMessage ParseCompanionMessage(std::string_view line);

// "ProjectClose" closes the program as File > Exit does; "RemovePhases" and
// "DataPacketReceived" are accepted and ignored; so is anything unknown.
void HandleCompanionMessage(TremvikState& state, PickingFrame& frame,
                            const CompanionMessage& message, bool bTestHooks);

}  // namespace tremvik
