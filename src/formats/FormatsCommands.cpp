/*
 * Binds the import commands: two share OpenCommand and differ only in the file kind, while
 * MiniSEED has its own. The handlers hold dlg by reference.
 */
#include "app/CTremvikDlg.h"
#include "app/CommandIds.h"
#include "app/CommandTable.h"
#include "formats/MiniSeedImport.h"
#include "recording/FileCommands.h"

void RegisterFormatsCommands(CommandTable& table, CTremvikDlg& dlg) {
    table.Add(Cmd::ImportEarthData, [&dlg] { OpenCommand(dlg.State(), dlg, FileKind::EarthData); });
    table.Add(Cmd::ImportAscii, [&dlg] { OpenCommand(dlg.State(), dlg, FileKind::Ascii); });
    table.Add(Cmd::ImportMiniSeed, [&dlg] { ImportMiniSeedCommand(dlg.State(), dlg); });
}
