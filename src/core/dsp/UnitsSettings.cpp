// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/dsp/UnitsSettings.h"

#include <cmath>
#include <cstdio>

#include "core/dsp/RefreshTraces.h"
#include "core/model/TremvikState.h"
#include "core/shell/CommandIds.h"
#include "core/shell/SettingsPaths.h"
#include "core/shell/ShellFrame.h"
#include "core/view/ViewFrame.h"

namespace tremvik {

namespace {

// The index into this array is the numeric value of TraceUnits, which ShowUnitsChecks compares
// with the position, so the order must follow the enum.
constexpr std::array<int, 5> kUnitsCommands = {Cmd::UnitsCounts, Cmd::UnitsVelocity,
                                               Cmd::UnitsDisplacement, Cmd::UnitsAcceleration,
                                               Cmd::UnitsWoodAnderson};

// Keeps ten significant digits, so a value read back can differ slightly from the one saved: 1/3
// becomes 0.3333333333.
std::string NumberText(double d) {
    char sz[40];
    std::snprintf(sz, sizeof sz, "%.10g", d);
    return sz;
}

}  // namespace

// A value that is absent or refused leaves the state as it was, so the caller's defaults survive.
// The sensitivities differ: one that is stored but not valid becomes 0.
void ReadUnitsSettings(TremvikState& state) {
    SettingsPaths reg;
    UnitsState& u = state.units;
    std::uint32_t n = 0;
    if (reg.ReadNumber(RegKey::Units, "Units", n) && n <= 4)
        u.units = static_cast<TraceUnits>(n);
    std::string text;
    if (reg.ReadText(RegKey::Units, "WaterLevel", text)) {
        // strtod gives 0 for text that holds no number, which the test below then refuses.
        const double d = std::strtod(text.c_str(), nullptr);
        if (d > 0 && std::isfinite(d))
            u.settings.dWaterLevelDb = d;
    }
    if (reg.ReadText(RegKey::Units, "PreFilter", text)) {
        std::array<double, 4> f{};
        // All four corners must be there. The empty text that SaveResponseSettings writes for no
        // pre-filter fails this test and leaves the setting alone.
        if (std::sscanf(text.c_str(), "%lf %lf %lf %lf", &f[0], &f[1], &f[2], &f[3]) == 4) {
            // The corners are tried on a copy, together with the water level read above, so a
            // refused set never reaches the state.
            ResponseSettings s = u.settings;
            s.preFilter = f;
            if (AreValidResponseSettings(s))
                u.settings = s;
        }
    }
    for (int k = 0; k < 3; ++k)
        if (reg.ReadText(RegKey::Sensitivity, "Channel" + std::to_string(k + 1), text)) {
            const double d = std::strtod(text.c_str(), nullptr);
            u.adSensitivity[static_cast<std::size_t>(k)] = IsValidSensitivity(d) ? d : 0.0;
        }
}

std::string ReadStationXmlFolder() {
    std::string folder;
    SettingsPaths().ReadText(RegKey::Units, "Folder", folder);
    return folder;
}

void WriteStationXmlFolder(const std::string& folder) {
    SettingsPaths().WriteText(RegKey::Units, "Folder", folder);
}

void ShowUnitsChecks(const TremvikState& state, ShellFrame& frame) {
    for (std::size_t k = 0; k < kUnitsCommands.size(); ++k)
        frame.CheckCommand(kUnitsCommands[k], static_cast<std::size_t>(state.units.units) == k);
}

void ChooseTraceUnits(TremvikState& state, ViewFrame& frame, TraceUnits units) {
    const TraceUnits previous = state.units.units;
    state.units.units = units;
    // The new unit is already in the state here because the refresh works from the state. The
    // check marks and the stored number come after it, so both show the unit that is really in
    // force, even after a failed refresh.
    if (!RefreshTraces(state, frame))
        state.units.units = previous;
    ShowUnitsChecks(state, frame);
    SettingsPaths().WriteNumber(RegKey::Units, "Units",
                                static_cast<std::uint32_t>(state.units.units));
}

bool IsValidSensitivity(double d) {
    return std::isfinite(d) && d > 0.0;
}

bool AreValidResponseSettings(const ResponseSettings& s) {
    // Written as a negated comparison so that NaN is refused too.
    if (!(s.dWaterLevelDb > 0.0) || !std::isfinite(s.dWaterLevelDb))
        return false;
    if (!s.preFilter)
        return true;
    const auto& f = *s.preFilter;
    // A NaN in any corner fails one of these comparisons, and the first three corners lie below
    // the last, so only the last needs the test for infinity.
    return f[0] > 0.0 && f[0] < f[1] && f[1] < f[2] && f[2] < f[3] && std::isfinite(f[3]);
}

void SaveResponseSettings(const ResponseSettings& s) {
    SettingsPaths reg;
    reg.WriteText(RegKey::Units, "WaterLevel", NumberText(s.dWaterLevelDb));
    std::string text;
    // Corners 0.1, 0.2, 10 and 20 become "0.1 0.2 10 20", the form that ReadUnitsSettings scans.
    if (s.preFilter)
        for (double d : *s.preFilter) text += (text.empty() ? "" : " ") + NumberText(d);
    reg.WriteText(RegKey::Units, "PreFilter", text);
}

void SaveChannelSensitivity(const std::array<double, 3>& ad) {
    SettingsPaths reg;
    for (int k = 0; k < 3; ++k)
        reg.WriteText(RegKey::Sensitivity, "Channel" + std::to_string(k + 1),
                      NumberText(ad[static_cast<std::size_t>(k)]));
}

}  // namespace tremvik
