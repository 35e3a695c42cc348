#include "core/commands/CommandRegistrars.h"
#include "core/commands/FileCommands.h"
#include "core/loading/MiniSeedImport.h"
#include "core/model/TremvikState.h"
#include "core/shell/CommandIds.h"
#include "core/shell/CommandTable.h"
#include "core/shell/MainFrame.h"

namespace tremvik {

void RegisterFormatsCommands(CommandTable& table, TremvikState& state, MainFrame& frame) {
    table.Add(Cmd::ImportEarthData,
              [&state, &frame] { OpenCommand(state, frame, FileKind::EarthData); });
    table.Add(Cmd::ImportAscii, [&state, &frame] { OpenCommand(state, frame, FileKind::Ascii); });
    table.Add(Cmd::ImportMiniSeed, [&state, &frame] { ImportMiniSeedCommand(state, frame); });
}

}  // namespace tremvik
