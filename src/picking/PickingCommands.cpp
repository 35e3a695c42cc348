/*
 * Adds no entries to the command table; both parameters stay unused.
 */
#include "app/CTremvikDlg.h"
#include "app/CommandTable.h"

void RegisterPickingCommands(CommandTable& table, CTremvikDlg& dlg)
{
    (void)table;
    (void)dlg;
}
