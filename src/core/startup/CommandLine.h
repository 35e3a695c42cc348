// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/startup/CommandLineOptions.h"

namespace tremvik {

// Parses the arguments after the program name into the form to run and its options.
CommandLineOptions ParseCommandLine(const std::vector<std::string>& args);

// The text of --help.
std::string UsageText();
// The text of --version.
std::string VersionText();

// The companion's positions 1 to 6, each optional from the end (the picks of positions 7 to
// 11 are read by CommandLinePicksFromArgs).
struct CompanionCommandLine {
    std::string strFileType;    // "dat", "evn" or anything else
    int nCommandFileType = -1;  // 0 "dat", 1 "evn", -1 other
    int nStationBlock = 0;
    std::string strMainFilename;
    std::string strAttachedFilename;  // "dat" only; empty: none
    std::optional<int> nFileKind;     // absent: FileKind stays 1
};

CompanionCommandLine ParseCompanionPositions(const std::vector<std::string>& positions);

}  // namespace tremvik
