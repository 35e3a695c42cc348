// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace tremvik {

struct TremvikState;
class PickingFrame;

// Which items of the pick pop-up menu ("Wave Description") are enabled; "Remove All" always is.
struct PickPopupItems {
    bool bDescribeP = false;
    bool bDescribeS = false;
    bool bRemoveP = false;
    bool bRemoveS = false;
    bool bRemoveCoda = false;
};

PickPopupItems PickPopupItemsFor(const TremvikState& state);

// Right button in the main window: the pop-up menu when a pick is set, and the chosen command.
void OnPickPopupMenu(TremvikState& state, PickingFrame& frame);

// One command of the pop-up menu (32936, 32937, 32973 to 32976).
void RunPickPopupCommand(TremvikState& state, PickingFrame& frame, int nId);

}  // namespace tremvik
