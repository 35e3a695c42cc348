#pragma once

#include <array>
#include <cstdint>

// The 88-byte little-endian record sent to the companion program at every pick change.
// It also stores the P and S phase codes (offsets 48 and 68).
struct PickHandoffRecord {
    static constexpr std::size_t kSize = 88;
    std::array<std::uint8_t, kSize> abBytes{};
};
