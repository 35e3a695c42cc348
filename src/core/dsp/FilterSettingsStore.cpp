// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/dsp/FilterSettingsStore.h"

#include <algorithm>
#include <string>

#include "core/base/DecimalText.h"
#include "core/dsp/FilterCheck.h"
#include "core/shell/SettingsPaths.h"

namespace tremvik {

// Moves a FilterSettings between memory and the filter section of the settings store, one named
// value per field. Reading starts from the struct's defaults and replaces only the values it
// finds, so a missing entry leaves its field alone. Writing goes value by value, with the kind,
// order and passes written last through the SettingsPaths the caller already holds.
FilterSettings ReadFilterSettings() {
    FilterSettings settings;
    ReadStoredFilterValues(settings);
    return settings;
}

void ReadStoredFilterValues(FilterSettings& settings) {
    SettingsPaths registry;
    std::uint32_t nNumber = 0;
    std::string text;
    // Only the low byte survives, so a stored 258 becomes window 2.
    if (registry.ReadNumber(RegKey::Filter, "Window", nNumber))
        settings.nWindow = static_cast<std::uint8_t>(nNumber & 0xFF);
    if (registry.ReadText(RegKey::Filter, "Fl", text))
        settings.dLowerCutoff = AtofText(text);
    if (registry.ReadText(RegKey::Filter, "Fu", text))
        settings.dUpperCutoff = AtofText(text);
    if (registry.ReadNumber(RegKey::Filter, "Taps", nNumber))
        settings.nTaps = nNumber;
    // The kinds beside the band values: an unknown kind number keeps the FIR.
    if (registry.ReadNumber(RegKey::Filter, "Kind", nNumber) && nNumber <= 3)
        settings.kind = static_cast<FilterKind>(nNumber);
    // Capped before the cast, so that 4294967295 becomes 1000 and not a negative order.
    if (registry.ReadNumber(RegKey::Filter, "Order", nNumber))
        settings.nOrder = static_cast<int>(std::min<std::uint32_t>(nNumber, 1000));
    // Only 1 means causal; 0 or 7 reads as zero-phase, just like 2.
    if (registry.ReadNumber(RegKey::Filter, "Passes", nNumber))
        settings.bZeroPhase = nNumber != 1;
}

bool WriteFilterSettings(const FilterSettings& settings) {
    SettingsPaths registry;
    // The chain stops at the first write that fails, and nothing here undoes the earlier ones.
    return registry.WriteNumber(RegKey::Filter, "Window", settings.nWindow) &&
           registry.WriteText(RegKey::Filter, "Fl", CornerText(settings.dLowerCutoff)) &&
           registry.WriteText(RegKey::Filter, "Fu", CornerText(settings.dUpperCutoff)) &&
           registry.WriteNumber(RegKey::Filter, "Taps", settings.nTaps) &&
           WriteFilterKind(registry, settings);
}

bool WriteFilterKind(SettingsPaths& registry, const FilterSettings& settings) {
    return registry.WriteNumber(RegKey::Filter, "Kind",
                                static_cast<std::uint32_t>(settings.kind)) &&
           registry.WriteNumber(RegKey::Filter, "Order",
                                static_cast<std::uint32_t>(settings.nOrder)) &&
           registry.WriteNumber(RegKey::Filter, "Passes", settings.bZeroPhase ? 2 : 1);
}

}  // namespace tremvik
