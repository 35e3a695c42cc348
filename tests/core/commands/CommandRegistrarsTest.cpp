// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/commands/CommandRegistrars.h"
#include "core/dsp/AmplitudeSpectrum.h"
#include "core/shell/CommandIds.h"
#include "core/shell/CommandTable.h"
#include "support/DspFixture.h"

using namespace tremvik;

namespace {

// The main window's command table, built as the window builds it, over the recording fake.
struct Registrars : DspFixture {
    // Being a member of the derived struct, the table is built after the fixture's state and frame
    // and destroyed before them, so they outlive the handlers it holds.
    CommandTable table;
    // Registers the six command groups against the fixture's own state and frame. That is why a
    // test can run a command through the table and then read its effect in r.state or r.frame.
    Registrars() {
        RegisterAppCommands(table, state, frame);
        RegisterFormatsCommands(table, state, frame);
        RegisterViewCommands(table, state, frame);
        RegisterPickingCommands(table, state, frame);
        RegisterDspCommands(table, state, frame);
        RegisterInspectCommands(table, state, frame);
    }
};

TEST(CommandRegistrars, EveryMenuAndToolbarCommandHasAHandler) {
    Registrars r;
    // Many commands have two ids, one plain and one ending in Tool, and each id is looked up by
    // itself. A handler registered for Open but not for OpenTool would therefore show up here.
    const std::vector<int> ids = {Cmd::Open,
                                  Cmd::OpenTool,
                                  Cmd::Append,
                                  Cmd::AppendTool,
                                  Cmd::Exit,
                                  Cmd::Colour,
                                  Cmd::UserText,
                                  Cmd::About,
                                  Cmd::ImportEarthData,
                                  Cmd::ImportAscii,
                                  Cmd::ImportMiniSeed,
                                  Cmd::TimeZoomOut,
                                  Cmd::TimeZoomOutTool,
                                  Cmd::TimeZoomIn,
                                  Cmd::TimeZoomInTool,
                                  Cmd::YZoomIn,
                                  Cmd::YZoomInTool,
                                  Cmd::YZoomOut,
                                  Cmd::YZoomOutTool,
                                  Cmd::ZoomArea,
                                  Cmd::ZoomAreaTool,
                                  Cmd::ZoomAll,
                                  Cmd::ZoomAllTool,
                                  Cmd::ZoomNormal,
                                  Cmd::ZoomNormalTool,
                                  Cmd::InsertP,
                                  Cmd::InsertPTool,
                                  Cmd::InsertS,
                                  Cmd::InsertSTool,
                                  Cmd::InsertCoda,
                                  Cmd::InsertCodaTool,
                                  Cmd::RemoveS,
                                  Cmd::RemoveCoda,
                                  Cmd::RemoveAll,
                                  Cmd::RemoveAllTool,
                                  Cmd::Estimate,
                                  Cmd::EstimateTool,
                                  Cmd::Filter,
                                  Cmd::FilterTool,
                                  Cmd::Normal,
                                  Cmd::NormalTool,
                                  Cmd::FilterSettings,
                                  Cmd::Spectrum,
                                  Cmd::SpectrumTool,
                                  Cmd::Header,
                                  Cmd::HeaderTool,
                                  Cmd::DataTableHex,
                                  Cmd::DataTableDec};
    // Has looks a handler up without running it, so no dialog or window is involved. EXPECT
    // carries on after a failure and prints the id, so one run reports every id that lacks a
    // handler.
    for (int nId : ids) EXPECT_TRUE(r.table.Has(nId)) << nId;
}

TEST(CommandRegistrars, DialogsAndWindowsAreTheFramesToShow) {
    Registrars r;
    // Plays the user's part in the dialog. It has to be set before the FilterSettings command
    // runs, because the fake applies it while that command is being handled.
    r.frame.filterDialog = [](FilterSettings& settings) { settings.nTaps = 65; };
    EXPECT_TRUE(r.table.Run(Cmd::About));
    EXPECT_TRUE(r.table.Run(Cmd::FilterSettings));
    EXPECT_TRUE(r.table.Run(Cmd::Exit));
    EXPECT_EQ(r.frame.nAboutDialogs, 1);
    EXPECT_EQ(r.frame.nFilterDialogs, 1);
    EXPECT_EQ(r.state.filterDialog.nTaps, 65u);  // the dialog edits the run's own values
    // Exit asks the frame to close, and the fake merely counts the request, so the checks after it
    // can still run.
    EXPECT_EQ(r.frame.nCloseRequests, 1);
}

TEST(CommandRegistrars, SpectrumOpensOnTheWholeRecordingOrExplainsWhyNot) {
    Registrars r;
    // With no recording loaded the command still counts as handled: Run returns true, but the
    // outcome is a message in status part 0 instead of a window.
    EXPECT_TRUE(r.table.Run(Cmd::Spectrum));
    EXPECT_TRUE(r.frame.spectrumWindows.empty());
    EXPECT_EQ(r.frame.status[0], kSpectrumNeedsFile);

    // The sample function ignores its first argument and repeats 0 to 6. The values do not matter
    // to this test, which looks at the range the window is opened on.
    r.Load(100, 5000, [](int, std::uint32_t i) { return static_cast<std::int32_t>(i % 7); });
    EXPECT_TRUE(r.table.Run(Cmd::SpectrumTool));
    // ASSERT ends the test here if no window was opened, which keeps the indexing below within
    // bounds.
    ASSERT_EQ(r.frame.spectrumWindows.size(), 1u);
    EXPECT_EQ(r.frame.spectrumWindows[0].nStart, 0u);
    EXPECT_EQ(r.frame.spectrumWindows[0].nLength, 5000u);
}

}  // namespace
