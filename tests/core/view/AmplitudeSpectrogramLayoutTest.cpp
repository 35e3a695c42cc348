// SPDX-License-Identifier: GPL-3.0-or-later
// The spectrogram's placement and segment length: the split of a strip, View > Spectrogram
// Settings... with what it keeps in the settings and what it refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

#include "core/commands/CommandRegistrars.h"
#include "core/shell/CommandIds.h"
#include "core/shell/CommandTable.h"
#include "core/shell/SettingsPaths.h"
#include "core/view/AmplitudeSpectrogramLayout.h"
#include "core/view/ViewSettings.h"
#include "support/FakeFrame.h"
#include "support/MemoryStore.h"
#include "support/ViewFixture.h"

using namespace tremvik;

namespace {

// The largest excursion of channel c's plotted points from its centre line.
int PlottedPeak(const TremvikState& state, int c) {
    // Works from the first 200 points and not from nPlotCount, so a caller must load a signal that
    // reaches its peak early. Taking the absolute value makes excursions above and below the
    // centre line count alike.
    int nPeak = 0;
    for (int k = 0; k < 200; ++k) nPeak = std::max(nPeak, std::abs(state.buffers.plotted[c][k]));
    return nPeak;
}

// Returns nullopt when the value was never written, which keeps an absent setting apart from a
// stored 0. The refusal test at the end relies on that difference for the placement.
std::optional<std::uint32_t> Stored(const char* szName) {
    std::uint32_t n = 0;
    if (!SettingsPaths().ReadNumber(RegKey::View, szName, n))
        return std::nullopt;
    return n;
}

TEST(SpectrogramLayout, SplitsAStripByThePlacement) {
    struct Case {
        const char* name;
        bool bSpectrogram, bUnder;
        int nTop, nBottom;
        StripParts parts;
    };
    // Off gives the spectrogram an empty range at the strip's bottom (400 to 400), whatever the
    // placement. In place gives trace and spectrogram the same rows. Under splits at the integer
    // midpoint and starts the spectrogram one row lower: 0 to 301 gives 0 to 150 and 151 to 301. A
    // bottom above the top collapses all four rows to the top.
    const Case cases[] = {
        {"off", false, false, 100, 400, {100, 400, 400, 400}},
        {"off, under chosen", false, true, 100, 400, {100, 400, 400, 400}},
        {"in place", true, false, 100, 400, {100, 400, 100, 400}},
        {"under", true, true, 100, 400, {100, 250, 251, 400}},
        {"under, odd rows", true, true, 0, 301, {0, 150, 151, 301}},
        {"under, no rows", true, true, 50, 50, {50, 50, 50, 50}},
        {"under, bottom above top", true, true, 50, 40, {50, 50, 50, 50}},
    };
    for (const Case& c : cases) {
        const StripParts p = SplitStrip(c.nTop, c.nBottom, c.bSpectrogram, c.bUnder);
        EXPECT_EQ(p.nTraceTop, c.parts.nTraceTop) << c.name;
        EXPECT_EQ(p.nTraceBottom, c.parts.nTraceBottom) << c.name;
        EXPECT_EQ(p.nSpectrogramTop, c.parts.nSpectrogramTop) << c.name;
        EXPECT_EQ(p.nSpectrogramBottom, c.parts.nSpectrogramBottom) << c.name;
    }
}

TEST(SpectrogramLayout, TheSegmentLengthIsAPowerOfTwoFrom16To8192) {
    struct Case {
        const char* text;
        std::optional<int> nSegment;
    };
    // Blanks around the number are accepted, but a fraction, an exponent or trailing words are
    // not. 8 is a power of two below the range, 300 lies in the range without being a power of
    // two, and the twenty-digit number must be refused although it fits no int.
    const Case cases[] = {
        {"256", 256},   {"16", 16},          {"8192", 8192},
        {" 512 ", 512}, {"8", std::nullopt}, {"0", {}},
        {"-256", {}},   {"300", {}},         {"16384", {}},
        {"", {}},       {"256.0", {}},       {"2e8", {}},
        {"abc", {}},    {"256 samples", {}}, {"99999999999999999999", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseSpectrogramSegment(c.text), c.nSegment) << '"' << c.text << '"';
}

// Under each strip the trace keeps the upper half and is scaled to it; the readout and the
// channel label stay with the trace; in place of the trace the strip is the spectrogram's.
TEST(SpectrogramLayout, UnderEachStripTheTraceIsScaledToTheUpperHalf) {
    ScopedMemoryStore scoped;
    TremvikState state;
    FakeFrame frame;
    LoadSamples(state, frame, {ZigZag(1000, 5000), ZigZag(1000, 5000), ZigZag(1000, 5000)});
    // A copy, because the strip in the state is laid out anew by each command below and has to be
    // compared with its first layout.
    const ChannelStrip whole = state.view.aStrip[1];
    const int nPeak = PlottedPeak(state, 1);
    // With a peak above 20 the halved peak differs from the full one by more than the tolerance of
    // 2 used below.
    ASSERT_GT(nPeak, 20);

    ToggleSpectrogram(state, frame);  // in place
    EXPECT_EQ(state.view.aStrip[1].nSpectrogramTop, whole.nTop);
    EXPECT_EQ(state.view.aStrip[1].nSpectrogramBottom, whole.nBottom);
    EXPECT_EQ(state.view.aStrip[1].nHeight, whole.nHeight);

    frame.spectrogramAnswer = {true, "512"};
    // The spectrogram is already on, so the new placement has to reach the strips through this
    // command alone, without another toggle.
    ASSERT_TRUE(SpectrogramSettingsCommand(state, frame));
    const ChannelStrip& strip = state.view.aStrip[1];
    EXPECT_EQ(strip.nTop, whole.nTop);
    EXPECT_EQ(strip.nBottom, whole.nBottom);
    EXPECT_EQ(strip.nTraceBottom, whole.nTop + whole.nHeight / 2);
    EXPECT_EQ(strip.nSpectrogramTop, strip.nTraceBottom + 1);
    EXPECT_EQ(strip.nSpectrogramBottom, whole.nBottom);
    EXPECT_EQ(strip.nHeight, whole.nHeight / 2);
    // The centre line follows the halved height. With a whole height of 310 rows the trace keeps
    // 155 and its centre lies 77 rows below the top.
    EXPECT_EQ(strip.nCentre, whole.nTop + strip.nHeight / 2);
    EXPECT_EQ(state.view.rcReadout[1].bottom, strip.nTraceBottom - 5);
    // Counts per pixel are whole numbers, hence the tolerance. For 310 rows the range of 10000 is
    // raised to 20000 and gives 20000 / 310 + 1 = 65, a peak of 5000 / 65 = 76 pixels; for 155
    // rows it gives 130, a peak of 38.
    EXPECT_NEAR(PlottedPeak(state, 1), nPeak / 2.0, 2.0) << "rescaled at once";

    // The placement stays "under" in the state, yet a spectrogram that is off must take no rows.
    ToggleSpectrogram(state, frame);  // off: the whole strip is the trace's again
    EXPECT_EQ(state.view.aStrip[1].nHeight, whole.nHeight);
    EXPECT_EQ(state.view.aStrip[1].nSpectrogramTop, state.view.aStrip[1].nSpectrogramBottom);
    EXPECT_EQ(PlottedPeak(state, 1), nPeak);
}

TEST(SpectrogramSettings, ChosenValuesAreStoredAndReadAgain) {
    ScopedMemoryStore scoped;
    TremvikState state;
    ReadViewSettings(state);
    EXPECT_FALSE(state.view.bSpectrogramUnder);
    EXPECT_EQ(state.view.nSpectrogramSegment, 256);

    FakeFrame frame;
    CommandTable table;
    RegisterViewCommands(table, state, frame);
    frame.spectrogramAnswer = {true, "1024"};
    // Cleared so that the count below covers only the command's own run. Two values change, but
    // one redraw is expected.
    frame.nPlotInvalidations = 0;
    table.Run(Cmd::SpectrogramSettings);
    ASSERT_TRUE(frame.spectrogramOffered);
    // The offer shows the values in force before the answer was applied, so it still holds the
    // defaults.
    EXPECT_EQ(*frame.spectrogramOffered, std::make_pair(false, std::string("256")));
    EXPECT_TRUE(state.view.bSpectrogramUnder);
    EXPECT_EQ(state.view.nSpectrogramSegment, 1024);
    EXPECT_EQ(Stored("SpectrogramUnder"), 1u);
    EXPECT_EQ(Stored("SpectrogramSegment"), 1024u);
    EXPECT_EQ(frame.nPlotInvalidations, 1);

    // A fresh state reading the same store plays the part of the next start of the program.
    TremvikState next;
    ReadViewSettings(next);
    EXPECT_TRUE(next.view.bSpectrogramUnder);
    EXPECT_EQ(next.view.nSpectrogramSegment, 1024);
    // The dialog offers what is in force.
    frame.spectrogramAnswer.reset();
    EXPECT_FALSE(SpectrogramSettingsCommand(next, frame));
    EXPECT_EQ(*frame.spectrogramOffered, std::make_pair(true, std::string("1024")));

    // A stored length that is no power of two in range is ignored.
    for (std::uint32_t nBad : {0u, 8u, 300u, 16384u}) {
        // Written straight to the settings, past the check that the command makes. Reading must
        // fall back to 256, neither keeping the bad number nor moving it to the nearest valid one.
        SettingsPaths().WriteNumber(RegKey::View, "SpectrogramSegment", nBad);
        TremvikState other;
        ReadViewSettings(other);
        EXPECT_EQ(other.view.nSpectrogramSegment, 256) << nBad;
    }
}

TEST(SpectrogramSettings, ABadLengthIsRefusedWithItsRuleAndNothingChanges) {
    ScopedMemoryStore scoped;
    TremvikState state;
    FakeFrame frame;
    // 2048 differs from the default, so a refusal that reset the length to 256 would be noticed.
    frame.spectrogramAnswer = {false, "2048"};
    ASSERT_TRUE(SpectrogramSettingsCommand(state, frame));
    frame.nPlotInvalidations = 0;
    for (const char* szBad : {"300", "", "4", "16384", "x"}) {
        // Each bad length comes with a changed placement. If the command applied the placement
        // before checking the length, the view and the stored value below would show it.
        frame.spectrogramAnswer = {true, szBad};
        EXPECT_FALSE(SpectrogramSettingsCommand(state, frame)) << szBad;
    }
    ASSERT_EQ(frame.messages.size(), 5u);
    EXPECT_EQ(frame.messages[0],
              "The segment length must be a power of two from 16 to 8192 samples.");
    EXPECT_FALSE(state.view.bSpectrogramUnder) << "the placement is kept too";
    EXPECT_EQ(state.view.nSpectrogramSegment, 2048);
    EXPECT_EQ(Stored("SpectrogramSegment"), 2048u);
    EXPECT_EQ(Stored("SpectrogramUnder"), 0u);
    EXPECT_EQ(frame.nPlotInvalidations, 0);
}

}  // namespace
