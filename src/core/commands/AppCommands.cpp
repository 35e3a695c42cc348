// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/commands/CommandRegistrars.h"
#include "core/commands/ExportImage.h"
#include "core/commands/FileCommands.h"
#include "core/commands/SavePicksCommand.h"
#include "core/commands/SettingsCommands.h"
#include "core/loading/LoadingFrame.h"
#include "core/model/TremvikState.h"
#include "core/picking/LoadPicks.h"
#include "core/shell/CommandIds.h"
#include "core/shell/CommandTable.h"

namespace tremvik {

// Binds the file, picks, settings, help and image export commands to their handlers; registering
// runs none of them. A menu command and its toolbar twin get the same lambda, so Open and
// OpenTool, or Append and AppendTool, can't drift apart. The lambdas hold state and frame by
// reference, so both must outlive the table's use of them.
void RegisterAppCommands(CommandTable& table, TremvikState& state, LoadingFrame& frame) {
    auto open = [&state, &frame] { OpenCommand(state, frame, FileKind::Native); };
    table.Add(Cmd::Open, open);
    table.Add(Cmd::OpenArchive, [&state, &frame] { OpenArchiveCommand(state, frame); });
    table.Add(Cmd::OpenTool, open);
    auto append = [&state, &frame] { AppendCommand(state, frame); };
    table.Add(Cmd::Append, append);
    table.Add(Cmd::AppendTool, append);
    table.Add(Cmd::SavePicks, [&state, &frame] { SavePicksCommand(state, frame); });
    table.Add(Cmd::LoadPicks, [&state, &frame] { LoadPicksCommand(state, frame); });
    // Posts the same close as the companion's ProjectClose, but leaves bCloseWithoutAsking as it
    // is, where that message sets it first.
    table.Add(Cmd::Exit, [&frame] { frame.PostClose(); });
    table.Add(Cmd::Colour, [&state, &frame] { ColourCommand(state, frame); });
    table.Add(Cmd::UserText, [&state, &frame] { UserTextCommand(state, frame); });
    table.Add(Cmd::About, [&frame] { frame.RunAboutDialog(); });
    table.Add(Cmd::KeysAndMouse, [&frame] { frame.RunKeysAndMouseDialog(); });
    table.Add(Cmd::ExportImage, [&state, &frame] { ExportImageCommand(state, frame); });
}

}  // namespace tremvik
