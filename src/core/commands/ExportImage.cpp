// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/commands/ExportImage.h"

#include "core/model/TremvikState.h"
#include "core/view/ViewFrame.h"

namespace tremvik {

// Takes the path from the dialog, derives the image format from it and has the frame write the
// plot, reporting through the status pane or a message.
void ExportImageCommand(TremvikState& state, ViewFrame& frame) {
    if (!state.bRecordingLoaded) {
        frame.SetStatusText(0, "At first, a file must be opened...");
        return;
    }
    // Disarmed before the dialog opens, so the cursor stays disarmed even if the dialog is
    // cancelled.
    state.view.bCursorArmed = false;
    std::string path;
    if (!frame.ChooseImageFileDialog(path))
        return;
    // Settled before writing starts, so an unknown type leaves the disk untouched.
    const std::optional<ImageFormat> format = ImageFormatOfPath(path);
    if (!format) {
        frame.ShowMessage(UnknownImageTypeMessage(path));
        return;
    }
    frame.SetWaitCursor(true);
    const bool bWritten = frame.WritePlotImage(path, *format);
    frame.SetWaitCursor(false);
    if (!bWritten)
        frame.ShowMessage("Cannot write " + path);
    else
        frame.SetStatusText(0, "Ready");
}

}  // namespace tremvik
