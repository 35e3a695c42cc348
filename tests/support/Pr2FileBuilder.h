// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstring>
#include <vector>

#include "support/MiniSeedRecordBuilder.h"

namespace tremvik {

// A PR2 file: the 456-byte header of station ST1, 5 March 14, 10:30:00, 100 samples per second
// and the given channel count, then nDataBytes of zero samples.
inline std::vector<std::uint8_t> MakePr2(std::uint16_t nComps, std::size_t nDataBytes,
                                         const char* szTag = "PR2") {
    std::vector<std::uint8_t> b(456 + nDataBytes, 0);
    std::memcpy(b.data(), szTag, 4);
    PutLe32(b, 4, 456);
    PutLe16(b, 8, 3);
    PutLe16(b, 10, 7);
    PutLe16(b, 12, 2);
    std::memcpy(&b[14], "DISK-0042", 9);
    std::memcpy(&b[26], "050314", 6);
    std::memcpy(&b[34], "103000", 6);
    PutLe16(b, 52, 1);
    PutLe16(b, 54, nComps);
    PutLe16(b, 56, 100);
    PutLe16(b, 58, 600);
    std::memcpy(&b[110], "ST1", 4);
    std::memcpy(&b[128], "CHA", 4);
    PutLe32(b, 132, 0x105);
    std::memcpy(&b[256], "MOD", 4);
    PutLe32(b, 260, 0x2A);
    PutLe32(b, 264, 12);
    PutLe32(b, 268, 3);
    PutLe32(b, 272, 0xFFFFFFFF);
    std::memcpy(&b[377], "$GPRMC,fix", 11);
    std::memcpy(&b[448], "DAT", 4);
    return b;
}

}  // namespace tremvik
