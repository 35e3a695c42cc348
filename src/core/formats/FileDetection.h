#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace tremvik {

// A file kind recognised from a file's first bytes.
struct FileDetector {
    std::uint8_t nFileKind = 0;
    // True when the first bytes (all of them for a short file) look like this kind.
    bool (*Matches)(const std::uint8_t* pBytes, std::size_t nLength) = nullptr;
};

// How many leading bytes the detectors need at most.
inline constexpr std::size_t kDetectionBytes = 512;

// The kind of the first detector that recognises the bytes, or nothing.
std::optional<std::uint8_t> DetectFileKind(const std::uint8_t* pBytes, std::size_t nLength);
// The same for a file on disk (its first kDetectionBytes), and an ASCII recording by its
// name; nothing when it cannot be read.
std::optional<std::uint8_t> DetectFileKindOfFile(const std::string& path);

}  // namespace tremvik
