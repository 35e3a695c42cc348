// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/formats/FormatDetection.h"

#include <cstring>

#include "core/formats/ascii/AsciiFile.h"
#include "core/formats/miniseed/MiniSeedRecord.h"

namespace tremvik {

bool LooksLikeEarthData(const std::uint8_t* p, std::size_t n) {
    return p && n >= 4 && (std::memcmp(p, "PR2", 4) == 0 || std::memcmp(p, "SSM", 4) == 0);
}

bool LooksLikeMiniSeed(const std::uint8_t* p, std::size_t n) {
    return LooksLikeMiniSeedRecord(p, n);
}

bool FirstBytesRuleOutMiniSeed(const std::uint8_t* p, std::size_t n, std::uint64_t nFileLength) {
    if (!p || LooksLikeMiniSeed(p, n))
        return false;
    if (n >= nFileLength)
        return true;
    // Noise records up to the end of these bytes leave the verdict to the rest of the file.
    bool bUndecided = false;
    FirstRecordSpot(p, n, &bUndecided);
    return !bUndecided;
}

bool FirstBytesRuleOutAscii(const std::uint8_t* p, std::size_t n, std::uint64_t nFileLength) {
    if (!p || LooksLikeAsciiRecording(p, n))
        return false;
    if (n >= nFileLength)
        return true;
    // The detector wants every byte a digit, a sign or a line space, and a first line of two
    // to four values: a wrong byte or an ended first line settles it, a first line still
    // going on at the end of these bytes does not.
    for (std::size_t i = 0; i < n; ++i) {
        const char c = static_cast<char>(p[i]);
        if (!((c >= '0' && c <= '9') || c == '-' || c == '+' || IsLineSpace(c)) || c == '\n')
            return true;
    }
    return false;
}

}  // namespace tremvik
