// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/shell/KeysAndMouse.h"

namespace tremvik {

namespace {

// Holds the help text for keys and mouse as a fixed table and hands it out as a read-only view.
// The rows are words only: no key is bound through them, so a change to what a key does has to be
// repeated here by hand. The order of the rows is the order in which readers of the view meet
// them.
constexpr KeyHelpRow kRows[] = {
    {"Wheel", "Zoom in time about the pointer, in the steps of + and -"},
    {"Shift+Wheel, horizontal wheel", "Scroll in time"},
    {"Ctrl+Wheel", "Zoom in amplitude, as Page Up and Page Down"},
    {"+", "Fewer samples on the screen (stretch in time)"},
    {"-", "More samples on the screen (compress in time)"},
    {"Page Up", "Larger traces (Y Zoom In)"},
    {"Page Down", "Smaller traces (Y Zoom Out)"},
    {"Left, Right", "Scroll by a line"},
    {"Ctrl+Left, Ctrl+Right", "Scroll by a page"},
    {"Home", "Go to the start of the recording"},
    {"End", "Go to the end of the recording"},
    {"Ctrl+G", "Go To Time...: centre the traces on a time of day or a full ISO 8601 time"},
    {"P", "Insert P: the next left click places the P pick"},
    {"S", "Insert S: the next left click places the S pick"},
    {"C", "Insert Coda: the next left click places the end of the coda"},
    {"N", "New Event: a new, empty event becomes current"},
    {"], [", "Next Trigger, Previous Trigger of Detect Events..."},
    {"Ctrl+Z", "Undo the last change of the picks"},
    {"Ctrl+Y, Ctrl+Shift+Z", "Redo the change just undone"},
    {"Ctrl+S", "Save Picks...: QuakeML (.xml) or HYPO71 phase lines (.txt)"},
    {"Esc", "Drop an armed pick or area; with nothing armed, close the program"},
    {"Left button", "Place the armed pick; drag the armed zoom area or selection"},
    {"Right button", "Pick menu: describe P or S, remove picks"},
    {"Mouse over the traces", "Date, time and sample under the pointer in the status bar"},
    {"Drop a file", "Open it, as File > Open... does"},
};

}  // namespace

// The view needs no owner and stays valid for the whole run, because the table and the literals
// its rows point to have static storage.
std::span<const KeyHelpRow> KeysAndMouseRows() {
    return kRows;
}

}  // namespace tremvik
