#include "core/formats/FormatDetection.h"

#include <cstring>

namespace tremvik {

bool LooksLikeEarthData(const std::uint8_t* p, std::size_t n) {
    return p && n >= 4 && (std::memcmp(p, "PR2", 4) == 0 || std::memcmp(p, "SSM", 4) == 0);
}

bool LooksLikeMiniSeed(const std::uint8_t* p, std::size_t n) {
    if (!p || n < 64)
        return false;
    for (std::size_t i = 0; i < 6; ++i) {
        const std::uint8_t b = p[i];
        if (!((b >= '0' && b <= '9') || b == ' ' || b == 0))
            return false;
    }
    const std::uint8_t q = p[6];
    if (q != 'D' && q != 'R' && q != 'Q' && q != 'M')
        return false;
    return (p[48] == 0xE8 && p[49] == 0x03) || (p[48] == 0x03 && p[49] == 0xE8);
}

}  // namespace tremvik
