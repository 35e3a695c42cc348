// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace tremvik {

class LoadingFrame;
struct TremvikState;

// A file dropped on the main window opens as File > "Open..." would with that file chosen.
// True when it was loaded.
bool OpenDroppedFile(TremvikState& state, LoadingFrame& frame, const std::string& path);
// Several files dropped at once: up to three MiniSEED files make one recording, as on the
// command line; the reader is chosen from the content.
bool OpenDroppedFiles(TremvikState& state, LoadingFrame& frame,
                      const std::vector<std::string>& paths);

}  // namespace tremvik
