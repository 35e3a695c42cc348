/*
 * Recognises file formats from their first bytes alone.
 */
#include "formats/FormatDetection.h"

#include <cstring>

bool LooksLikeEarthData(std::span<const std::uint8_t> head) {
    // Comparing 4 bytes includes the terminating zero of the literal, so "PR2x" does not match.
    return head.size() >= 4 &&
           (std::memcmp(head.data(), "PR2", 4) == 0 || std::memcmp(head.data(), "SSM", 4) == 0);
}

bool LooksLikeMiniSeed(std::span<const std::uint8_t> head) {
    if (head.size() < 64)
        return false;
    for (std::size_t i = 0; i < 6; ++i) {
        const std::uint8_t b = head[i];
        if (!((b >= '0' && b <= '9') || b == ' ' || b == 0))
            return false;
    }
    const std::uint8_t q = head[6];
    if (q != 'D' && q != 'R' && q != 'Q' && q != 'M')
        return false;
    // 0x03E8 is 1000, accepted in either byte order.
    return (head[48] == 0xE8 && head[49] == 0x03) || (head[48] == 0x03 && head[49] == 0xE8);
}
