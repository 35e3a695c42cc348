#include "core/formats/FormatDetection.h"

#include <cstring>

#include "core/formats/MiniSeedRecord.h"

namespace tremvik {

bool LooksLikeEarthData(const std::uint8_t* p, std::size_t n) {
    return p && n >= 4 && (std::memcmp(p, "PR2", 4) == 0 || std::memcmp(p, "SSM", 4) == 0);
}

bool LooksLikeMiniSeed(const std::uint8_t* p, std::size_t n) {
    return LooksLikeMiniSeedRecord(p, n);
}

}  // namespace tremvik
