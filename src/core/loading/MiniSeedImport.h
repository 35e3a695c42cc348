// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace tremvik {

struct TremvikState;
class LoadingFrame;

// File > Import > "MiniSeed": the "Open Channels" dialog, then, when it was left with Open,
// the import of the chosen channel files.
void ImportMiniSeedCommand(TremvikState& state, LoadingFrame& frame);

// Slots 1, 2, 3 take up to three channel files in order, as the dialog would; the slots
// without a file are not chosen. Sets the file kind to MiniSEED.
void ChooseMiniSeedChannels(TremvikState& state, const std::vector<std::string>& paths);

}  // namespace tremvik
