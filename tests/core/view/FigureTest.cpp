// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "core/base/Instant.h"
#include "core/shell/CommandIds.h"
#include "core/shell/SettingsPaths.h"
#include "core/view/FigureColours.h"
#include "core/view/FigureTitle.h"
#include "core/view/ScaleBar.h"
#include "core/view/ViewNavigation.h"
#include "core/view/ViewSettings.h"
#include "support/FakeFrame.h"
#include "support/MemoryStore.h"
#include "support/ViewFixture.h"

using namespace tremvik;

namespace {

// The text must be one that InstantFromIso accepts, since its result is dereferenced at once.
Instant At(const char* szIso) {
    return *InstantFromIso(szIso);
}

// The name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores. Fields that a case leaves out keep their defaults, which is how a case goes without
// a station or a filter.
struct TitleCase {
    const char* name;
    FigureTitleFields fields;
    const char* expected;
};

class FigureTitle : public ::testing::TestWithParam<TitleCase> {};

TEST_P(FigureTitle, SaysWhatTheFigureShows) {
    EXPECT_EQ(FigureTitleText(GetParam().fields), GetParam().expected);
}

// The parts are joined by two blanks, and a part with nothing to say is left out together with its
// blanks. A station replaces the channel codes, and empty codes count as none. The date is written
// once when both ends fall on the same day and again before the second time when the stretch
// crosses midnight. Times have three decimals, so 00:10:00.5 becomes 00:10:00.500, while cutoffs
// drop trailing zeros: 8.0 is written 8 and 1.25 stays.
INSTANTIATE_TEST_SUITE_P(
    Fields, FigureTitle,
    ::testing::Values(
        TitleCase{.name = "StationUnfilteredCounts",
                  .fields = {.station = "VIK01",
                             .channelCodes = {"", "", ""},
                             .first = At("2014-03-17T10:30:27.250Z"),
                             .last = At("2014-03-17T10:35:27.249Z"),
                             .units = "counts"},
                  .expected = "VIK01  2014-03-17  10:30:27.250 to 10:35:27.249 UTC  unfiltered  "
                              "counts"},
        TitleCase{.name = "CodesWithoutAStation",
                  .fields = {.channelCodes = {"XX.VIK01.00.HHZ", "XX.VIK01.00.HHN"},
                             .first = At("2021-06-01T00:00:00Z"),
                             .last = At("2021-06-01T00:10:00.5Z"),
                             .units = "counts"},
                  .expected = "XX.VIK01.00.HHZ XX.VIK01.00.HHN  2021-06-01  00:00:00.000 to "
                              "00:10:00.500 UTC  unfiltered  counts"},
        TitleCase{.name = "TheStationBeforeTheCodes",
                  .fields = {.station = "APE",
                             .channelCodes = {"GE.APE..BHZ"},
                             .first = At("2021-06-01T00:00:00Z"),
                             .last = At("2021-06-01T00:00:01Z"),
                             .units = "counts"},
                  .expected = "APE  2021-06-01  00:00:00.000 to 00:00:01.000 UTC  unfiltered  "
                              "counts"},
        TitleCase{.name = "BandPassOverMidnight",
                  .fields = {.station = "VIK01",
                             .first = At("2020-12-31T23:58:00Z"),
                             .last = At("2021-01-01T00:02:00.125Z"),
                             .bFiltered = true,
                             .dLowerCutoff = 0.5,
                             .dUpperCutoff = 8.0,
                             .units = "stored units"},
                  .expected = "VIK01  2020-12-31  23:58:00.000 to 2021-01-01 00:02:00.125 UTC  "
                              "band-pass 0.5-8 Hz  stored units"},
        TitleCase{.name = "NeitherStationNorCodes",
                  .fields = {.channelCodes = {"", ""},
                             .first = At("1999-01-02T03:04:05Z"),
                             .last = At("1999-01-02T03:04:06Z"),
                             .bFiltered = true,
                             .dLowerCutoff = 1.25,
                             .dUpperCutoff = 20.0,
                             .units = "uVolts"},
                  .expected = "1999-01-02  03:04:05.000 to 03:04:06.000 UTC  band-pass 1.25-20 Hz  "
                              "uVolts"}),
    [](const auto& info) { return std::string(info.param.name); });

struct BarCase {
    const char* name;
    double dValuePerPixel;
    int nMaxPixels;
    // Empty when no bar can be drawn; nPixels is then not compared.
    std::optional<double> value;
    // The length rounded to the nearest pixel: 200 at 3 per pixel is 66.7, so 67.
    int nPixels;
};

class RoundBar : public ::testing::TestWithParam<BarCase> {};

// The room is worth dValuePerPixel * nMaxPixels, and the bar takes the largest 1, 2 or 5 times a
// power of ten within it. At 12.5 per pixel and 64 pixels the room is worth 800, so the bar shows
// 500 and is 500 / 12.5 = 40 pixels long.
TEST_P(RoundBar, IsTheLargestOneTwoFiveValueThatFits) {
    const BarCase& c = GetParam();
    const std::optional<ScaleBar> bar = RoundScaleBar(c.dValuePerPixel, c.nMaxPixels);
    // Presence is compared first, so that past the early return both optionals hold a value and
    // can be dereferenced.
    ASSERT_EQ(bar.has_value(), c.value.has_value());
    if (!bar)
        return;
    EXPECT_DOUBLE_EQ(bar->dValue, *c.value);
    EXPECT_EQ(bar->nPixels, c.nPixels);
    EXPECT_LE(bar->nPixels, c.nMaxPixels);
}

// The cases sit on and beside the limits. 1 * 100 reaches 100 exactly and fits, while 99 pixels
// drop to 50. 0.2 * 2500 is exactly 500, where a rounding error just below it would wrongly give
// 200. Very small and very large scales check the power of ten: 70000 * 150 is 10.5 million, so
// the bar shows 1e7 in 143 pixels. No room, a zero scale and NaN give no bar.
INSTANTIATE_TEST_SUITE_P(
    Values, RoundBar,
    ::testing::Values(
        BarCase{.name = "ExactlyAPowerOfTen",
                .dValuePerPixel = 1,
                .nMaxPixels = 100,
                .value = 100,
                .nPixels = 100},
        BarCase{.name = "OneShortOfAPowerOfTen",
                .dValuePerPixel = 1,
                .nMaxPixels = 99,
                .value = 50,
                .nPixels = 50},
        BarCase{.name = "Two", .dValuePerPixel = 3, .nMaxPixels = 100, .value = 200, .nPixels = 67},
        BarCase{
            .name = "Five", .dValuePerPixel = 12.5, .nMaxPixels = 64, .value = 500, .nPixels = 40},
        BarCase{.name = "ExactlyAThousand",
                .dValuePerPixel = 10,
                .nMaxPixels = 100,
                .value = 1000,
                .nPixels = 100},
        BarCase{.name = "ExactlyFiveHundredOfFractions",
                .dValuePerPixel = 0.2,
                .nMaxPixels = 2500,
                .value = 500,
                .nPixels = 2500},
        BarCase{.name = "Microunits",
                .dValuePerPixel = 1e-8,
                .nMaxPixels = 250,
                .value = 2e-6,
                .nPixels = 200},
        BarCase{.name = "FractionsOfACount",
                .dValuePerPixel = 0.013,
                .nMaxPixels = 200,
                .value = 2,
                .nPixels = 154},
        BarCase{.name = "Millions",
                .dValuePerPixel = 70000,
                .nMaxPixels = 150,
                .value = 1e7,
                .nPixels = 143},
        BarCase{.name = "NoRoom",
                .dValuePerPixel = 7,
                .nMaxPixels = 0,
                .value = std::nullopt,
                .nPixels = 0},
        BarCase{.name = "NoScale",
                .dValuePerPixel = 0,
                .nMaxPixels = 100,
                .value = std::nullopt,
                .nPixels = 0},
        BarCase{.name = "NotANumber",
                .dValuePerPixel = std::nan(""),
                .nMaxPixels = 100,
                .value = std::nullopt,
                .nPixels = 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScaleBarText, NumberAndUnits) {
    struct Case {
        double dValue;
        const char* units;
        const char* expected;
    };
    // A million is written out in full and 0.05 stays a plain decimal, while 2e-6 uses an exponent
    // without padding zeros. Empty units leave no trailing blank.
    const Case cases[] = {
        {500, "counts", "500 counts"},
        {1e6, "counts", "1000000 counts"},
        {0.5, "uVolts", "0.5 uVolts"},
        {2e-6, "stored units", "2e-6 stored units"},
        {5e-10, "stored units", "5e-10 stored units"},
        {0.05, "", "0.05"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScaleBarText(c.dValue, c.units), c.expected) << c.expected;
}

// Follows one view through the order of precedence: a unit set on the strip comes first, then the
// strip's own scale per count, then the voltage choice for the whole view, and plain counts when
// none of these is set.
TEST(StripUnits, CountsUnlessAScaleSaysOtherwise) {
    ViewState view;
    view.nStrips = 3;
    EXPECT_EQ(UnitsOfStrip(view, 0).name, "counts");
    // Strips that share a unit are named once, not three times.
    EXPECT_EQ(UnitsText(view, 3), "counts");
    view.bVoltage = true;
    EXPECT_EQ(UnitsOfStrip(view, 1).name, "uVolts");
    EXPECT_DOUBLE_EQ(UnitsOfStrip(view, 1).dPerCount, 1.192093);
    // Changes strip 2 alone. Its own scale wins over bVoltage, which still holds for the other
    // two.
    view.aStrip[2].dPerCount = 1e-6;
    EXPECT_EQ(UnitsOfStrip(view, 2).name, "stored units");
    EXPECT_DOUBLE_EQ(UnitsOfStrip(view, 2).dPerCount, 1e-6);
    // As soon as one strip differs, the text lists a unit for each strip in order, repeats
    // included.
    EXPECT_EQ(UnitsText(view, 3), "uVolts, uVolts, stored units");
    // The second argument limits the text to the first strips. Strip 2 is outside it, so the
    // remaining two agree and collapse to one name again.
    EXPECT_EQ(UnitsText(view, 2), "uVolts");
    // A unit of View > Units comes first, with its own scale.
    view.aStrip[2].unit = {.dScale = 2.5e-9, .unit = "m/s"};
    EXPECT_EQ(UnitsOfStrip(view, 2).name, "m/s");
    EXPECT_DOUBLE_EQ(UnitsOfStrip(view, 2).dPerCount, 2.5e-9);
    EXPECT_EQ(UnitsText(view, 3), "uVolts, uVolts, m/s");
}

// A loaded zig-zag: what the title says of the view and what its bars measure.
class FigureOfView : public ::testing::Test {
protected:
    TremvikState state;
    FakeFrame frame;
    static constexpr int kAmplitude = 5000;

    void SetUp() override {
        state.Recording().station = "VIK01";
        state.Recording().start = At("2014-03-17T10:30:27Z");
        // The two amplitudes are a hundredfold apart, so on a common scale the second channel is
        // nearly flat and only separate scales make it measurable. The rate of 100 samples a
        // second places sample 1279 at 12.79 s.
        LoadSamples(state, frame, {ZigZag(20000, kAmplitude), ZigZag(20000, 50)}, 100);
    }
};

TEST_F(FigureOfView, TheTitleNamesTheStretchShown) {
    ZoomNormal(state, frame);
    FigureTitleFields fields = FigureTitleFieldsOfView(state, 1280);
    EXPECT_EQ(fields.station, "VIK01");
    EXPECT_EQ(fields.first, state.Recording().start);
    // One sample a column: 1280 samples, the last at 12.79 s.
    EXPECT_EQ(fields.last, InstantOfIndex(state.Recording(), 1279));
    EXPECT_FALSE(fields.bFiltered);
    EXPECT_EQ(FigureTitleText(fields),
              "VIK01  2014-03-17  10:30:27.000 to 10:30:39.790 UTC  unfiltered  counts");

    // Scrolled to the end: the last sample of the recording closes the stretch.
    ScrollToEnd(state, frame);
    // The fields are a snapshot of the view and have to be built again after every scroll.
    fields = FigureTitleFieldsOfView(state, 1280);
    EXPECT_EQ(fields.last, InstantOfIndex(state.Recording(), 19999));
    // The stretch keeps its full 1280 samples at the end of the recording, from 18720 to 19999.
    EXPECT_EQ(fields.first, InstantOfIndex(state.Recording(), 20000 - 1280));

    // The title takes the filter from the state, so setting it here is enough; the samples
    // themselves are not filtered.
    state.shownFilter = FilterSettings{.dLowerCutoff = 1.0, .dUpperCutoff = 10.0};
    EXPECT_NE(FigureTitleText(FigureTitleFieldsOfView(state, 1280)).find("band-pass 1-10 Hz"),
              std::string::npos);

    // A Butterworth low-pass keeps a band's upper value it does not use: the title names the
    // filter as the status bar does.
    state.shownFilter = FilterSettings{.dLowerCutoff = 10.0,
                                       .dUpperCutoff = 8.0,
                                       .kind = FilterKind::ButterworthLowPass,
                                       .nOrder = 2,
                                       .bZeroPhase = false};
    state.filterDescription = "LP 10 Hz, order 2, causal";
    const std::string title = FigureTitleText(FigureTitleFieldsOfView(state, 1280));
    // The neighbouring parts are included in the search so that the description must stand as the
    // whole filter part, between the time and the units.
    EXPECT_NE(title.find("UTC  LP 10 Hz, order 2, causal  counts"), std::string::npos) << title;
    EXPECT_EQ(title.find("band-pass"), std::string::npos) << title;
}

TEST_F(FigureOfView, EachBarMeasuresTheTraceAsDrawn) {
    for (const bool bSeparate : {false, true}) {
        state.view.bSeparateScales = bSeparate;
        for (int nZoom = 0; nZoom < 3; ++nZoom) {
            // The plotted points are only brought up to date by rescaling, so this has to follow
            // the change of scale mode and come before anything is measured.
            Rescale(state);
            for (int c = 0; c < 2; ++c) {
                const std::optional<ScaleBar> bar = ScaleBarOfStrip(state.view, c);
                ASSERT_TRUE(bar);
                const ChannelStrip& strip = state.view.aStrip[c];
                EXPECT_LE(bar->nPixels, strip.nHeight / 2);
                // Neighbouring round values are at most 2.5 times apart (2 to 5), so the largest
                // one that fits half the height fills more than a fifth of the strip. A tenth
                // leaves a margin.
                EXPECT_GT(bar->nPixels, strip.nHeight / 10) << "a round value, not a sliver";
                // The trace's peak in pixels against the bar's pixels per count.
                int nPeak = 0;
                // Only the first nPlotCount entries belong to the current view. The signal is
                // symmetric, so the positive side is enough.
                for (int k = 0; k < state.view.nPlotCount; ++k)
                    nPeak = std::max(nPeak, int(state.buffers.plotted[c][k]));
                const int nCounts = c == 0 ? kAmplitude : 50;
                if (nPeak < 20)
                    continue;  // the small channel on the common scale: too few pixels
                // Both sides are counts per pixel, one taken from the bar and the other from the
                // drawn trace. The tolerance is 3 percent of the expected value because both pixel
                // lengths are whole numbers.
                EXPECT_NEAR(bar->dValue / bar->nPixels, double(nCounts) / nPeak,
                            0.03 * nCounts / nPeak)
                    << "separate " << bSeparate << " zoom " << nZoom << " channel " << c;
            }
            YZoomIn(state, frame);
        }
        ZoomNormal(state, frame);
    }
}

TEST(FigureColours, PrintIsBlackOnWhiteAndKeepsThePicksApart) {
    const ColourSettings window;
    // On screen the figure follows the window's colours, with text and picks sharing the reference
    // colour.
    const FigureColours screen = FigureColoursOf(FigureStyle::Screen, window);
    EXPECT_EQ(screen.background, window.background);
    EXPECT_EQ(screen.trace, window.waveform);
    EXPECT_EQ(screen.text, window.references);
    EXPECT_EQ(screen.picks, window.references);
    // The same window colours are passed, but print answers with fixed ones. Picks have a constant
    // of their own, as black would make them merge with the trace.
    const FigureColours print = FigureColoursOf(FigureStyle::Print, window);
    EXPECT_EQ(print.background, MakeColour(255, 255, 255));
    EXPECT_EQ(print.trace, MakeColour(0, 0, 0));
    EXPECT_EQ(print.text, MakeColour(0, 0, 0));
    EXPECT_EQ(print.stripLines, MakeColour(160, 160, 160));
    EXPECT_EQ(print.picks, kPrintPickColour);
}

TEST(FigureStyleSetting, ChosenCheckedStoredAndReadBack) {
    ScopedMemoryStore scoped;
    TremvikState state;
    ReadViewSettings(state);
    EXPECT_EQ(state.view.figureStyle, FigureStyle::Screen);
    FakeFrame frame;
    ChooseFigureStyle(state.view, frame, FigureStyle::Print);
    // Both entries are checked, since choosing one style must also clear the mark of the other.
    EXPECT_TRUE(frame.checked[Cmd::FigureStylePrint]);
    EXPECT_FALSE(frame.checked[Cmd::FigureStyleScreen]);
    std::uint32_t n = 0;
    ASSERT_TRUE(SettingsPaths().ReadNumber(RegKey::View, "FigureStyle", n));
    // The number is what saved settings hold, so renumbering the styles would change the meaning
    // of settings already stored.
    EXPECT_EQ(n, 1u);

    TremvikState next;
    ReadViewSettings(next);
    EXPECT_EQ(next.view.figureStyle, FigureStyle::Print);
    // A new frame, so the marks can only come from ShowViewChecks and the style read back, not
    // from the earlier choice.
    FakeFrame shown;
    ShowViewChecks(next.view, shown);
    EXPECT_TRUE(shown.checked[Cmd::FigureStylePrint]);
    EXPECT_FALSE(shown.checked[Cmd::FigureStyleScreen]);
}

}  // namespace
