#include "app/CTremvikDlg.h"
#include "app/CommandTable.h"

void RegisterInspectCommands(CommandTable& table, CTremvikDlg& dlg)
{
    (void)table;
    (void)dlg;
}
