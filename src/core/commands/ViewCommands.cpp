// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/commands/CommandRegistrars.h"
#include "core/model/TremvikState.h"
#include "core/shell/CommandIds.h"
#include "core/shell/CommandTable.h"
#include "core/view/GoToTime.h"
#include "core/view/ViewFrame.h"
#include "core/view/ViewNavigation.h"
#include "core/view/ViewOperations.h"
#include "core/view/ViewSettings.h"

#include <utility>

namespace tremvik {

namespace {

using ViewOperation = void (*)(TremvikState&, ViewFrame&);

// Puts one handler under both ids, so the menu item and the tool button cannot drift apart. The
// handler holds state and frame by reference, so both must outlive the table's use of it; op is a
// plain function pointer and is copied.
void AddBoth(CommandTable& table, TremvikState& state, ViewFrame& frame, int nMenuId, int nToolId,
             ViewOperation op) {
    auto handler = [&state, &frame, op] { op(state, frame); };
    table.Add(nMenuId, handler);
    table.Add(nToolId, handler);
}

}  // namespace

// Commands with two ids go through AddBoth, those with one through the array below it. Both routes
// store references to state and frame, not copies, so a handler works on their contents at the
// time it runs.
void RegisterViewCommands(CommandTable& table, TremvikState& state, ViewFrame& frame) {
    AddBoth(table, state, frame, Cmd::TimeZoomOut, Cmd::TimeZoomOutTool, ViewMoreSamples);
    AddBoth(table, state, frame, Cmd::TimeZoomIn, Cmd::TimeZoomInTool, ViewLessSamples);
    AddBoth(table, state, frame, Cmd::YZoomIn, Cmd::YZoomInTool, YZoomIn);
    AddBoth(table, state, frame, Cmd::YZoomOut, Cmd::YZoomOutTool, YZoomOut);
    AddBoth(table, state, frame, Cmd::ZoomArea, Cmd::ZoomAreaTool,
            [](TremvikState& s, ViewFrame& f) { ArmZoomArea(s, f); });
    AddBoth(table, state, frame, Cmd::ZoomAll, Cmd::ZoomAllTool, ZoomAll);
    AddBoth(table, state, frame, Cmd::ZoomNormal, Cmd::ZoomNormalTool, ZoomNormal);
    // A function that already has the ViewOperation signature stands here by name. The others are
    // wrapped in lambdas that pass s.view or add a fixed argument; these must stay captureless, or
    // they would not convert to the function pointer.
    const std::pair<int, ViewOperation> own[] = {
        {Cmd::TimeAxis, [](TremvikState& s, ViewFrame& f) { ToggleTimeAxis(s.view, f); }},
        {Cmd::SeparateScales, ToggleSeparateScales},
        {Cmd::Spectrogram, ToggleSpectrogram},
        {Cmd::SpectrogramSettings,
         [](TremvikState& s, ViewFrame& f) { SpectrogramSettingsCommand(s, f); }},
        {Cmd::SpectrogramLog,
         [](TremvikState& s, ViewFrame& f) { ToggleSpectrogramLog(s.view, f); }},
        {Cmd::ScrollLineLeft,
         [](TremvikState& s, ViewFrame& f) { ScrollHorizontal(s, f, ScrollCode::LineLeft); }},
        {Cmd::ScrollLineRight,
         [](TremvikState& s, ViewFrame& f) { ScrollHorizontal(s, f, ScrollCode::LineRight); }},
        {Cmd::ScrollPageLeft,
         [](TremvikState& s, ViewFrame& f) { ScrollHorizontal(s, f, ScrollCode::PageLeft); }},
        {Cmd::ScrollPageRight,
         [](TremvikState& s, ViewFrame& f) { ScrollHorizontal(s, f, ScrollCode::PageRight); }},
        {Cmd::ScrollToStart, ScrollToStart},
        {Cmd::ScrollToEnd, ScrollToEnd},
        {Cmd::FigureStyleScreen,
         [](TremvikState& s, ViewFrame& f) { ChooseFigureStyle(s.view, f, FigureStyle::Screen); }},
        {Cmd::FigureStylePrint,
         [](TremvikState& s, ViewFrame& f) { ChooseFigureStyle(s.view, f, FigureStyle::Print); }},
        {Cmd::GoToTime, GoToTimeCommand},
    };
    for (const auto& [nId, op] : own) {
        // The array ends with this function, so the closure takes its own copy of the pointer; a
        // reference to the array element would dangle when the command runs.
        const ViewOperation run = op;
        table.Add(nId, [&state, &frame, run] { run(state, frame); });
    }
}

}  // namespace tremvik
