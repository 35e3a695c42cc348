// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace tremvik {

// Conversions that keep a value inside the 32-bit range instead of wrapping or being
// undefined: long recordings, full-range samples and large zooms reach its ends.

inline std::int32_t SaturateToInt32(std::int64_t n) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        n, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// Toward zero, as a C cast would where it is defined; NaN gives 0.
inline std::int32_t TruncToInt32(double d) {
    if (std::isnan(d))
        return 0;
    if (d >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    if (d <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(d);
}

}  // namespace tremvik
