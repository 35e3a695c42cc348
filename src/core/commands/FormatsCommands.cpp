// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/commands/CommandRegistrars.h"
#include "core/commands/FileCommands.h"
#include "core/loading/LoadingFrame.h"
#include "core/loading/MiniSeedImport.h"
#include "core/model/TremvikState.h"
#include "core/shell/CommandIds.h"
#include "core/shell/CommandTable.h"

namespace tremvik {

// Binds the three import commands. EarthData and ASCII run OpenCommand and differ only in the file
// kind passed, while MiniSEED has a command of its own. State and frame are held by reference and
// must outlive the handlers.
void RegisterFormatsCommands(CommandTable& table, TremvikState& state, LoadingFrame& frame) {
    table.Add(Cmd::ImportEarthData,
              [&state, &frame] { OpenCommand(state, frame, FileKind::EarthData); });
    table.Add(Cmd::ImportAscii, [&state, &frame] { OpenCommand(state, frame, FileKind::Ascii); });
    table.Add(Cmd::ImportMiniSeed, [&state, &frame] { ImportMiniSeedCommand(state, frame); });
}

}  // namespace tremvik
