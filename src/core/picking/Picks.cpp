// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/picking/Picks.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <limits>
#include <string>

#include "core/base/DecimalText.h"
#include "core/model/IntegerRange.h"
#include "core/model/TremvikState.h"
#include "core/picking/PhaseDescription.h"
#include "core/picking/PickHandoff.h"
#include "core/picking/PickingFrame.h"
#include "core/picking/SnapPick.h"
#include "core/picking/UndoPicks.h"
#include "core/shell/CommandIds.h"
#include "core/shell/ShellFrame.h"
#include "core/view/ViewOperations.h"

namespace tremvik {

namespace {

// Assigning a fresh pick resets every field at once, so a field added to the type later needs no
// change here.
void ResetPick(PhasePick& pick) {
    pick = PhasePick{};
}

// Coda leaves the switch for the final return, which gives the function a value on all paths. With
// no default label, a compiler can warn when a phase is added.
int StatusPartOf(Phase phase) {
    switch (phase) {
        case Phase::P:
            return PickStatusPart::P;
        case Phase::S:
            return PickStatusPart::S;
        case Phase::Coda:
            break;
    }
    return PickStatusPart::Coda;
}

// nSample is shown in the caller's numbering: ApplyCommandLinePicks passes the number it was
// given, before the recording's offset is subtracted.
std::string PickOutsideRecordingText(Phase phase, int nSample) {
    const char* szPhase = phase == Phase::P ? "P" : phase == Phase::S ? "S" : "Coda";
    return std::string("The ") + szPhase + " pick at sample " + std::to_string(nSample) +
           " lies outside the recording; it is not placed.";
}

// Removes one pick with its hand-off fields and the intervals counted from it, greys the
// removals that no longer apply, empties its status parts and hands off.
void RemoveOnePick(TremvikState& state, PickingFrame& frame, Phase phase,
                   std::initializer_list<int> statusPanes) {
    // Has to come before the reset, or the state handed to RecordPickChange would already lack the
    // pick.
    const PickSnapshot before = TakePickSnapshot(state);
    ResetPick(state.picks[phase]);
    ResetHandoffPhase(state.handoff, phase);
    // The S-P interval needs P and S, the P-coda interval P and the coda. Removing P therefore
    // zeroes both, removing S only the first and removing the coda only the second.
    if (phase != Phase::Coda)
        state.picks.dIntervalSP = 0.0;
    if (phase != Phase::S)
        state.picks.dIntervalPCoda = 0.0;
    // This also drops an insertion that was armed but not yet placed.
    state.view.nMode = ModeNone;
    // Reads the bSet flags, so it has to follow the reset above.
    UpdateRemoveCommands(state.picks, frame);
    for (int nPane : statusPanes) frame.SetStatusText(nPane, "");
    frame.SetStatusText(PickStatusPart::Prompt, PickText::Ready);
    frame.InvalidatePlot();
    HandOffPicksIfLinked(state, frame);
    RecordPickChange(state, frame, before);
}

}  // namespace

// The pick's sample is an index into the loaded recording, not the companion's numbering;
// ApplyCommandLinePicks converts before it stores one.
Instant PickInstant(const RecordingInfo& rec, const PhasePick& pick) {
    return InstantOfIndex(rec, pick.nSample);
}

// The text starts with a blank, which the callers rely on to separate it from their label. Five
// past nine, 3 seconds and 7 milliseconds gives " 09:05:03.007".
std::string TimeOfDayText(Instant t) {
    const CalendarTime c = CalendarOf(t);
    char szText[32];
    std::snprintf(szText, sizeof szText, " %02d:%02d:%02d.%03d", c.nHour, c.nMinute, c.nSecond,
                  c.Millisecond());
    return szText;
}

// Whatever is not S is labelled P, so a coda must not be passed; PlacePick and
// ApplyCommandLinePicks both keep it out.
std::string PickTimeText(Phase phase, const RecordingInfo& rec, const PhasePick& pick) {
    return (phase == Phase::S ? " S =" : " P =") + TimeOfDayText(PickInstant(rec, pick)) +
           UncertaintyText(rec, pick);
}

// The sign is written separately because integer division would lose it below one second: -250 /
// 1000 is 0. With the sign taken off first, -250 gives " CODA =-0.250" and 12345 gives " CODA
// =12.345".
std::string CodaIntervalText(long long nIntervalMs) {
    const long long nAbs = nIntervalMs < 0 ? -nIntervalMs : nIntervalMs;
    char szText[64];
    std::snprintf(szText, sizeof szText, " CODA =%s%lld.%03lld", nIntervalMs < 0 ? "-" : "",
                  nAbs / 1000, nAbs % 1000);
    return szText;
}

// The two intervals are left as they are; a caller that wants them gone zeroes them itself, as
// RemoveAllPicks does.
void ClearPicks(TremvikState& state) {
    for (PhasePick& pick : state.picks.aPick) ResetPick(pick);
    ResetHandoffFields(state.handoff);
}

// Arming only sets the prompt, the cursor and the mode; the pick itself changes in PlacePick,
// which ends the mode again. Arming another phase replaces the one armed before.
void ArmPick(TremvikState& state, ShellFrame& frame, Phase phase) {
    if (!state.bRecordingLoaded)
        return;
    ViewState& view = state.view;
    view.bPickCursor = true;
    switch (phase) {
        case Phase::P:
            frame.SetStatusText(PickStatusPart::Prompt, PickText::PromptP);
            view.nMode = ModeInsertP;
            break;
        case Phase::S:
            frame.SetStatusText(PickStatusPart::Prompt, PickText::PromptS);
            view.nMode = ModeInsertS;
            break;
        case Phase::Coda:
            frame.SetStatusText(PickStatusPart::Prompt, PickText::PromptCoda);
            view.nMode = ModeInsertCoda;
            break;
    }
    view.nCursorKind = 3;
}

// The order matters: the sample is stored, then snapped, and only then do the texts, the
// intervals, the description and the hand-off read it. Placing a phase that is already set
// overwrites its pick.
void PlacePick(TremvikState& state, PickingFrame& frame, Phase phase, int nChannel) {
    const PickSnapshot before = TakePickSnapshot(state);
    ViewState& view = state.view;
    const RecordingInfo& rec = state.Recording();
    view.bPickCursor = false;

    // The sample the readout shows for the column: the pick's time is derived from it.
    PhasePick& pick = state.picks[phase];
    pick.nSample = view.cursorTime.nSample;
    // The range is checked before narrowing to 8 bits, where -1 would become 255. A channel
    // outside 0..2 counts as 0.
    pick.nChannel = static_cast<std::uint8_t>(nChannel >= 0 && nChannel < 3 ? nChannel : 0);
    pick.bSet = true;
    // Clears what an earlier placement of this phase left, so an old snap mark or uncertainty does
    // not stay with the new sample.
    pick.bSnapped = false;
    pick.nLowerSamples = pick.nUpperSamples = 0;
    // Snapping is tried only when it is switched on and the phase is P or S. The flag is therefore
    // true only when an attempt was made and failed; with snapping off the prompt simply returns
    // to Ready.
    const bool bUnclear =
        state.bSnapToOnset && phase != Phase::Coda && !SnapPickToOnset(state, pick);

    if (phase != Phase::Coda)
        frame.SetStatusText(StatusPartOf(phase), PickTimeText(phase, rec, pick));
    frame.SetStatusText(PickStatusPart::Prompt,
                        bUnclear ? SnapText::NoClearOnset : PickText::Ready);
    switch (phase) {
        case Phase::P:
            // An interval is computed only when its other end is set. Moving P can change both
            // intervals, so both are checked here, while S affects only one.
            if (state.picks[Phase::S].bSet)
                ComputeIntervalSP(state);
            if (state.picks[Phase::Coda].bSet)
                ComputeIntervalPCoda(state, frame);
            frame.EnableCommand(Cmd::RemoveP, true);
            break;
        case Phase::S:
            if (state.picks[Phase::P].bSet)
                ComputeIntervalSP(state);
            frame.EnableCommand(Cmd::RemoveS, true);
            break;
        case Phase::Coda:
            if (state.picks[Phase::P].bSet)
                ComputeIntervalPCoda(state, frame);
            frame.EnableCommand(Cmd::RemoveCoda, true);
            break;
    }
    frame.EnableCommand(Cmd::RemoveAll, true);
    view.nMode = ModeNone;
    view.bCursorArmed = false;
    frame.InvalidatePlot();

    // P and S go to the companion only once the analyst has described them.
    if (state.bCompanionLinked && (phase == Phase::Coda || DescribePhase(state, frame, phase)))
        HandOffPicks(state, frame.Companion());
    // Comes after the description dialog, with the snapshot from before the placement, so that the
    // sample, the snap and the description make up one recorded change.
    RecordPickChange(state, frame, before);
}

void RemoveP(TremvikState& state, PickingFrame& frame) {
    // Both intervals count from P, so status pane 7 (P to coda) empties with status pane 5.
    RemoveOnePick(state, frame, Phase::P, {PickStatusPart::P, PickStatusPart::Coda});
}

// Pane 7 keeps its text, since the P-coda interval does not depend on S.
void RemoveS(TremvikState& state, PickingFrame& frame) {
    RemoveOnePick(state, frame, Phase::S, {PickStatusPart::S});
}

void RemoveCoda(TremvikState& state, PickingFrame& frame) {
    RemoveOnePick(state, frame, Phase::Coda, {PickStatusPart::Coda});
}

// Does the work in one pass instead of calling the three removals, each of which would hand off
// and record a change of its own. Here there is one snapshot, one hand-off and one record.
void RemoveAllPicks(TremvikState& state, PickingFrame& frame) {
    const PickSnapshot before = TakePickSnapshot(state);
    ClearPicks(state);
    // ClearPicks resets the picks and the hand-off fields but not the intervals derived from them.
    state.picks.dIntervalSP = 0.0;
    state.picks.dIntervalPCoda = 0.0;
    state.view.nMode = ModeNone;
    frame.SetStatusText(PickStatusPart::P, "");
    frame.SetStatusText(PickStatusPart::S, "");
    frame.SetStatusText(PickStatusPart::Coda, "");
    frame.SetStatusText(PickStatusPart::Prompt, PickText::Ready);
    UpdateRemoveCommands(state.picks, frame);
    frame.InvalidatePlot();
    HandOffPicksIfLinked(state, frame);
    RecordPickChange(state, frame, before);
}

// Works from the flags alone, so it can be called after any change of the picks and gives the same
// result when repeated.
void UpdateRemoveCommands(const PhasePicks& picks, ShellFrame& frame) {
    const bool bP = picks[Phase::P].bSet;
    const bool bS = picks[Phase::S].bSet;
    const bool bCoda = picks[Phase::Coda].bSet;
    frame.EnableCommand(Cmd::RemoveP, bP);
    frame.EnableCommand(Cmd::RemoveS, bS);
    frame.EnableCommand(Cmd::RemoveCoda, bCoda);
    frame.EnableCommand(Cmd::RemoveAll, bP || bS || bCoda);
}

void ComputeIntervalSP(TremvikState& state) {
    const PhasePick& p = state.picks[Phase::P];
    const PhasePick& s = state.picks[Phase::S];
    // The test is on the samples, not on bSet: ApplyCommandLinePicks calls this without looking at
    // which picks are set. A negative index has no instant to count from, so the interval becomes
    // 0.
    if (p.nSample < 0 || s.nSample < 0) {
        state.picks.dIntervalSP = 0.0;
        return;
    }
    // From the milliseconds the status bar shows, so the interval matches the two texts.
    const RecordingInfo& rec = state.Recording();
    const std::int64_t nP = MillisecondsOf(PickInstant(rec, p));
    const std::int64_t nS = MillisecondsOf(PickInstant(rec, s));
    // The distance is unsigned, unlike the P-coda interval: P at 1200 ms and S at 4750 ms give
    // 3.55, and so does the reverse order.
    state.picks.dIntervalSP = static_cast<double>(nS > nP ? nS - nP : nP - nS) / 1000.0;
}

void ComputeIntervalPCoda(TremvikState& state, ShellFrame& frame) {
    const PhasePick& p = state.picks[Phase::P];
    const PhasePick& c = state.picks[Phase::Coda];
    // Returns before the status text is set, so the coda pane keeps what it showed.
    if (p.nSample < 0 || c.nSample < 0) {
        state.picks.dIntervalPCoda = 0.0;
        return;
    }
    // From the shown milliseconds of the two instants; a coda before P keeps its sign.
    const RecordingInfo& rec = state.Recording();
    // With P at 2000 ms and the coda at 500 ms this is -1500, shown as " CODA =-1.500" and stored
    // as -1.5.
    const long long nD = MillisecondsOf(PickInstant(rec, c)) - MillisecondsOf(PickInstant(rec, p));
    frame.SetStatusText(PickStatusPart::Coda, CodaIntervalText(nD));
    // The same value as the text read back: both are the double nearest to d / 1000.
    state.picks.dIntervalPCoda = static_cast<double>(nD) / 1000.0;
}

CommandLinePicks CommandLinePicksFromArgs(const std::vector<std::string>& companionArgs) {
    CommandLinePicks picks;
    // Positions count from 1. With eight arguments, at(8) is the last element and at(9) is null,
    // so the fields from position 9 on keep their defaults.
    auto at = [&](std::size_t nPosition) -> const std::string* {
        return nPosition - 1 < companionArgs.size() ? &companionArgs[nPosition - 1] : nullptr;
    };
    // Cuts the text to the length of a phase code; a shorter or empty text passes through whole.
    auto description = [](const std::string& text) { return text.substr(0, kPhaseCodeChars); };
    if (const std::string* p = at(7))
        picks.nPSample = AtoiText(*p);
    if (const std::string* p = at(8))
        picks.descriptionOfP = description(*p);
    if (const std::string* p = at(9))
        picks.nSSample = AtoiText(*p);
    if (const std::string* p = at(10))
        picks.descriptionOfS = description(*p);
    if (const std::string* p = at(11))
        picks.nCodaSample = AtoiText(*p);
    return picks;
}

// Sets picks without a snapshot, a description dialog or a hand-off. A phase that is not given or
// is refused does not stop the others.
void ApplyCommandLinePicks(TremvikState& state, ShellFrame& frame, const CommandLinePicks& given) {
    // Without a recording there is no start time or rate to time the picks against.
    if (!state.bRecordingLoaded)
        return;
    const RecordingInfo& rec = state.Recording();
    // Indexed by the numeric value of Phase, so the order here must follow that of the
    // enumeration.
    const std::array<int, 3> aSample = {given.nPSample, given.nSSample, given.nCodaSample};
    bool bCodaPlaced = false;
    for (Phase phase : {Phase::P, Phase::S, Phase::Coda}) {
        const int nGiven = aSample[static_cast<int>(phase)];
        // -1 is the default of CommandLinePicks and means that no sample was given; it is skipped
        // without a note.
        if (nGiven == -1)
            continue;
        // Checked in 64 bits before any time is derived: a sample outside the recording is
        // no pick, and it is never moved onto another sample.
        const std::int64_t nIndex = std::int64_t{nGiven} - rec.nSampleOffset;
        // With an offset of 1000 and 500 samples, 1000 to 1499 are accepted: 1200 becomes index
        // 200, while 1500 becomes 500 and is refused. A rate of zero is refused too, as no time
        // can be derived from it.
        if (nIndex < 0 || nIndex >= std::int64_t{rec.nSamples} || rec.nSamplingRate == 0) {
            frame.NoteWhenHeadless(PickOutsideRecordingText(phase, nGiven));
            continue;
        }
        PhasePick& pick = state.picks[phase];
        pick.bSet = true;
        pick.nSample = static_cast<std::int32_t>(nIndex);
        // Remembered because ComputeIntervalPCoda also writes the coda pane, which should happen
        // only if a coda was placed here.
        bCodaPlaced = bCodaPlaced || phase == Phase::Coda;
        switch (phase) {
            case Phase::P:
                frame.SetStatusText(PickStatusPart::P, PickTimeText(phase, rec, pick));
                SetPhaseCode(state.handoff, Phase::P, given.descriptionOfP);
                frame.EnableCommand(Cmd::RemoveP, true);
                break;
            case Phase::S:
                frame.SetStatusText(PickStatusPart::S, PickTimeText(phase, rec, pick));
                SetPhaseCode(state.handoff, Phase::S, given.descriptionOfS);
                frame.EnableCommand(Cmd::RemoveS, true);
                break;
            case Phase::Coda:
                frame.EnableCommand(Cmd::RemoveCoda, true);
                break;
        }
        frame.EnableCommand(Cmd::RemoveAll, true);
    }
    // Runs after the loop, when both samples are in place, whichever of them were given.
    ComputeIntervalSP(state);
    if (bCodaPlaced)
        ComputeIntervalPCoda(state, frame);
}

}  // namespace tremvik
