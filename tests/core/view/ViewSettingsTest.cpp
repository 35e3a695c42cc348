// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "core/commands/ExportImage.h"
#include "core/shell/CommandIds.h"
#include "core/shell/SettingsPaths.h"
#include "core/view/ViewSettings.h"
#include "support/FakeFrame.h"
#include "support/MemoryStore.h"
#include "support/ViewFixture.h"

using namespace tremvik;

namespace {

// Checks that the time axis and separate scales flags agree in the view state, the stored settings
// and the frame's check marks. Stored values reach the state through ReadViewSettings and the
// check marks through ShowViewChecks; the toggles go the other way and also redraw the plot. This
// helper reads a value straight from the store and gives nullopt when none is there, so a stored 0
// differs from a missing one. The last two tests cover image export: the format chosen by
// extension, then the outcomes of the command.
std::optional<std::uint32_t> Stored(const char* szName) {
    std::uint32_t n = 0;
    if (!SettingsPaths().ReadNumber(RegKey::View, szName, n))
        return std::nullopt;
    return n;
}

TEST(ViewSettings, TimeAxisOnAndScalesCommonUntilTheSettingsSayOtherwise) {
    ScopedMemoryStore scoped;
    TremvikState state;
    ReadViewSettings(state);
    EXPECT_TRUE(state.view.bTimeAxis);
    EXPECT_FALSE(state.view.bSeparateScales);

    // Both values are the opposite of the defaults checked above, so a read that kept a default
    // would fail, and the 0 must count as a stored value.
    SettingsPaths().WriteNumber(RegKey::View, "TimeAxis", 0);
    SettingsPaths().WriteNumber(RegKey::View, "SeparateScales", 1);
    ReadViewSettings(state);
    EXPECT_FALSE(state.view.bTimeAxis);
    EXPECT_TRUE(state.view.bSeparateScales);
    FakeFrame frame;
    ShowViewChecks(state.view, frame);
    EXPECT_FALSE(frame.checked[Cmd::TimeAxis]);
    EXPECT_TRUE(frame.checked[Cmd::SeparateScales]);
}

TEST(ViewSettings, EachToggleIsCheckedStoredAndShown) {
    ScopedMemoryStore scoped;
    TremvikState state;
    FakeFrame frame;
    // Channel 0 has a hundredth of channel 1's amplitude, so its plotted values must change when
    // it gets a scale of its own.
    LoadSamples(state, frame, {ZigZag(1000, 50), ZigZag(1000, 5000)});
    frame.nPlotInvalidations = 0;

    ToggleTimeAxis(state.view, frame);
    EXPECT_FALSE(state.view.bTimeAxis);
    EXPECT_FALSE(frame.checked[Cmd::TimeAxis]);
    EXPECT_EQ(Stored("TimeAxis"), 0u);
    ToggleTimeAxis(state.view, frame);
    EXPECT_EQ(Stored("TimeAxis"), 1u);
    EXPECT_TRUE(frame.checked[Cmd::TimeAxis]);

    const int nCommonPeak = state.buffers.plotted[0][20];
    ToggleSeparateScales(state, frame);
    EXPECT_TRUE(state.view.bSeparateScales);
    EXPECT_TRUE(frame.checked[Cmd::SeparateScales]);
    EXPECT_EQ(Stored("SeparateScales"), 1u);
    EXPECT_NE(state.buffers.plotted[0][20], nCommonPeak) << "rescaled at once";
    ToggleSeparateScales(state, frame);
    EXPECT_EQ(Stored("SeparateScales"), 0u);
    EXPECT_EQ(state.buffers.plotted[0][20], nCommonPeak);
    // One redraw for each of the four toggles; the count was cleared after loading.
    EXPECT_EQ(frame.nPlotInvalidations, 4);
}

// Case is ignored and the last extension decides: fig.pdf.txt has no format, nor has a bare png
// without a dot.
TEST(ExportImage, TheFormatComesFromTheExtension) {
    struct Case {
        const char* path;
        std::optional<ImageFormat> format;
    };
    const Case cases[] = {
        {.path = "a.png", .format = ImageFormat::Png},
        {.path = "/tmp/B.PNG", .format = ImageFormat::Png},
        {.path = "fig.svg", .format = ImageFormat::Svg},
        {.path = "fig.Pdf", .format = ImageFormat::Pdf},
        {.path = "fig.jpg", .format = std::nullopt},
        {.path = "png", .format = std::nullopt},
        {.path = "fig.pdf.txt", .format = std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ImageFormatOfPath(c.path), c.format) << c.path;
}

TEST(ExportImage, WritesWhatTheAnalystNamesAndSaysWhatWentWrong) {
    TremvikState state;
    FakeFrame frame;
    frame.imagePath = "plot.svg";
    ExportImageCommand(state, frame);
    EXPECT_TRUE(frame.writtenImages.empty());
    EXPECT_EQ(frame.status[0], "At first, a file must be opened...");

    LoadSamples(state, frame, {ZigZag(1000, 50)});
    frame.imagePath.clear();  // cancelled
    ExportImageCommand(state, frame);
    EXPECT_TRUE(frame.writtenImages.empty());
    EXPECT_TRUE(frame.messages.empty());

    frame.imagePath = "plot.svg";
    ExportImageCommand(state, frame);
    ASSERT_EQ(frame.writtenImages.size(), 1u);
    EXPECT_EQ(frame.writtenImages[0].second, ImageFormat::Svg);
    EXPECT_EQ(frame.status[0], "Ready");

    frame.imagePath = "plot.bmp";
    ExportImageCommand(state, frame);
    ASSERT_EQ(frame.messages.size(), 1u);
    EXPECT_NE(frame.messages[0].find(".png, .svg or .pdf"), std::string::npos);

    // Messages add up over the steps, so this failure is the second one, while the list of written
    // images still holds just plot.svg.
    frame.imagePath = "/nowhere/plot.png";
    frame.bImageWriteFails = true;
    ExportImageCommand(state, frame);
    ASSERT_EQ(frame.messages.size(), 2u);
    EXPECT_EQ(frame.messages[1], "Cannot write /nowhere/plot.png");
    EXPECT_EQ(frame.writtenImages.size(), 1u);
}

}  // namespace
