// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>

namespace tremvik {

// What one count of a channel is worth: value = count x dPerCount. Integer channels count in
// 1; floating-point channels in the power of ten that keeps their values within 24 bits. An
// instrument's sensitivity belongs here too, to turn values into physical units.
struct ChannelUnits {
    double dPerCount = 1.0;
};

using RecordingUnits = std::array<ChannelUnits, 3>;

}  // namespace tremvik
