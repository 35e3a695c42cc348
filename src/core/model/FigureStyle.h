// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace tremvik {

// How a figure of the plot is coloured: as the window shows it, or for paper (black traces on
// white). The window on screen always keeps its own colours.
enum class FigureStyle : std::uint8_t { Screen = 0, Print = 1 };

}  // namespace tremvik
