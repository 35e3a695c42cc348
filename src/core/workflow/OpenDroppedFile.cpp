/*
 * Loads a dropped file by setting up the state for a single native file and then running
 * StartLoad, which may replace that kind with the one it detects in the content.
 */
#include "core/workflow/OpenDroppedFile.h"

#include "core/model/TremvikState.h"
#include "core/workflow/LoadingPipeline.h"
#include "core/workflow/SetUpFullInterface.h"

namespace tremvik {

bool OpenDroppedFile(TremvikState& state, MainFrame& frame, const std::string& path) {
    if (path.empty())
        return false;
    state.nFileKind = FileKind::Native;
    state.view.nMode = ModeNone;
    state.view.bCursorArmed = false;
    state.szSelectedPath = path;
    // Leaves only slot 0 chosen, whatever an earlier import had selected.
    for (std::size_t k = 0; k < state.aSlot.size(); ++k) state.aSlot[k].bNotChosen = k != 0;
    state.Recording().szPath = path;
    SetUpFullInterface(state, frame);
    return StartLoad(state, frame, LoadMode::Open);
}

}  // namespace tremvik
