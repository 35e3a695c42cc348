// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/picking/LocalMagnitude.h"

namespace tremvik {

// The ML formula's constants and the amplitude window under the Magnitude key ("LogDistance",
// "LinearDistance", "Constant", "WindowSeconds", as decimal texts); each unreadable value keeps
// its IASPEI default, a window of 0 or less the default window.
struct LocalMagnitudeSettings {
    LocalMagnitudeConstants constants;
    double dWindowSeconds = kDefaultAmplitudeWindowSeconds;
};
LocalMagnitudeSettings LoadLocalMagnitudeSettings();
bool SaveLocalMagnitudeSettings(const LocalMagnitudeSettings& settings);

}  // namespace tremvik
