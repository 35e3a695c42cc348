// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/commands/FileCommands.h"

#include "core/loading/LoadingFrame.h"
#include "core/loading/LoadingPipeline.h"
#include "core/loading/OpenArchive.h"
#include "core/loading/SetUpFullInterface.h"
#include "core/model/TremvikState.h"
#include "core/shell/SettingsPaths.h"

namespace tremvik {

void OpenCommand(TremvikState& state, LoadingFrame& frame, std::uint8_t nFileKind) {
    const std::uint8_t nPreviousKind = state.nFileKind;
    state.nFileKind = nFileKind;
    // The window asks which channels, when a file holds more than three.
    state.channelPatterns.clear();
    state.bChannelsBySlot = false;
    state.window.reset();
    // The kind stays that of the recording in memory unless this file replaces it, so that
    // a later Append or the header view do not read the old recording as the new kind.
    if (!ChooseFile(state, frame)) {
        state.nFileKind = nPreviousKind;
        return;
    }
    SetUpFullInterface(state, frame);
    if (!StartLoad(state, frame, LoadMode::Open))
        state.nFileKind = nPreviousKind;
}

void OpenArchiveCommand(TremvikState& state, LoadingFrame& frame) {
    ArchiveWindow archive;
    SettingsPaths reg;
    reg.ReadText(RegKey::Archive, "Folder", archive.root);
    if (!frame.RunArchiveDialog(archive))
        return;
    reg.WriteText(RegKey::Archive, "Folder", archive.root);
    OpenArchiveWindow(state, frame, archive);
}

void AppendCommand(TremvikState& state, LoadingFrame& frame) {
    if (!ChooseFile(state, frame))
        return;
    if (state.Recording().bAppendAllowed) {
        StartLoad(state, frame, LoadMode::Append);
        return;
    }
    frame.SetStatusText(0, state.bRecordingLoaded ? "A file has already been appended..."
                                                  : "At first, a file must be opened...");
}

}  // namespace tremvik
