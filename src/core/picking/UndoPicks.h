// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/model/PickHistory.h"

namespace tremvik {

class ShellFrame;
struct TremvikState;
class PickingFrame;

PickSnapshot TakePickSnapshot(const TremvikState& state);
// The current event's record, from the picks and the hand-off's codes.
EventPicks CurrentEventPicks(const TremvikState& state);
// Makes the record the current event's picks and shows them: markers, status parts, Remove
// items, and (in companion mode) the hand-off.
void ShowCurrentEvent(TremvikState& state, PickingFrame& frame, const EventPicks& event);

// After a pick operation: when the picks differ from `before`, `before` becomes the next undo
// step and the redo steps go.
void RecordPickChange(TremvikState& state, ShellFrame& frame, const PickSnapshot& before);

// Edit > "Undo" and "Redo": the picks as they were, shown and (in companion mode) handed off.
void UndoPickChange(TremvikState& state, PickingFrame& frame);
void RedoPickChange(TremvikState& state, PickingFrame& frame);

// A new recording: no steps, and its picks count as saved.
void ForgetPickHistory(TremvikState& state, ShellFrame& frame);

// Pick changes that exist only in the window: never in companion mode, whose companion has
// every change already.
bool HasUnsavedPicks(const TremvikState& state);
void MarkPicksSaved(TremvikState& state, ShellFrame& frame);
// Whether any of P, S and Coda is placed in any event: what a pick file would hold.
bool AnyPickSet(const TremvikState& state);

// Undo and Redo enabled by their steps, Save Picks by the picks; the caption's mark of unsaved
// picks.
void UpdatePickHistoryCommands(const TremvikState& state, ShellFrame& frame);

}  // namespace tremvik
