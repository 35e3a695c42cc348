// SPDX-License-Identifier: GPL-3.0-or-later
// The process's own figures from /proc/self/status, for the memory tests and benchmarks.
#pragma once

#include <fstream>
#include <string>

namespace tremvik {

// A field of /proc/self/status in KiB ("VmSize", "VmRSS", "VmHWM", "VmPeak"), 0 when it is
// missing.
inline long StatusKiB(const char* szField) {
    std::ifstream status("/proc/self/status");
    const std::string field = std::string(szField) + ":";
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0)
            return std::stol(line.substr(field.size()));
    return 0;
}

}  // namespace tremvik
