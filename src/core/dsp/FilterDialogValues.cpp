#include "core/dsp/FilterDialogValues.h"

#include <cstdint>

#include "core/base/DecimalText.h"
#include "core/dsp/FilterSettingsStore.h"
#include "core/shell/SettingsPaths.h"

namespace tremvik {

FilterDialogFields OpenFilterDialogValues(FilterSettings& values) {
    ReadStoredFilterValues(values);
    FilterDialogFields fields;
    fields.szLower = TwoDecimalText(values.dLowerCutoff);
    fields.szUpper = TwoDecimalText(values.dUpperCutoff);
    fields.szTaps = std::to_string(static_cast<std::int32_t>(values.nTaps));
    fields.nWindowIndex = values.nWindow <= 2 ? values.nWindow : -1;
    return fields;
}

bool StoreFilterDialogValues(FilterSettings& values, int nSelection, std::string_view lower,
                             std::string_view upper, std::string_view taps) {
    SettingsPaths registry;
    bool bSaved = true;
    values.nWindow = static_cast<std::uint8_t>(nSelection & 0xFF);
    bSaved = bSaved && registry.WriteNumber(RegKey::Filter, "Window", values.nWindow);
    values.dLowerCutoff = AtofText(lower);
    bSaved = bSaved && registry.WriteText(RegKey::Filter, "Fl", lower);
    values.dUpperCutoff = AtofText(upper);
    bSaved = bSaved && registry.WriteText(RegKey::Filter, "Fu", upper);
    values.nTaps = static_cast<std::uint32_t>(AtoiText(taps));
    bSaved = bSaved && registry.WriteNumber(RegKey::Filter, "Taps", values.nTaps);
    return bSaved;
}

}  // namespace tremvik
