#pragma once

#include "core/model/PickHistory.h"

namespace tremvik {

struct TremvikState;
class MainFrame;

PickSnapshot TakePickSnapshot(const TremvikState& state);

// After a pick operation: when the picks differ from `before`, `before` becomes the next undo
// step and the redo steps go.
void RecordPickChange(TremvikState& state, MainFrame& frame, const PickSnapshot& before);

// Edit > "Undo" and "Redo": the picks as they were, shown and (in companion mode) handed off.
void UndoPickChange(TremvikState& state, MainFrame& frame);
void RedoPickChange(TremvikState& state, MainFrame& frame);

// A new recording: no steps, and its picks count as saved.
void ForgetPickHistory(TremvikState& state, MainFrame& frame);

// Pick changes that exist only in the window: never in companion mode, whose companion has
// every change already.
bool HasUnsavedPicks(const TremvikState& state);
void MarkPicksSaved(TremvikState& state, MainFrame& frame);
// Whether any of P, S and Coda is placed: what a pick file would hold.
bool AnyPickSet(const TremvikState& state);

// Undo and Redo enabled by their steps, Save Picks by the picks; the caption's mark of unsaved
// picks.
void UpdatePickHistoryCommands(const TremvikState& state, MainFrame& frame);

}  // namespace tremvik
