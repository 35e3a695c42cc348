// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/inspect/InspectViews.h"

#include "core/inspect/HeaderRows.h"
#include "core/inspect/InspectFrame.h"
#include "core/model/TremvikState.h"

namespace tremvik {

// Opens the header and data windows from the loaded recording, showing a wait cursor and a status
// text meanwhile. Both views do nothing until a recording is loaded.
void ShowHeaderView(TremvikState& state, InspectFrame& frame) {
    if (!state.bRecordingLoaded)
        return;
    frame.SetWaitCursor(true);
    frame.SetStatusText(0, "Please wait...");
    frame.OpenHeaderWindow(HeaderRowsOf(state));
    frame.SetStatusText(0, "Ready");
    frame.SetWaitCursor(false);
}

void ShowDataTableView(TremvikState& state, InspectFrame& frame, DataTableMode mode) {
    if (!state.bRecordingLoaded)
        return;
    frame.SetWaitCursor(true);
    frame.SetStatusText(0, "Please wait...");
    // The two modes touch different view state: decimal resets the mode before the table is taken,
    // while hexadecimal leaves the mode alone and disarms the cursor once the window is open.
    if (mode == DataTableMode::Decimal)
        state.view.nMode = ModeNone;
    frame.OpenDataWindow(TakeDataTable(state, mode, DataTableRange(state)));
    frame.SetStatusText(0, "Ready");
    if (mode == DataTableMode::Hexadecimal)
        state.view.bCursorArmed = false;
    frame.SetWaitCursor(false);
}

}  // namespace tremvik
