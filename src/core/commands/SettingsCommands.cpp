// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/commands/SettingsCommands.h"

#include "core/model/ChannelLabels.h"
#include "core/model/TremvikState.h"
#include "core/shell/SettingsPaths.h"
#include "core/view/ViewFrame.h"

namespace tremvik {

// Runs the dialogs for the colours and the channel labels, then stores the result and repaints the
// plot. Both commands first drop an armed mouse mode, so no pick or area is pending afterwards. A
// failed write brings up one message, but the new values stay in effect on screen.
void ColourCommand(TremvikState& state, ViewFrame& frame) {
    if (state.bFullInterface)
        frame.SetStatusText(0, "Select colours...");
    state.view.nMode = ModeNone;
    state.view.bCursorArmed = false;
    frame.RunColourDialog(state.colours);
    // However the dialog was left, the colours in effect are stored.
    SettingsPaths reg;
    bool bSaved = reg.WriteNumber(RegKey::Colors, "References", state.colours.references);
    // The && skips the remaining writes once one has failed.
    bSaved = bSaved && reg.WriteNumber(RegKey::Colors, "Waveform", state.colours.waveform);
    bSaved = bSaved && reg.WriteNumber(RegKey::Colors, "Background", state.colours.background);
    if (!bSaved)
        frame.ShowMessage(kSettingsNotSaved);
    frame.InvalidatePlot();
    if (state.bFullInterface)
        frame.SetStatusText(0, "Ready");
}

void UserTextCommand(TremvikState& state, ViewFrame& frame) {
    if (state.bFullInterface)
        frame.SetStatusText(0, "Type user text...");
    state.view.nMode = ModeNone;
    state.view.bCursorArmed = false;
    std::array<std::string, 3> labels;
    // The dialog edits copies; the strips change after it returns.
    for (int k = 0; k < 3; ++k) labels[k] = state.view.aStrip[k].label;
    frame.RunUserTextDialog(labels);
    SettingsPaths reg;
    bool bSaved = true;
    for (int k = 0; k < 3; ++k) {
        // Cut before it is stored, so screen and settings hold the same text. The label is set
        // even when an earlier write failed. Stored names count from 1: strip 0 uses
        // LabelValueName(1).
        state.view.aStrip[k].label = labels[k].substr(0, kMaxLabelChars);
        bSaved = bSaved &&
                 reg.WriteText(RegKey::Labels, LabelValueName(k + 1), state.view.aStrip[k].label);
    }
    if (!bSaved)
        frame.ShowMessage(kSettingsNotSaved);
    frame.InvalidatePlot();
    if (state.bFullInterface)
        frame.SetStatusText(0, "Ready");
}

}  // namespace tremvik
