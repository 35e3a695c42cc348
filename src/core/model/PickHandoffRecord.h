// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace tremvik {

// The 88-byte little-endian record sent to the companion program at every pick change.
// It also stores the P and S phase codes (offsets 48 and 68).
struct PickHandoffRecord {
    static constexpr std::size_t kSize = 88;
    std::array<std::uint8_t, kSize> abBytes{};

    std::int32_t Int32At(std::size_t nOffset) const;
    void SetInt32At(std::size_t nOffset, std::int32_t nValue);
};

// Byte offsets of the record's fields.
namespace HandoffOffset {
inline constexpr std::size_t RecordType = 0;
inline constexpr std::size_t Station = 4;  // 20 bytes, NUL-terminated
inline constexpr std::size_t Year = 24;
inline constexpr std::size_t Month = 28;  // first byte only, the other three stay 0
inline constexpr std::size_t Day = 32;
inline constexpr std::size_t PBlock = 36;  // each phase: sample, h, m, s, 0, ms [, code]
inline constexpr std::size_t SBlock = 56;
inline constexpr std::size_t CodaBlock = 76;
inline constexpr std::size_t Sample = 0;  // within a phase block
inline constexpr std::size_t Hour = 4;
inline constexpr std::size_t Minute = 5;
inline constexpr std::size_t Second = 6;
inline constexpr std::size_t Millisecond = 8;
inline constexpr std::size_t Code = 12;  // P and S only, 8 bytes
}  // namespace HandoffOffset

inline constexpr std::size_t kStationFieldSize = 20;
inline constexpr std::size_t kPhaseCodeFieldSize = 8;
inline constexpr std::size_t kPhaseCodeChars = 4;
inline constexpr std::uint32_t kHandoffDataId = 10;  // dwData of the message

}  // namespace tremvik
