// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace tremvik {

class ViewFrame;
struct TremvikState;

// Settings > "Colour...": the colour dialog, then the three colours are stored.
void ColourCommand(TremvikState& state, ViewFrame& frame);
// Settings > "User Text...": the user-text dialog, then the three labels are stored.
void UserTextCommand(TremvikState& state, ViewFrame& frame);

}  // namespace tremvik
