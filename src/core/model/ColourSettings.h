// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace tremvik {

// Colours as 0x00BBGGRR: red in the low byte, as they are stored.
using Colour = std::uint32_t;

inline constexpr Colour MakeColour(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return Colour(r) | (Colour(g) << 8) | (Colour(b) << 16);
}
inline constexpr std::uint8_t RedOf(Colour c) {
    return c & 0xFF;
}
inline constexpr std::uint8_t GreenOf(Colour c) {
    return (c >> 8) & 0xFF;
}
inline constexpr std::uint8_t BlueOf(Colour c) {
    return (c >> 16) & 0xFF;
}

struct ColourSettings {
    Colour background = MakeColour(0, 0, 0);
    Colour references = MakeColour(255, 255, 255);
    Colour waveform = MakeColour(255, 255, 0);
};

}  // namespace tremvik
