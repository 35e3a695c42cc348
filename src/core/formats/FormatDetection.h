#pragma once

#include <cstddef>
#include <cstdint>

namespace tremvik {

// Content tests for telling a file's kind from its first bytes (all of them for a short file).

// An EarthData PR2 file: "PR2" or "SSM" and a NUL at byte 0.
bool LooksLikeEarthData(const std::uint8_t* pBytes, std::size_t nLength);
// A MiniSEED data record: a sequence number of digits, a quality indicator of D, R, Q, M or a
// blank, and blockette 1000 in the blockette chain; exactly what the reader takes as MiniSEED.
bool LooksLikeMiniSeed(const std::uint8_t* pBytes, std::size_t nLength);

}  // namespace tremvik
