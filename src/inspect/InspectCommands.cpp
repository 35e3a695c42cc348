/*
 * Binds the header and data table commands to their views. The menu and tool ids of the header
 * share one handler; the two table commands differ only in number format.
 */
#include "app/CTremvikDlg.h"
#include "app/CommandIds.h"
#include "app/CommandTable.h"
#include "inspect/InspectViews.h"

void RegisterInspectCommands(CommandTable& table, CTremvikDlg& dlg) {
    auto header = [&dlg] { ShowHeaderView(dlg.State(), dlg); };
    table.Add(Cmd::Header, header);
    table.Add(Cmd::HeaderTool, header);
    table.Add(Cmd::DataTableHex,
              [&dlg] { ShowDataTableView(dlg.State(), dlg, DataTableMode::Hexadecimal); });
    table.Add(Cmd::DataTableDec,
              [&dlg] { ShowDataTableView(dlg.State(), dlg, DataTableMode::Decimal); });
}
