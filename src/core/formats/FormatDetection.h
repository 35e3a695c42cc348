// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>

namespace tremvik {

// Content tests for telling a file's kind from its first bytes (all of them for a short file).

// An EarthData PR2 file: "PR2" or "SSM" and a NUL at byte 0.
bool LooksLikeEarthData(const std::uint8_t* pBytes, std::size_t nLength);
// MiniSEED: a first record (after any noise records) whose fixed header is that of a data
// record (a sequence number of digits, a quality indicator of D, R, Q, M or a blank, a valid
// time of day, a plausible year and day) or of a SEED volume's control header (V, A, S, T and
// a blockette type); the reader then gives its own reason for what it refuses.
bool LooksLikeMiniSeed(const std::uint8_t* pBytes, std::size_t nLength);

// How many leading bytes a file is probed with before it is read whole: room for the first
// record's fixed header and its blockettes.
inline constexpr std::size_t kProbeBytes = 4096;

// Whether the first nLength bytes of a file of nFileLength bytes settle that the detector
// refuses the whole file: true only when no byte after them could change its verdict.
bool FirstBytesRuleOutMiniSeed(const std::uint8_t* pBytes, std::size_t nLength,
                               std::uint64_t nFileLength);
bool FirstBytesRuleOutAscii(const std::uint8_t* pBytes, std::size_t nLength,
                            std::uint64_t nFileLength);

}  // namespace tremvik
