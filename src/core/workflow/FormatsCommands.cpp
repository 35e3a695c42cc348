/*
 * Binds the three import commands to their handlers; two share OpenCommand and differ in the file
 * kind they pass. The handlers hold state and frame by reference, so both must outlive the table's
 * use of them.
 */
#include "core/model/TremvikState.h"
#include "core/shell/CommandIds.h"
#include "core/shell/CommandTable.h"
#include "core/shell/MainFrame.h"
#include "core/workflow/CommandRegistrars.h"
#include "core/workflow/FileCommands.h"
#include "core/workflow/MiniSeedImport.h"

namespace tremvik {

void RegisterFormatsCommands(CommandTable& table, TremvikState& state, MainFrame& frame) {
    table.Add(Cmd::ImportEarthData,
              [&state, &frame] { OpenCommand(state, frame, FileKind::EarthData); });
    table.Add(Cmd::ImportAscii, [&state, &frame] { OpenCommand(state, frame, FileKind::Ascii); });
    table.Add(Cmd::ImportMiniSeed, [&state, &frame] { ImportMiniSeedCommand(state, frame); });
}

}  // namespace tremvik
