// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/startup/OpenDroppedFile.h"

#include "core/loading/LoadingFrame.h"
#include "core/model/TremvikState.h"
#include "core/startup/Startup.h"

namespace tremvik {

bool OpenDroppedFiles(TremvikState& state, LoadingFrame& frame,
                      const std::vector<std::string>& paths) {
    if (paths.empty() || paths[0].empty())
        return false;
    state.view.nMode = ModeNone;
    state.view.bCursorArmed = false;
    // The kind, and how many files make one recording, as on the command line.
    const std::uint8_t nPreviousKind = state.nFileKind;
    if (OpenCommandLineFiles(state, frame, paths, {}))
        return true;
    state.nFileKind = nPreviousKind;
    return false;
}

bool OpenDroppedFile(TremvikState& state, LoadingFrame& frame, const std::string& path) {
    return OpenDroppedFiles(state, frame, std::vector<std::string>{path});
}

}  // namespace tremvik
