// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/PickHistory.h"

namespace tremvik {

struct TremvikState;
class PickingFrame;
class ShellFrame;

namespace EventText {
inline constexpr std::string_view NewEvent = "A new event: its picks are empty.";
}  // namespace EventText

// Events of the recording: at least one, the current one among them.
std::size_t EventCount(const TremvikState& state);
// Every event, the current one as its picks stand now.
std::vector<EventPicks> AllEvents(const TremvikState& state);

// Tools > "New Event" (N): a new, empty current event after the others. Undoable.
void NewEvent(TremvikState& state, PickingFrame& frame);
// Tools > "Delete Event": the current event goes; the next (or the last) becomes current, and a
// recording always keeps one event. Undoable.
void DeleteEvent(TremvikState& state, PickingFrame& frame);
// Makes event n (0-based) current and (bScroll) puts its P, else S, at a third of the width.
// Undoable.
void MakeEventCurrent(TremvikState& state, PickingFrame& frame, std::size_t n, bool bScroll = true);

// Adds the events after the recording's own that have a pick (an event without one goes) and
// makes the first added one current, its P (else S) at a third of the width. Undoable.
void AddEvents(TremvikState& state, PickingFrame& frame, const std::vector<EventPicks>& added);

// New Event, Delete Event, Events... and Load Picks... greyed without a recording and in companion
// mode, whose companion owns the one event; Delete Event while there is only one.
void UpdateEventCommands(const TremvikState& state, ShellFrame& frame);

// One row of Tools > "Events...": the events in time order (by P, else S, else coda).
struct EventRow {
    std::size_t nEvent = 0;  // index into AllEvents
    bool bCurrent = false;
    std::string numberText;                   // "1", "2", ... by place in the list
    std::string timeOfP;                      // "hh:mm:ss.mmm", empty without a P
    std::string sMinusP;                      // seconds with two decimals, empty without P and S
    std::string distanceText, magnitudeText;  // as Estimate... gives them, empty without the picks
};
std::vector<EventRow> EventRows(const TremvikState& state);
// The number an event is shown with beside its markers: its place in time order, from 1.
std::size_t EventNumber(const TremvikState& state, std::size_t nEvent);

// Tools > "Events...": the list; the event chosen becomes current.
void OpenEventsList(TremvikState& state, PickingFrame& frame);

}  // namespace tremvik
