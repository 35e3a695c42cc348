// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/picking/LocalMagnitudeSettings.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "core/picking/Estimation.h"
#include "core/shell/SettingsPaths.h"

namespace tremvik {

namespace {

// Loads and saves the magnitude constants and the amplitude window as decimal texts under one
// settings key. Loading starts from the defaults and replaces a value only when its text yields a
// usable number, so the caller gets a complete set. Saving writes the same names that loading
// reads.
void ReadDecimal(SettingsPaths& reg, const char* szName, double& dValue) {
    std::string text;
    if (!reg.ReadText(RegKey::Magnitude, szName, text) || text.empty())
        return;
    const double d = ParseLeadingNumber(text);
    // A result of 0 counts only when the text has no digit from 1 to 9: "0.00" sets 0, but a text
    // with a 5 in it that still parses to 0 leaves the default.
    if (std::isfinite(d) && (d != 0.0 || text.find_first_of("123456789") == std::string::npos))
        dValue = d;
}

bool WriteDecimal(SettingsPaths& reg, const char* szName, double dValue) {
    char sz[40];
    std::snprintf(sz, sizeof sz, "%.10g", dValue);
    return reg.WriteText(RegKey::Magnitude, szName, sz);
}

}  // namespace

LocalMagnitudeSettings LoadLocalMagnitudeSettings() {
    SettingsPaths reg;
    LocalMagnitudeSettings s;
    ReadDecimal(reg, "LogDistance", s.constants.dLogDistance);
    ReadDecimal(reg, "LinearDistance", s.constants.dLinearDistance);
    ReadDecimal(reg, "Constant", s.constants.dConstant);
    ReadDecimal(reg, "WindowSeconds", s.dWindowSeconds);
    if (!(s.dWindowSeconds > 0.0))
        s.dWindowSeconds = kDefaultAmplitudeWindowSeconds;
    return s;
}

bool SaveLocalMagnitudeSettings(const LocalMagnitudeSettings& s) {
    SettingsPaths reg;
    // The chain stops at the first failed write: values before it stay stored and those after it
    // are not tried.
    return WriteDecimal(reg, "LogDistance", s.constants.dLogDistance) &&
           WriteDecimal(reg, "LinearDistance", s.constants.dLinearDistance) &&
           WriteDecimal(reg, "Constant", s.constants.dConstant) &&
           WriteDecimal(reg, "WindowSeconds", s.dWindowSeconds);
}

}  // namespace tremvik
