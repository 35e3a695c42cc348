// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/dsp/FilterDialogValues.h"

#include <cstdint>

#include "core/base/DecimalText.h"
#include "core/dsp/FilterCheck.h"
#include "core/dsp/FilterSettingsStore.h"
#include "core/shell/SettingsPaths.h"

namespace tremvik {

// Carries filter settings between the store, the run's values and the texts of the dialog. Opening
// lays the stored values over the run's and formats them; at OK the texts are parsed back,
// checked, then written to both. The storing functions check nothing themselves, so
// CheckFilterDialogInput has to come first.
FilterDialogFields OpenFilterDialogValues(FilterSettings& values) {
    ReadStoredFilterValues(values);
    FilterDialogFields fields;
    fields.lowerText = TwoDecimalText(values.dLowerCutoff);
    fields.upperText = TwoDecimalText(values.dUpperCutoff);
    fields.tapsText = std::to_string(static_cast<std::int32_t>(values.nTaps));
    // A stored 255, left by an OK without a selection, opens with no window selected again.
    fields.nWindowIndex = values.nWindow <= 2 ? values.nWindow : -1;
    fields.nKindIndex = static_cast<int>(values.kind);
    fields.orderText = std::to_string(values.nOrder);
    fields.bZeroPhase = values.bZeroPhase;
    return fields;
}

bool StoreFilterDialogValues(FilterSettings& values, int nSelection, std::string_view lower,
                             std::string_view upper, std::string_view taps) {
    SettingsPaths registry;
    bool bSaved = true;
    values.nWindow = static_cast<std::uint8_t>(nSelection & 0xFF);
    // After one failed write the && skips the remaining ones, while the run's values still take
    // every field.
    bSaved = bSaved && registry.WriteNumber(RegKey::Filter, "Window", values.nWindow);
    values.dLowerCutoff = AtofText(lower);
    bSaved = bSaved && registry.WriteText(RegKey::Filter, "Fl", lower);
    values.dUpperCutoff = AtofText(upper);
    bSaved = bSaved && registry.WriteText(RegKey::Filter, "Fu", upper);
    // A negative text wraps: "-1" becomes 4294967295, which the upper limit of the taps check
    // refuses.
    values.nTaps = static_cast<std::uint32_t>(AtoiText(taps));
    bSaved = bSaved && registry.WriteNumber(RegKey::Filter, "Taps", values.nTaps);
    return bSaved;
}

FilterSettings FilterOfDialogInput(const FilterDialogInput& input) {
    FilterSettings s;
    s.nWindow = static_cast<std::uint8_t>(input.nWindowSelection & 0xFF);
    s.dLowerCutoff = AtofText(input.lower);
    s.dUpperCutoff = AtofText(input.upper);
    s.nTaps = static_cast<std::uint32_t>(AtoiText(input.taps));
    // An index outside 0 to 3, such as -1 for no selection, falls back to the FIR rather than
    // being cast to a kind that does not exist.
    s.kind = input.nKindIndex >= 0 && input.nKindIndex <= 3
                 ? static_cast<FilterKind>(input.nKindIndex)
                 : FilterKind::FirBandPass;
    s.nOrder = AtoiText(input.order);
    s.bZeroPhase = input.bZeroPhase;
    return s;
}

std::string CheckFilterDialogInput(const FilterDialogInput& input, double dSamplingRate) {
    return FilterCheckMessage(FilterOfDialogInput(input), dSamplingRate);
}

bool StoreFilterDialogValues(FilterSettings& values, const FilterDialogInput& input) {
    bool bSaved = StoreFilterDialogValues(values, input.nWindowSelection, input.lower, input.upper,
                                          input.taps);
    const FilterSettings s = FilterOfDialogInput(input);
    values.kind = s.kind;
    values.nOrder = s.nOrder;
    values.bZeroPhase = s.bZeroPhase;
    SettingsPaths registry;
    // The write stands before bSaved so that it runs even when an earlier one failed.
    return WriteFilterKind(registry, values) && bSaved;
}

}  // namespace tremvik
