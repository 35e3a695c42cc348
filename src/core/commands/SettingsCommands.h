#pragma once

namespace tremvik {

struct TremvikState;
class MainFrame;

// Settings > "Colour...": the colour dialog, then the three colours are stored.
void ColourCommand(TremvikState& state, MainFrame& frame);
// Settings > "User Text...": the user-text dialog, then the three labels are stored.
void UserTextCommand(TremvikState& state, MainFrame& frame);

}  // namespace tremvik
