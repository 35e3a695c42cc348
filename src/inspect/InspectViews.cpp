/*
 * Opens the header and data windows for a loaded recording and does nothing without one. The wait
 * cursor and the status text frame the gathering of the rows.
 */
#include "inspect/InspectViews.h"

#include "app/MainFrame.h"
#include "app/TremvikState.h"
#include "inspect/HeaderRows.h"

void ShowHeaderView(TremvikState& state, MainFrame& frame) {
    if (!state.bRecordingLoaded)
        return;
    frame.SetWaitCursor(true);
    frame.SetStatusText(0, "Please wait...");
    frame.OpenHeaderWindow(HeaderRowsOf(state));
    frame.SetStatusText(0, "Ready");
    frame.SetWaitCursor(false);
}

void ShowDataTableView(TremvikState& state, MainFrame& frame, DataTableMode mode) {
    if (!state.bRecordingLoaded)
        return;
    frame.SetWaitCursor(true);
    frame.SetStatusText(0, "Please wait...");
    // Decimal resets the mode before the range and table are taken from the state; hexadecimal
    // disarms the cursor only afterwards.
    if (mode == DataTableMode::Decimal)
        state.view.nMode = ModeNone;
    frame.OpenDataWindow(TakeDataTable(state, mode, DataTableRange(state)));
    frame.SetStatusText(0, "Ready");
    if (mode == DataTableMode::Hexadecimal)
        state.view.bCursorArmed = false;
    frame.SetWaitCursor(false);
}
