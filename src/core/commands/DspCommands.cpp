// SPDX-License-Identifier: GPL-3.0-or-later
#include <optional>

#include "core/commands/CommandRegistrars.h"
#include "core/dsp/AmplitudeSpectrum.h"
#include "core/dsp/DspFrame.h"
#include "core/dsp/RefreshTraces.h"
#include "core/model/TremvikState.h"
#include "core/shell/CommandIds.h"
#include "core/shell/CommandTable.h"

namespace tremvik {

// Binds the filter and spectrum commands, with menu and toolbar ids sharing one lambda each. The
// filter handlers name the mode they want instead of toggling, so repeating a command asks for the
// same mode again. State and frame are captured by reference and must outlive the table's use of
// them.
void RegisterDspCommands(CommandTable& table, TremvikState& state, DspFrame& frame) {
    auto filterOn = [&state, &frame] { SwitchFilterMode(state, frame, FilterMode::Filter); };
    table.Add(Cmd::FilterTool, filterOn);
    table.Add(Cmd::Filter, filterOn);
    auto filterOff = [&state, &frame] { SwitchFilterMode(state, frame, FilterMode::Normal); };
    table.Add(Cmd::NormalTool, filterOff);
    table.Add(Cmd::Normal, filterOff);
    table.Add(Cmd::FilterSettings,
              [&state, &frame] { frame.RunFilterPropertiesDialog(state.filterDialog); });
    // The preset ids must be consecutive, since k is both the offset from FilterPreset1 and the
    // preset index: FilterPreset1 passes 0. It is captured by value because the loop variable is
    // gone when the handler runs.
    for (int k = 0; k <= Cmd::FilterPreset9 - Cmd::FilterPreset1; ++k)
        table.Add(Cmd::FilterPreset1 + k, [&state, &frame, k] {
            ChooseFilterPreset(state, frame, static_cast<std::size_t>(k));
        });
    auto spectrum = [&state, &frame] {
        if (const std::optional<SpectrumStretch> stretch = SpectrumStretchForCommand(state, frame))
            frame.ShowSpectrumWindow(*stretch);
    };
    table.Add(Cmd::Spectrum, spectrum);
    table.Add(Cmd::SpectrumTool, spectrum);
}

}  // namespace tremvik
