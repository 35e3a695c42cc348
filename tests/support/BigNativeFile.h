// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "support/NativeFile.h"

namespace tremvik {

// Long native recordings written straight to disk, never held whole in memory, with a pattern
// that shows a lost, doubled or shifted stretch.

// Sample of channel ch at instant i: a slow swing plus a fast ripple (5 + ch cycles every 97
// samples), different per channel.
inline std::uint32_t BigFilePattern(std::uint64_t i, int ch) {
    const std::uint64_t slow = (i / 7 + 3000 * ch) % 20000;
    const std::uint64_t fast = (i * (5 + ch)) % 97;
    return static_cast<std::uint32_t>(8388608 - 10000 + slow + fast);
}

// Writes nInstants instants of the pattern from instant nFirst on; false when the file cannot
// be written whole.
inline bool WriteBigNativeFile(const std::string& path, std::uint16_t nRate,
                               std::uint64_t nInstants, std::uint64_t nFirst) {
    NativeFileFields fields;
    fields.nSamplingRate = nRate;
    fields.nInstants = 0;
    const std::vector<std::uint8_t> header = MakeNativeFile(fields);
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr)
        return false;
    bool bOk = std::fwrite(header.data(), 1, header.size(), f) == header.size();
    std::vector<std::uint8_t> chunk;
    for (std::uint64_t i = 0; i < nInstants && bOk; ++i) {
        for (int ch = 0; ch < 3; ++ch) {
            const std::uint32_t v = BigFilePattern(nFirst + i, ch);
            chunk.insert(chunk.end(),
                         {std::uint8_t(v), std::uint8_t(v >> 8), std::uint8_t(v >> 16)});
        }
        if (chunk.size() > (1u << 20) || i + 1 == nInstants) {
            bOk = std::fwrite(chunk.data(), 1, chunk.size(), f) == chunk.size();
            chunk.clear();
        }
    }
    return std::fclose(f) == 0 && bOk;
}

}  // namespace tremvik

namespace tremvik {

// A long native recording at 1000 samples per second written in large pieces of a fixed
// byte pattern: quick to write where only the length matters.
inline bool WriteLongNativeQuickly(const std::string& path, std::uint32_t nInstants,
                                   const std::string& station = "HUGE") {
    NativeFileFields fields;
    fields.station = station;
    fields.nSamplingRate = 1000;
    fields.nInstants = 0;
    const std::vector<std::uint8_t> header = MakeNativeFile(fields);
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr)
        return false;
    bool bOk = std::fwrite(header.data(), 1, header.size(), f) == header.size();
    std::vector<std::uint8_t> piece(std::size_t{9} << 20);
    for (std::size_t i = 0; i < piece.size(); ++i) piece[i] = static_cast<std::uint8_t>(i * 7);
    for (std::uint64_t nLeft = std::uint64_t{nInstants} * 9; nLeft > 0 && bOk;) {
        const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(nLeft, piece.size()));
        bOk = std::fwrite(piece.data(), 1, n, f) == n;
        nLeft -= n;
    }
    return std::fclose(f) == 0 && bOk;
}

}  // namespace tremvik
