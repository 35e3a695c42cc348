// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace tremvik {

// How many leading bytes the detectors need at most.
inline constexpr std::size_t kDetectionBytes = 512;

// The kind of the first detector that recognises the bytes, or nothing.
std::optional<std::uint8_t> DetectFileKind(const std::uint8_t* pBytes, std::size_t nLength);
// The same for a file on disk (its first kDetectionBytes), and an ASCII recording by its
// name; nothing when it cannot be read.
std::optional<std::uint8_t> DetectFileKindOfFile(const std::string& path);

}  // namespace tremvik
