// SPDX-License-Identifier: GPL-3.0-or-later
#include <filesystem>

#include "core/commands/CommandRegistrars.h"
#include "core/commands/MainFrame.h"
#include "core/dsp/RefreshTraces.h"
#include "core/dsp/UnitsSettings.h"
#include "core/loading/StationResponses.h"
#include "core/model/TremvikState.h"
#include "core/shell/CommandIds.h"
#include "core/shell/CommandTable.h"

namespace tremvik {

// Adds the commands that choose the trace unit, load station responses and edit the response
// settings and channel sensitivities. The two settings dialogs work on a copy, and an accepted
// copy goes to the state, then to the store, and then the traces are refreshed from it. The
// handlers refer to the state and the frame, which must outlive the table's use.
void RegisterUnitsCommands(CommandTable& table, TremvikState& state, MainFrame& frame) {
    const std::pair<int, TraceUnits> choices[] = {
        {Cmd::UnitsCounts, TraceUnits::Counts},
        {Cmd::UnitsVelocity, TraceUnits::Velocity},
        {Cmd::UnitsDisplacement, TraceUnits::Displacement},
        {Cmd::UnitsAcceleration, TraceUnits::Acceleration},
        {Cmd::UnitsWoodAnderson, TraceUnits::WoodAnderson},
    };
    for (const auto& [nId, units] : choices) {
        const TraceUnits chosen = units;
        table.Add(nId, [&state, &frame, chosen] { ChooseTraceUnits(state, frame, chosen); });
    }
    table.Add(Cmd::LoadStationResponses, [&state, &frame] {
        std::vector<std::string> paths;
        if (!frame.ChooseStationXmlFiles(ReadStationXmlFolder(), paths) || paths.empty())
            return;
        // The first file's folder is remembered before loading, whatever the load brings, and is
        // where the next dialog starts.
        WriteStationXmlFolder(std::filesystem::path(paths[0]).parent_path().string());
        LoadResponsesAndRefresh(state, frame, paths);
    });
    table.Add(Cmd::ResponseSettings, [&state, &frame] {
        ResponseSettings settings = state.units.settings;
        // A cancelled dialog and invalid settings end alike: the state keeps its old values.
        if (!frame.RunResponseSettingsDialog(settings) || !AreValidResponseSettings(settings))
            return;
        state.units.settings = settings;
        SaveResponseSettings(settings);
        RefreshTraces(state, frame);
    });
    table.Add(Cmd::ChannelSensitivity, [&state, &frame] {
        std::array<double, 3> ad = state.units.adSensitivity;
        if (!frame.RunChannelSensitivityDialog(ad))
            return;
        // Unlike the settings above, one bad value does not reject the rest; it becomes 0.0 and
        // the other channels keep theirs.
        for (double& d : ad)
            if (!IsValidSensitivity(d))
                d = 0.0;
        state.units.adSensitivity = ad;
        SaveChannelSensitivity(ad);
        RefreshTraces(state, frame);
    });
}

}  // namespace tremvik
