// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/picking/DetectEvents.h"

#include <algorithm>
#include <cstdio>

#include "core/base/DecimalText.h"
#include "core/model/TremvikState.h"
#include "core/picking/Events.h"
#include "core/picking/PickingFrame.h"
#include "core/picking/Picks.h"
#include "core/picking/RecordingTriggers.h"
#include "core/picking/UndoPicks.h"
#include "core/shell/SettingsPaths.h"
#include "core/view/ViewNavigation.h"

namespace tremvik {

namespace {

// Runs trigger detection over the loaded recording, then lets the analyst step through the
// triggers and turn one into an event. DetectEvents passes the stored parameters through the
// dialog and the detector, and only on success stores them again and replaces state.triggers.
// Stepping and accepting work on that list through state.nCurrentTrigger, which is -1 until a
// trigger has been gone to.
void ReadValue(SettingsPaths& reg, const char* szName, double& dValue) {
    std::string text;
    // A missing or empty text leaves dValue alone, so the default the caller put there stands.
    if (reg.ReadText(RegKey::Triggers, szName, text) && !text.empty())
        dValue = AtofText(text);
}

std::string Text(double d) {
    char sz[32];
    std::snprintf(sz, sizeof sz, "%.6g", d);
    return sz;
}

void GoToTrigger(TremvikState& state, ViewFrame& frame, int n) {
    // An index outside the list changes neither nCurrentTrigger nor the view: Next on the last of
    // 5 triggers asks for index 5, gets the message and stays at 4.
    if (state.triggers.empty() || n < 0 || n >= static_cast<int>(state.triggers.size())) {
        frame.SetStatusText(0, DetectText::NoTriggerToGoTo);
        return;
    }
    // Set before the status text is made, because TriggerStatusText reads the index from the
    // state.
    state.nCurrentTrigger = n;
    ScrollSampleToAThird(state, frame,
                         static_cast<int>(state.triggers[static_cast<std::size_t>(n)].nOn));
    frame.SetStatusText(0, TriggerStatusText(state));
}

}  // namespace

TriggerParameters ReadTriggerSettings(std::size_t nChannels) {
    TriggerParameters params = DefaultTriggerParameters(nChannels);
    SettingsPaths reg;
    ReadValue(reg, "Sta", params.dStaSeconds);
    ReadValue(reg, "Lta", params.dLtaSeconds);
    ReadValue(reg, "On", params.dOn);
    ReadValue(reg, "Off", params.dOff);
    std::uint32_t n = 0;
    if (reg.ReadNumber(RegKey::Triggers, "Coincidence", n))
        params.nCoincidence = static_cast<int>(n);
    if (reg.ReadNumber(RegKey::Triggers, "VerticalOnly", n))
        params.bVerticalOnly = n != 0;
    return params;
}

void WriteTriggerSettings(const TriggerParameters& params) {
    SettingsPaths reg;
    reg.WriteText(RegKey::Triggers, "Sta", Text(params.dStaSeconds));
    reg.WriteText(RegKey::Triggers, "Lta", Text(params.dLtaSeconds));
    reg.WriteText(RegKey::Triggers, "On", Text(params.dOn));
    reg.WriteText(RegKey::Triggers, "Off", Text(params.dOff));
    // Clamped at 0 because the cast is to an unsigned type, where -1 would be stored as
    // 4294967295.
    reg.WriteNumber(RegKey::Triggers, "Coincidence",
                    static_cast<std::uint32_t>(std::max(params.nCoincidence, 0)));
    reg.WriteNumber(RegKey::Triggers, "VerticalOnly", params.bVerticalOnly ? 1 : 0);
}

void DetectEvents(TremvikState& state, PickingFrame& frame) {
    if (!state.bRecordingLoaded || state.bCompanionLinked)
        return;
    TriggerParameters params = ReadTriggerSettings(state.Recording().nChannels);
    if (!frame.RunDetectEventsDialog(params))
        return;
    frame.SetWaitCursor(true);
    const RecordingTriggers found = DetectRecordingTriggers(state, params);
    frame.SetWaitCursor(false);
    // Returns before the settings and the list are touched, so the earlier triggers stay and
    // refused parameters are not stored.
    if (found.refusal) {
        frame.ShowMessage(*found.refusal);
        return;
    }
    WriteTriggerSettings(params);
    state.triggers.clear();
    for (const Trigger& t : found.triggers) state.triggers.push_back({t.nOn, t.nOff, t.dPeak});
    // The old index belonged to the old list. It stays at -1 when nothing was found, which makes
    // AcceptTrigger return at once.
    state.nCurrentTrigger = -1;
    frame.InvalidatePlot();
    if (state.triggers.empty())
        frame.SetStatusText(0, DetectText::NoTriggers);
    else
        GoToTrigger(state, frame, 0);
}

void NextTrigger(TremvikState& state, ViewFrame& frame) {
    GoToTrigger(state, frame, state.nCurrentTrigger + 1);
}

void PreviousTrigger(TremvikState& state, ViewFrame& frame) {
    // With no trigger gone to, this starts from the end: 5 triggers give index 4. An empty list
    // gives -1, which GoToTrigger refuses.
    GoToTrigger(state, frame,
                state.nCurrentTrigger < 0 ? static_cast<int>(state.triggers.size()) - 1
                                          : state.nCurrentTrigger - 1);
}

void AcceptTrigger(TremvikState& state, PickingFrame& frame) {
    if (!state.bRecordingLoaded || state.bCompanionLinked || state.nCurrentTrigger < 0 ||
        state.nCurrentTrigger >= static_cast<int>(state.triggers.size()))
        return;
    // One set pick is enough to call for a new event; without any, the current event takes the
    // trigger.
    bool bAny = false;
    for (const PhasePick& pick : state.picks.aPick) bAny = bAny || pick.bSet;
    if (bAny)
        NewEvent(state, frame);
    // Scrolls again because the view may have moved since the trigger was gone to.
    ScrollSampleToAThird(
        state, frame,
        static_cast<int>(state.triggers[static_cast<std::size_t>(state.nCurrentTrigger)].nOn));
    ArmPick(state, frame, Phase::P);
}

std::string TriggerStatusText(const TremvikState& state) {
    if (state.nCurrentTrigger < 0 ||
        state.nCurrentTrigger >= static_cast<int>(state.triggers.size()))
        return {};
    const TriggerMark& t = state.triggers[static_cast<std::size_t>(state.nCurrentTrigger)];
    const RecordingInfo& rec = state.Recording();
    // A sampling rate of 0 gives 0 s instead of a division by zero; 1240 samples at 100 per second
    // give 12.40 s. The indexes are unsigned, so nOff must not lie before nOn.
    const double dSeconds =
        rec.nSamplingRate ? static_cast<double>(t.nOff - t.nOn) / rec.nSamplingRate : 0.0;
    return " Trigger " + std::to_string(state.nCurrentTrigger + 1) + " of " +
           std::to_string(state.triggers.size()) + ":" +
           TimeOfDayText(InstantOfIndex(rec, static_cast<std::int64_t>(t.nOn))) + ", " +
           TwoDecimalText(dSeconds) + " s, peak " + TwoDecimalText(t.dPeak);
}

}  // namespace tremvik
