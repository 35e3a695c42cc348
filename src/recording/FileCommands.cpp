/*
 * Runs the open and append commands: both let ChooseFile settle the file and stop when it returns
 * false, then pass the matching LoadMode to StartLoad.
 */
#include "recording/FileCommands.h"

#include "app/MainFrame.h"
#include "app/TremvikState.h"
#include "recording/LoadingPipeline.h"
#include "view/SetUpFullInterface.h"

void OpenCommand(TremvikState& state, MainFrame& frame, std::uint8_t nFileKind) {
    state.nFileKind = nFileKind;
    if (!ChooseFile(state, frame))
        return;
    SetUpFullInterface(state, frame);
    StartLoad(state, frame, LoadMode::Open);
}

void AppendCommand(TremvikState& state, MainFrame& frame) {
    if (!ChooseFile(state, frame))
        return;
    // Append needs bAppendAllowed; a refusal shows one of two texts, picked by bRecordingLoaded.
    if (state.Recording().bAppendAllowed) {
        StartLoad(state, frame, LoadMode::Append);
        return;
    }
    frame.SetStatusText(0, state.bRecordingLoaded ? "A file has already been appended..."
                                                  : "At first, a file must be opened...");
}
