// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace tremvik {

enum class FilterMode : std::uint8_t { Normal = 0, Filter = 1 };

}  // namespace tremvik
