/*
 * Binds the application's command ids to handlers in the window's command table. Menu and toolbar
 * ids of one action share a lambda, so both behave alike. Each handler captures the window by
 * reference, so the table must not run once the window is gone.
 */
#include "app/CAboutDlg.h"
#include "app/CTremvikDlg.h"
#include "app/CommandIds.h"
#include "app/CommandTable.h"
#include "app/Headless.h"
#include "app/SettingsCommands.h"
#include "recording/FileCommands.h"

void RegisterAppCommands(CommandTable& table, CTremvikDlg& dlg) {
    auto open = [&dlg] { OpenCommand(dlg.State(), dlg, FileKind::Native); };
    table.Add(Cmd::Open, open);
    table.Add(Cmd::OpenTool, open);
    auto append = [&dlg] { AppendCommand(dlg.State(), dlg); };
    table.Add(Cmd::Append, append);
    table.Add(Cmd::AppendTool, append);
    table.Add(Cmd::Exit, [&dlg] { dlg.PostClose(); });
    table.Add(Cmd::Colour, [&dlg] { ColourCommand(dlg.State(), dlg); });
    table.Add(Cmd::UserText, [&dlg] { UserTextCommand(dlg.State(), dlg); });
    table.Add(Cmd::About, [&dlg] {
        if (MessagesToStderr())
            return;
        // Modal: the command returns only when the box is closed.
        CAboutDlg about(&dlg);
        about.exec();
    });
}
