#include "core/dsp/FilterSettingsStore.h"

#include <string>

#include "core/base/DecimalText.h"
#include "core/shell/SettingsPaths.h"

namespace tremvik {

FilterSettings ReadFilterSettings() {
    FilterSettings settings;
    ReadStoredFilterValues(settings);
    return settings;
}

void ReadStoredFilterValues(FilterSettings& settings) {
    SettingsPaths registry;
    std::uint32_t nNumber = 0;
    std::string text;
    if (registry.ReadNumber(RegKey::Filter, "Window", nNumber))
        settings.nWindow = static_cast<std::uint8_t>(nNumber & 0xFF);
    if (registry.ReadText(RegKey::Filter, "Fl", text))
        settings.dLowerCutoff = AtofText(text);
    if (registry.ReadText(RegKey::Filter, "Fu", text))
        settings.dUpperCutoff = AtofText(text);
    if (registry.ReadNumber(RegKey::Filter, "Taps", nNumber))
        settings.nTaps = nNumber;
}

}  // namespace tremvik
