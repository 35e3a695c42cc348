// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/picking/UndoPicks.h"

#include "core/model/TremvikState.h"
#include "core/picking/Events.h"
#include "core/picking/PickHandoff.h"
#include "core/picking/PickingFrame.h"
#include "core/picking/Picks.h"
#include "core/shell/CommandIds.h"
#include "core/shell/ShellFrame.h"

namespace tremvik {

namespace {

// Enough for a long session; the oldest steps go first.
constexpr std::size_t kMaxUndoSteps = 1000;

// The event list and its index go back first, because ShowCurrentEvent and the calls it makes work
// on the state as a whole. TakePickSnapshot leaves the list empty when there is at most one event,
// so an empty list means index 0 and the picks are those in the snapshot's EventPicks part.
void Restore(TremvikState& state, PickingFrame& frame, const PickSnapshot& snapshot) {
    state.events = snapshot.events;
    state.nCurrentEvent = snapshot.events.empty() ? 0 : snapshot.nCurrentEvent;
    ShowCurrentEvent(state, frame, snapshot);
}

}  // namespace

void ShowCurrentEvent(TremvikState& state, PickingFrame& frame, const EventPicks& snapshot) {
    PhasePicks& picks = state.picks;
    picks.aPick = snapshot.aPick;
    for (Phase phase : {Phase::P, Phase::S, Phase::Coda})
        if (!picks[phase].bSet)
            ResetHandoffPhase(state.handoff, phase);
    // The codes are set after the reset above, so the record's codes are the ones that remain even
    // for a phase that was just reset.
    SetPhaseCode(state.handoff, Phase::P, snapshot.codeOfP);
    SetPhaseCode(state.handoff, Phase::S, snapshot.codeOfS);

    const bool bP = picks[Phase::P].bSet;
    const bool bS = picks[Phase::S].bSet;
    frame.SetStatusText(PickStatusPart::P,
                        bP ? PickTimeText(Phase::P, state.Recording(), picks[Phase::P]) : "");
    frame.SetStatusText(PickStatusPart::S,
                        bS ? PickTimeText(Phase::S, state.Recording(), picks[Phase::S]) : "");
    // Blanked first, so that the previous coda text does not stay when the call below has nothing
    // to write.
    frame.SetStatusText(PickStatusPart::Coda, "");
    ComputeIntervalPCoda(state, frame);  // writes the coda text when P and Coda are set
    // The intervals as they were, whichever way they were reached.
    picks.dIntervalSP = snapshot.dIntervalSP;
    picks.dIntervalPCoda = snapshot.dIntervalPCoda;
    frame.SetStatusText(PickStatusPart::Prompt, PickText::Ready);
    UpdateRemoveCommands(state.picks, frame);
    state.view.nMode = ModeNone;
    state.view.bPickCursor = false;
    frame.InvalidatePlot();
    // Handed off last, when picks, codes and intervals all hold the record's values; an earlier
    // call would pass on a mix of old and new.
    HandOffPicksIfLinked(state, frame);
}

EventPicks CurrentEventPicks(const TremvikState& state) {
    EventPicks event;
    event.aPick = state.picks.aPick;
    event.dIntervalSP = state.picks.dIntervalSP;
    event.dIntervalPCoda = state.picks.dIntervalPCoda;
    event.codeOfP = PhaseCodeOf(state.handoff, Phase::P);
    event.codeOfS = PhaseCodeOf(state.handoff, Phase::S);
    return event;
}

// The current event's live picks are in state.picks and the hand-off, the other events' in
// state.events, so a full snapshot takes both. With zero or one event the list is left out, which
// makes those two cases compare equal when the picks are the same. With more, nCurrentEvent must
// be a valid index into the list.
PickSnapshot TakePickSnapshot(const TremvikState& state) {
    PickSnapshot snapshot;
    static_cast<EventPicks&>(snapshot) = CurrentEventPicks(state);
    if (state.events.size() > 1) {
        snapshot.events = state.events;
        snapshot.nCurrentEvent = state.nCurrentEvent;
        // The stale entry would make equal states differ.
        snapshot.events[state.nCurrentEvent] = {};
    }
    return snapshot;
}

// The caller takes `before` ahead of its operation. An operation that changed nothing adds no step
// and leaves the redo steps usable.
void RecordPickChange(TremvikState& state, ShellFrame& frame, const PickSnapshot& before) {
    PickHistory& history = state.pickHistory;
    if (TakePickSnapshot(state) != before) {
        history.undo.push_back(before);
        // One step is added at a time, so dropping one is enough: 1001 steps become 1000.
        if (history.undo.size() > kMaxUndoSteps)
            history.undo.erase(history.undo.begin());
        history.redo.clear();
    }
    UpdatePickHistoryCommands(state, frame);
}

// Each step holds a whole state, not a difference. After a change from A to B, undo holds A;
// undoing puts B on redo and restores A, and redoing puts A back on undo and restores B.
void UndoPickChange(TremvikState& state, PickingFrame& frame) {
    PickHistory& history = state.pickHistory;
    if (history.undo.empty())
        return;
    // Taken before Restore overwrites the picks, otherwise there would be nothing to redo.
    history.redo.push_back(TakePickSnapshot(state));
    // Moved into a local because pop_back destroys the element, which a reference would still
    // point to.
    const PickSnapshot snapshot = std::move(history.undo.back());
    history.undo.pop_back();
    Restore(state, frame, snapshot);
    UpdatePickHistoryCommands(state, frame);
}

void RedoPickChange(TremvikState& state, PickingFrame& frame) {
    PickHistory& history = state.pickHistory;
    if (history.redo.empty())
        return;
    // No trimming here: a step leaves redo for each one added to undo, so the two lists together
    // do not grow.
    history.undo.push_back(TakePickSnapshot(state));
    const PickSnapshot snapshot = std::move(history.redo.back());
    history.redo.pop_back();
    Restore(state, frame, snapshot);
    UpdatePickHistoryCommands(state, frame);
}

// The lists are cleared before MarkPicksSaved because that call also updates the commands, which
// then find no steps and grey both items.
void ForgetPickHistory(TremvikState& state, ShellFrame& frame) {
    state.pickHistory.undo.clear();
    state.pickHistory.redo.clear();
    MarkPicksSaved(state, frame);
}

// Compares contents rather than counting changes, so undoing back to the saved picks makes them
// count as saved again.
bool HasUnsavedPicks(const TremvikState& state) {
    return !state.bCompanionLinked && state.bRecordingLoaded &&
           TakePickSnapshot(state) != state.pickHistory.saved;
}

void MarkPicksSaved(TremvikState& state, ShellFrame& frame) {
    state.pickHistory.saved = TakePickSnapshot(state);
    UpdatePickHistoryCommands(state, frame);
}

bool AnyPickSet(const TremvikState& state) {
    for (const PhasePick& pick : state.picks.aPick)
        if (pick.bSet)
            return true;
    // The current event's entry is skipped because it may be stale; its live picks were checked in
    // the loop above.
    for (std::size_t n = 0; n < state.events.size(); ++n)
        for (const PhasePick& pick : state.events[n].aPick)
            if (n != state.nCurrentEvent && pick.bSet)
                return true;
    return false;
}

void UpdatePickHistoryCommands(const TremvikState& state, ShellFrame& frame) {
    frame.EnableCommand(Cmd::Undo, !state.pickHistory.undo.empty());
    frame.EnableCommand(Cmd::Redo, !state.pickHistory.redo.empty());
    // Every change of the picks ends here, so the item is greyed exactly while none is set.
    frame.EnableCommand(Cmd::SavePicks, state.bRecordingLoaded && AnyPickSet(state));
    frame.SetUnsavedMark(HasUnsavedPicks(state));
    UpdateEventCommands(state, frame);
}

}  // namespace tremvik
