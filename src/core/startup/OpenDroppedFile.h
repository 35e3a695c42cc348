#pragma once

#include <string>
#include <vector>

namespace tremvik {

struct TremvikState;
class MainFrame;

// A file dropped on the main window opens as File > "Open..." would with that file chosen.
// True when it was loaded.
bool OpenDroppedFile(TremvikState& state, MainFrame& frame, const std::string& path);
// Several files dropped at once: up to three MiniSEED files make one recording, as on the
// command line; the reader is chosen from the content.
bool OpenDroppedFiles(TremvikState& state, MainFrame& frame, const std::vector<std::string>& paths);

}  // namespace tremvik
