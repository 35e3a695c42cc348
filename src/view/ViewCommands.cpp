#include "app/CTremvikDlg.h"
#include "app/CommandTable.h"

void RegisterViewCommands(CommandTable& table, CTremvikDlg& dlg)
{
    (void)table;
    (void)dlg;
}
