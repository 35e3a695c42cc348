// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/commands/CommandRegistrars.h"
#include "core/commands/LocalMagnitudeOfPicks.h"
#include "core/commands/MouseInteraction.h"
#include "core/model/TremvikState.h"
#include "core/picking/DetectEvents.h"
#include "core/picking/Estimation.h"
#include "core/picking/Events.h"
#include "core/picking/PickPopup.h"
#include "core/picking/PickingFrame.h"
#include "core/picking/Picks.h"
#include "core/picking/SnapPick.h"
#include "core/picking/UndoPicks.h"
#include "core/shell/CommandIds.h"
#include "core/shell/CommandTable.h"

#include <tuple>

namespace tremvik {

// Fills the command table with the handlers for picks, events, triggers, undo, selection,
// amplitude readouts and the estimate. A menu entry and its toolbar button have separate ids, so
// an action offered in both places is added twice with the same effect. The handlers hold
// references to the state and the frame, which must therefore outlive every use of the table. They
// do no work of their own beyond choosing the function to call and, for the estimate, the order of
// two calls.
void RegisterPickingCommands(CommandTable& table, TremvikState& state, PickingFrame& frame) {
    for (auto [nMenu, nTool, phase] :
         {std::tuple{Cmd::InsertP, Cmd::InsertPTool, Phase::P},
          std::tuple{Cmd::InsertS, Cmd::InsertSTool, Phase::S},
          std::tuple{Cmd::InsertCoda, Cmd::InsertCodaTool, Phase::Coda}}) {
        const Phase armed = phase;  // clang cannot capture a structured binding
        // The phase is captured by value because the loop variable is gone by the time a command
        // runs; one handler then serves both ids.
        auto arm = [&state, &frame, armed] { ArmPick(state, frame, armed); };
        table.Add(nMenu, arm);
        table.Add(nTool, arm);
    }
    table.Add(Cmd::RemoveP, [&state, &frame] { RemoveP(state, frame); });
    table.Add(Cmd::RemoveS, [&state, &frame] { RemoveS(state, frame); });
    table.Add(Cmd::RemoveCoda, [&state, &frame] { RemoveCoda(state, frame); });
    table.Add(Cmd::RemoveAll, [&state, &frame] { RemoveAllPicks(state, frame); });
    table.Add(Cmd::RemoveAllTool, [&state, &frame] { RemoveAllPicks(state, frame); });
    table.Add(Cmd::NewEvent, [&state, &frame] { NewEvent(state, frame); });
    table.Add(Cmd::DeleteEvent, [&state, &frame] { DeleteEvent(state, frame); });
    table.Add(Cmd::EventsList, [&state, &frame] { OpenEventsList(state, frame); });
    table.Add(Cmd::DetectEvents, [&state, &frame] { DetectEvents(state, frame); });
    table.Add(Cmd::NextTrigger, [&state, &frame] { NextTrigger(state, frame); });
    table.Add(Cmd::PreviousTrigger, [&state, &frame] { PreviousTrigger(state, frame); });
    table.Add(Cmd::AcceptTrigger, [&state, &frame] { AcceptTrigger(state, frame); });
    table.Add(Cmd::SnapToOnset, [&state, &frame] { ToggleSnapToOnset(state, frame); });
    table.Add(Cmd::Undo, [&state, &frame] { UndoPickChange(state, frame); });
    table.Add(Cmd::Redo, [&state, &frame] { RedoPickChange(state, frame); });
    // The popup's commands share one function that tells them apart by id, so each handler carries
    // its own copy of nId.
    for (int nId : {Cmd::PopupDescribeP, Cmd::PopupDescribeS, Cmd::PopupRemoveP, Cmd::PopupRemoveS,
                    Cmd::PopupRemoveCoda, Cmd::PopupRemoveAll})
        table.Add(nId, [&state, &frame, nId] { RunPickPopupCommand(state, frame, nId); });
    // Edit and View switches of the mouse and its readout.
    for (int nId : {Cmd::Select, Cmd::SelectTool})
        table.Add(nId, [&state, &frame] { ArmSelect(state, frame); });
    for (int nId : {Cmd::DeSelect, Cmd::DeSelectTool})
        table.Add(nId, [&state, &frame] { DeSelect(state.view, frame); });
    // These toggles flip the flag in the view and set the menu marks themselves, so the handlers
    // pass on no checked state.
    table.Add(Cmd::DataTrace, [&state, &frame] { ToggleDataTrace(state.view, frame); });
    table.Add(Cmd::AmplitudeCounts, [&state, &frame] { ToggleCounts(state.view, frame); });
    table.Add(Cmd::AmplitudeVoltage, [&state, &frame] { ToggleVoltage(state.view, frame); });
    // The Wood-Anderson amplitude of the picks goes with the estimate, for ML beside it.
    for (const int nId : {Cmd::Estimate, Cmd::EstimateTool})
        table.Add(nId, [&state, &frame] {
            // Measured before the dialog opens, which takes the amplitude from the state. In the
            // other order it would find the result of an earlier estimate.
            MeasureAmplitudeOfPicks(state);
            OpenEstimation(state, frame);
        });
}

}  // namespace tremvik
