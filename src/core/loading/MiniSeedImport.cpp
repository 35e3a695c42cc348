// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/loading/MiniSeedImport.h"

#include <algorithm>
#include <array>

#include "core/loading/LoadingFrame.h"
#include "core/loading/LoadingPipeline.h"
#include "core/loading/SetUpFullInterface.h"
#include "core/model/TremvikState.h"

namespace tremvik {

// Turns up to three channel file choices into slot state and starts an Open load from them. The
// import command runs the dialog, stores its choices in the slots, and calls StartLoad only when
// it was left with Open and at least one path. A cancelled dialog or a refused load puts the
// previous file kind back, while the slots keep the choices.
void ChooseMiniSeedChannels(TremvikState& state, const std::vector<std::string>& paths) {
    state.nFileKind = FileKind::MiniSeed;
    for (std::size_t k = 0; k < state.aSlot.size(); ++k) {
        RecordingInfo& slot = state.aSlot[k];
        const bool bChosen = k < paths.size() && !paths[k].empty();
        slot.bNotChosen = !bChosen;
        if (bChosen)
            slot.path = paths[k];
    }
}

void ImportMiniSeedCommand(TremvikState& state, LoadingFrame& frame) {
    // As for Open: the kind changes only with the recording it describes.
    const std::uint8_t nPreviousKind = state.nFileKind;
    state.nFileKind = FileKind::MiniSeed;
    for (RecordingInfo& slot : state.aSlot) slot.bNotChosen = true;
    std::array<std::string, 3> paths;
    const bool bOpen = frame.RunMiniSeedDialog(paths);
    // The choices stay in the slots whatever the dialog ended with.
    ChooseMiniSeedChannels(state, {paths.begin(), paths.end()});
    const bool bAnyChosen =
        std::any_of(paths.begin(), paths.end(), [](const std::string& p) { return !p.empty(); });
    if (!bOpen || !bAnyChosen) {
        state.nFileKind = nPreviousKind;
        return;
    }
    SetUpFullInterface(state, frame);
    // Patterns and a window left by an earlier archive load must go first, or this load would
    // select streams and cut to that time.
    state.channelPatterns.clear();
    state.window.reset();
    state.bChannelsBySlot = true;
    if (!StartLoad(state, frame, LoadMode::Open))
        state.nFileKind = nPreviousKind;
}

}  // namespace tremvik
