// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/commands/CommandRegistrars.h"
#include "core/inspect/InspectFrame.h"
#include "core/inspect/InspectViews.h"
#include "core/model/TremvikState.h"
#include "core/shell/CommandIds.h"
#include "core/shell/CommandTable.h"

namespace tremvik {

// Binds the header and data table views. Menu and toolbar share the header lambda, and the two
// table commands differ only in the number mode passed. State and frame are held by reference and
// must outlive the handlers.
void RegisterInspectCommands(CommandTable& table, TremvikState& state, InspectFrame& frame) {
    auto header = [&state, &frame] { ShowHeaderView(state, frame); };
    table.Add(Cmd::Header, header);
    table.Add(Cmd::HeaderTool, header);
    table.Add(Cmd::DataTableHex,
              [&state, &frame] { ShowDataTableView(state, frame, DataTableMode::Hexadecimal); });
    table.Add(Cmd::DataTableDec,
              [&state, &frame] { ShowDataTableView(state, frame, DataTableMode::Decimal); });
}

}  // namespace tremvik
