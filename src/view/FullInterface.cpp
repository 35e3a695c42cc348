#include "app/CTremvikDlg.h"

// The full menu, toolbar, status bar and scroll bar. Until they exist the status texts are
// only kept, not shown.
void CTremvikDlg::BuildFullInterface() {}
