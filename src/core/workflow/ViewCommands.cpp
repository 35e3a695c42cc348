/*
 * Fills the command table with the zoom commands, each under a menu id and a tool id that run the
 * same view operation. The table keeps the handlers, and each one passes the shared state and
 * frame on when its command is run.
 */
#include "core/model/TremvikState.h"
#include "core/shell/CommandIds.h"
#include "core/shell/CommandTable.h"
#include "core/shell/MainFrame.h"
#include "core/view/ViewOperations.h"
#include "core/workflow/CommandRegistrars.h"

namespace tremvik {

namespace {

using ViewOperation = void (*)(TremvikState&, MainFrame&);

void AddBoth(CommandTable& table, TremvikState& state, MainFrame& frame, int nMenuId, int nToolId,
             ViewOperation op) {
    // op is copied because the parameter is gone once AddBoth returns; state and frame are held by
    // reference, so both must outlive the table's handlers.
    auto handler = [&state, &frame, op] { op(state, frame); };
    table.Add(nMenuId, handler);
    table.Add(nToolId, handler);
}

}  // namespace

void RegisterViewCommands(CommandTable& table, TremvikState& state, MainFrame& frame) {
    AddBoth(table, state, frame, Cmd::XZoomIn, Cmd::XZoomInTool, ViewMoreSamples);
    AddBoth(table, state, frame, Cmd::XZoomOut, Cmd::XZoomOutTool, ViewLessSamples);
    AddBoth(table, state, frame, Cmd::YZoomIn, Cmd::YZoomInTool, YZoomIn);
    AddBoth(table, state, frame, Cmd::YZoomOut, Cmd::YZoomOutTool, YZoomOut);
    AddBoth(table, state, frame, Cmd::ZoomArea, Cmd::ZoomAreaTool, ArmZoomArea);
    AddBoth(table, state, frame, Cmd::ZoomAll, Cmd::ZoomAllTool, ZoomAll);
    AddBoth(table, state, frame, Cmd::ZoomNormal, Cmd::ZoomNormalTool, ZoomNormal);
}

}  // namespace tremvik
