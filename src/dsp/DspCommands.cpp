#include "app/CTremvikDlg.h"
#include "app/CommandTable.h"

void RegisterDspCommands(CommandTable& table, CTremvikDlg& dlg)
{
    (void)table;
    (void)dlg;
}
