#include "app/CTremvikDlg.h"
#include "app/CommandTable.h"

void RegisterFormatsCommands(CommandTable& table, CTremvikDlg& dlg)
{
    (void)table;
    (void)dlg;
}
