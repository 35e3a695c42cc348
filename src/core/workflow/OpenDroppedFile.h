#pragma once

#include <string>

namespace tremvik {

struct TremvikState;
class MainFrame;

// A file dropped on the main window opens as File > "Open..." would with that file chosen.
// True when it was loaded.
bool OpenDroppedFile(TremvikState& state, MainFrame& frame, const std::string& path);

}  // namespace tremvik
