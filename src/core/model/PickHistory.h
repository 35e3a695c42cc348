// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/model/PhasePick.h"

namespace tremvik {

// One event of the recording: its three picks, their intervals and the two phase codes.
struct EventPicks {
    std::array<PhasePick, 3> aPick;
    double dIntervalSP = 0.0;
    double dIntervalPCoda = 0.0;
    std::string codeOfP = "    ";
    std::string codeOfS = "    ";
    bool operator==(const EventPicks&) const = default;
};

// Everything a pick change can alter: the current event as above, and the recording's other
// events with the current one's place among them.
struct PickSnapshot : EventPicks {
    std::vector<EventPicks> events;  // empty: the current event is the only one
    std::size_t nCurrentEvent = 0;
    bool operator==(const PickSnapshot&) const = default;
};

// Undo and redo of pick changes, and the picks as last saved (or loaded).
struct PickHistory {
    std::vector<PickSnapshot> undo;  // oldest first
    std::vector<PickSnapshot> redo;  // the next redo last
    PickSnapshot saved;
};

}  // namespace tremvik
