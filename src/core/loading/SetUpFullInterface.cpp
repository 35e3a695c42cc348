// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/loading/SetUpFullInterface.h"

#include "core/dsp/UnitsSettings.h"
#include "core/loading/LoadingFrame.h"
#include "core/model/TremvikState.h"
#include "core/picking/SnapPick.h"
#include "core/picking/UndoPicks.h"
#include "core/shell/CommandIds.h"
#include "core/view/ViewOperations.h"
#include "core/view/ViewSettings.h"

namespace tremvik {

// Turns the window used while loading into the full interface on the first call; a flag in the
// state makes later calls return at once. The frame builds its controls first, since the layout,
// check marks and greying that follow act on them.
void SetUpFullInterface(TremvikState& state, LoadingFrame& frame) {
    if (state.bFullInterface)
        return;
    state.bFullInterface = true;
    frame.BuildFullInterface();
    LayoutStrips(state, frame);
    ShowViewChecks(state.view, frame);
    ShowSnapCheck(state, frame);
    ShowUnitsChecks(state, frame);
    const bool bP = state.picks[Phase::P].bSet;
    const bool bS = state.picks[Phase::S].bSet;
    const bool bCoda = state.picks[Phase::Coda].bSet;
    if (!bP)
        frame.EnableCommand(Cmd::RemoveP, false);
    if (!bS)
        frame.EnableCommand(Cmd::RemoveS, false);
    if (!bCoda)
        frame.EnableCommand(Cmd::RemoveCoda, false);
    // Stays enabled while even one pick is set: with only S placed, RemoveP and RemoveCoda are
    // greyed but this is not.
    if (!bP && !bS && !bCoda)
        frame.EnableCommand(Cmd::RemoveAll, false);
    UpdatePickHistoryCommands(state, frame);
}

}  // namespace tremvik
