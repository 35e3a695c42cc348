/*
 * Binds the zoom operations to their menu and toolbar command ids, so that both ids of a pair run
 * the same operation on the dialog's state.
 */
#include "app/CTremvikDlg.h"
#include "app/CommandIds.h"
#include "app/CommandTable.h"
#include "view/ViewOperations.h"

namespace {

using ViewOperation = void (*)(TremvikState&, MainFrame&);

void AddBoth(CommandTable& table, CTremvikDlg& dlg, int nMenuId, int nToolId, ViewOperation op) {
    // The dialog is held by reference and must live as long as the handlers can run; its state is
    // fetched at the call.
    auto handler = [&dlg, op] { op(dlg.State(), dlg); };
    table.Add(nMenuId, handler);
    table.Add(nToolId, handler);
}

}  // namespace

void RegisterViewCommands(CommandTable& table, CTremvikDlg& dlg) {
    AddBoth(table, dlg, Cmd::XZoomIn, Cmd::XZoomInTool, ViewMoreSamples);
    AddBoth(table, dlg, Cmd::XZoomOut, Cmd::XZoomOutTool, ViewLessSamples);
    AddBoth(table, dlg, Cmd::YZoomIn, Cmd::YZoomInTool, YZoomIn);
    AddBoth(table, dlg, Cmd::YZoomOut, Cmd::YZoomOutTool, YZoomOut);
    AddBoth(table, dlg, Cmd::ZoomArea, Cmd::ZoomAreaTool, ArmZoomArea);
    AddBoth(table, dlg, Cmd::ZoomAll, Cmd::ZoomAllTool, ZoomAll);
    AddBoth(table, dlg, Cmd::ZoomNormal, Cmd::ZoomNormalTool, ZoomNormal);
}
