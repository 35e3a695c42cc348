// SPDX-License-Identifier: GPL-3.0-or-later
// A file's bytes as a string, for the tests that read back what was written.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

namespace tremvik {

// Empty when the file cannot be read.
inline std::string FileContents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace tremvik
