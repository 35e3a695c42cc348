// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "core/base/TimeWindow.h"

namespace tremvik {

struct TremvikState;
class ShellFrame;
class LoadingFrame;

// A window of an SDS archive: its folder, the streams (NET.STA.LOC.CHA with ? and *) and the
// time.
struct ArchiveWindow {
    std::string root;
    std::vector<std::string> streams;
    TimeWindow window;
};

// Reads the day files the window touches and puts the records that reach into the window, as
// one MiniSEED file, into slot 1; the load then takes the streams and cuts to the window.
// False, with the message shown, for a folder that is not there or holds no day file for the
// window; a damaged day file is read as far as it is sound, its faults kept as warnings of
// the load.
bool ReadArchiveWindow(TremvikState& state, ShellFrame& frame, const ArchiveWindow& archive);

// File > Open Archive... and `--sds`: reads the window and opens it as one recording.
bool OpenArchiveWindow(TremvikState& state, LoadingFrame& frame, const ArchiveWindow& archive);

// "Cannot open the archive "ROOT":\r\nREASON".
std::string CannotOpenArchiveMessage(const std::string& root, const std::string& reason);

}  // namespace tremvik
