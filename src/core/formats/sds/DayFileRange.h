// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/base/TimeWindow.h"

namespace tremvik {

// Reads of a day file of `code` only the records that may reach into the window: in a file of
// records of one length in time order (as archives write them), the first and the last are
// found by halving, one record read at each step; any other file is read whole. False, with
// the reason, when the file cannot be read.
bool ReadDayFileRange(const std::string& path, const std::string& code, const TimeWindow& window,
                      std::vector<std::uint8_t>& bytes, std::string& reason);

}  // namespace tremvik
