#include "app/CTremvikDlg.h"
#include "app/CommandTable.h"

void RegisterAppCommands(CommandTable& table, CTremvikDlg& dlg)
{
    (void)table;
    (void)dlg;
}
