/*
 * Builds the full interface on the first call only, lays out the strips again and disables the
 * remove commands that have no pick to act on.
 */
#include "view/SetUpFullInterface.h"

#include "app/CommandIds.h"
#include "app/MainFrame.h"
#include "app/TremvikState.h"
#include "view/ViewOperations.h"

void SetUpFullInterface(TremvikState& state, MainFrame& frame) {
    if (state.bFullInterface)
        return;
    // Set before the build, so a nested call returns at once.
    state.bFullInterface = true;
    frame.BuildFullInterface();
    LayoutStrips(state, frame);
    const bool bP = state.picks[Phase::P].bSet != 0;
    const bool bS = state.picks[Phase::S].bSet != 0;
    const bool bCoda = state.picks[Phase::Coda].bSet != 0;
    if (!bS)
        frame.EnableCommand(Cmd::RemoveS, false);
    if (!bCoda)
        frame.EnableCommand(Cmd::RemoveCoda, false);
    if (!bP && !bS && !bCoda)
        frame.EnableCommand(Cmd::RemoveAll, false);
}
