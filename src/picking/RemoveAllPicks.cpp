/*
 * Drops the picks and brings the interface in line: the mode is reset, the removal commands are
 * disabled and the plot is repainted. Status texts change only with the full interface.
 */
#include "picking/RemoveAllPicks.h"

#include "app/CommandIds.h"
#include "app/MainFrame.h"
#include "app/TremvikState.h"

void RemoveAllPicks(TremvikState& state, MainFrame& frame)
{
    state.picks = PhasePicks{};
    state.view.nMode = ModeNone;
    if (state.bFullInterface) {
        frame.SetStatusText(5, "");
        frame.SetStatusText(6, "");
        frame.SetStatusText(7, "");
        frame.SetStatusText(0, "Ready");
    }
    frame.EnableCommand(Cmd::RemoveS, false);
    frame.EnableCommand(Cmd::RemoveCoda, false);
    frame.EnableCommand(Cmd::RemoveAll, false);
    frame.EnableCommand(32979, false);
    frame.InvalidatePlot();
}
