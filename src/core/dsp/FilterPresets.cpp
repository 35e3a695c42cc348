// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/dsp/FilterPresets.h"

#include "core/dsp/FilterText.h"
#include "core/shell/SettingsPaths.h"

namespace tremvik {

namespace {

// Keeps each filter preset as one text under the filter key, numbered from 1, so slot 0 is
// "Preset1". Reading starts from the defaults and replaces a slot only when its text parses, so
// one bad entry leaves the others usable.
std::string PresetName(std::size_t nIndex) {
    return "Preset" + std::to_string(nIndex + 1);
}

// Window, taps, order and passes keep the defaults of FilterSettings.
FilterSettings Butterworth(FilterKind kind, double dLow, double dHigh) {
    FilterSettings s;
    s.kind = kind;
    s.dLowerCutoff = dLow;
    s.dUpperCutoff = dHigh;
    return s;
}

}  // namespace

FilterPresets DefaultFilterPresets() {
    FilterPresets presets;  // every slot the FIR of an empty store
    presets[1] = Butterworth(FilterKind::ButterworthBandPass, 1.0, 10.0);
    presets[2] = Butterworth(FilterKind::ButterworthBandPass, 2.0, 8.0);
    presets[3] = Butterworth(FilterKind::ButterworthBandPass, 5.0, 20.0);
    // With a single corner the lower cutoff is the one FilterCheck tests; the upper just repeats
    // it.
    presets[4] = Butterworth(FilterKind::ButterworthHighPass, 1.0, 1.0);
    presets[5] = Butterworth(FilterKind::ButterworthLowPass, 10.0, 10.0);
    return presets;
}

FilterPresets ReadFilterPresets(std::vector<std::string>& notes) {
    FilterPresets presets = DefaultFilterPresets();
    SettingsPaths registry;
    for (std::size_t k = 0; k < kFilterPresetCount; ++k) {
        std::string text;
        // A slot that cannot be read keeps its default without a note; only unparsable text adds
        // one.
        if (!registry.ReadText(RegKey::Filter, PresetName(k), text))
            continue;
        if (const auto parsed = ParseFilterText(text))
            presets[k] = *parsed;
        else
            notes.push_back("tremvik: the stored filter preset " + std::to_string(k + 1) + " (\"" +
                            text + "\") is not a filter; its default is used");
    }
    return presets;
}

bool WriteFilterPreset(std::size_t nIndex, const FilterSettings& settings) {
    SettingsPaths registry;
    // The index is tested first, so a slot out of range writes nothing and returns false.
    return nIndex < kFilterPresetCount &&
           registry.WriteText(RegKey::Filter, PresetName(nIndex), FilterTextOf(settings));
}

}  // namespace tremvik
