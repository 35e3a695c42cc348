// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdio>
#include <set>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "core/dsp/AmplitudeSpectrum.h"
#include "core/dsp/AmplitudeSpectrumAxes.h"
#include "core/dsp/AmplitudeSpectrumScene.h"
#include "core/dsp/AmplitudeSpectrumText.h"
#include "core/dsp/AmplitudeSpectrumZoom.h"
#include "core/dsp/RefreshTraces.h"
#include "core/shell/SettingsPaths.h"
#include "support/DspFixture.h"

using namespace tremvik;

namespace {

// Records what the zoom logic asks of the spectrum window.
struct FakeSpectrumFrame : SpectrumFrame {
    // Holds the last text only, so a test that expects an empty status proves that no call wrote
    // one.
    std::string status;
    int nInvalidateAll = 0;
    // Rectangles pile up in call order, which lets a test count repaints; whole-window repaints
    // are counted apart in nInvalidateAll.
    std::vector<Rect> invalidated;
    // Keeps the new band of each change and drops the old one, so bands.size() is the number of
    // band updates and the last entry is the band now shown.
    std::vector<Rect> bands;
    // Mirrors the timer: true between a start and the next stop. No ticks come from here; a test
    // delivers them by calling SpectrumTimer itself.
    bool bTimer = false;
    void SetStatusText(std::string_view text) override { status = std::string(text); }
    void InvalidateAll() override { ++nInvalidateAll; }
    void InvalidateRect(const Rect& rc) override { invalidated.push_back(rc); }
    void BandChanged(const Rect&, const Rect& rcNew) override { bands.push_back(rcNew); }
    void StartScrollTimer() override { bTimer = true; }
    void StopScrollTimer() override { bTimer = false; }
};

// The expected pixel positions in the layout test follow from this size and kStatus. The lowest
// panel ends at 1024 - 30 - 40 = 954, so changing either value means working out those rectangles
// again.
const Rect kClient{0, 0, 1280, 1024};
constexpr int kStatus = 30;

// One selection and the stretch it must give. nSelCount is signed because a drag to the left
// stores a negative count; an empty expected means the command must refuse.
struct StretchCase {
    std::string name;
    bool bSelection;
    int nSelStart, nSelCount;
    std::optional<SpectrumStretch> expected;
};

class SpectrumStretchTest : public ::testing::TestWithParam<StretchCase>, protected DspFixture {};

// Runs the command's choice of stretch on 5000 samples. Only the count and the selection matter
// here, so the samples are all zero.
TEST_P(SpectrumStretchTest, FromTheSelectionOrTheWholeRecording) {
    const StretchCase& sc = GetParam();
    Load(100, 5000, [](int, std::uint32_t) { return 0; });
    state.view.bSelection = sc.bSelection;
    state.view.nSelStart = sc.nSelStart;
    state.view.nSelCount = sc.nSelCount;
    // Keeps the end in step with start and count, also for a negative count: 1500 + -500 gives
    // 1000, left of the start.
    state.view.nSelEnd = sc.nSelStart + sc.nSelCount;
    const std::optional<SpectrumStretch> stretch = SpectrumStretchForCommand(state, frame);
    // Must be an assertion that stops the test, because the branch below reads sc.expected
    // whenever stretch has a value.
    ASSERT_EQ(stretch.has_value(), sc.expected.has_value());
    if (stretch) {
        EXPECT_EQ(stretch->nStart, sc.expected->nStart);
        EXPECT_EQ(stretch->nLength, sc.expected->nLength);
        // On success the command leaves the first status field alone; only a refusal writes there.
        EXPECT_EQ(frame.status[0], "");
    } else {
        EXPECT_EQ(frame.status[0], "The selection holds no samples...");
    }
}

// The cases cover the clipping at both ends. 4800 + 900 = 5700 is cut at 5000, leaving 200
// samples; -100 + 300 = 200 leaves samples 0 to 199. A right-to-left drag is put in order first,
// so 1500 with -500 equals 1000 with 500. NoSelection carries a leftover 700 and 10 to show that
// both are ignored while bSelection is false.
INSTANTIATE_TEST_SUITE_P(Cases, SpectrumStretchTest,
                         ::testing::Values(StretchCase{.name = "NoSelection",
                                                       .bSelection = false,
                                                       .nSelStart = 700,
                                                       .nSelCount = 10,
                                                       .expected = SpectrumStretch{0, 5000}},
                                           StretchCase{.name = "Selection",
                                                       .bSelection = true,
                                                       .nSelStart = 1000,
                                                       .nSelCount = 500,
                                                       .expected = SpectrumStretch{1000, 500}},
                                           StretchCase{.name = "DraggedRightToLeft",
                                                       .bSelection = true,
                                                       .nSelStart = 1500,
                                                       .nSelCount = -500,
                                                       .expected = SpectrumStretch{1000, 500}},
                                           StretchCase{.name = "PastTheEnd",
                                                       .bSelection = true,
                                                       .nSelStart = 4800,
                                                       .nSelCount = 900,
                                                       .expected = SpectrumStretch{4800, 200}},
                                           StretchCase{.name = "BeforeTheStart",
                                                       .bSelection = true,
                                                       .nSelStart = -100,
                                                       .nSelCount = 300,
                                                       .expected = SpectrumStretch{0, 200}},
                                           StretchCase{.name = "Empty",
                                                       .bSelection = true,
                                                       .nSelStart = 1000,
                                                       .nSelCount = 0,
                                                       .expected = std::nullopt},
                                           StretchCase{.name = "WhollyPastTheEnd",
                                                       .bSelection = true,
                                                       .nSelStart = 6000,
                                                       .nSelCount = 100,
                                                       .expected = std::nullopt}),
                         [](const ::testing::TestParamInfo<StretchCase>& info) {
                             return info.param.name;
                         });

// Pins the upper limit of a stretch, 2^24 - 1 = 16777215 samples. By the exponent rule that is the
// longest stretch that still fits 2^24 points; one sample more would need 2^25.
TEST(SpectrumCommand, ASelectionLongerThanTheTransformSaysWhatItCovers) {
    TremvikState state;
    state.bRecordingLoaded = true;
    // Only the count is set and no samples are loaded, so the stretch has to be worked out from
    // the numbers alone. The count is large enough that 1000 + 50000000 stays inside the recording
    // and the cut comes from the transform limit, not from the end of the data.
    state.Recording().nSamples = 86400000;  // a day at 1000 per second
    state.view.bSelection = true;
    state.view.nSelStart = 1000;
    // The first count lies exactly on the limit and loses nothing, so the text is the plain one.
    // The second is a single sample longer and must already be reported as cut.
    for (const auto& [nCount, text] :
         {std::pair{(1 << 24) - 1, std::string("Ready")},
          std::pair{
              1 << 24,
              std::string("The spectrum covers the first 16777215 samples of the selection.")},
          std::pair{50000000, std::string("The spectrum covers the first 16777215 samples of the "
                                          "selection.")}}) {
        state.view.nSelCount = nCount;
        const std::optional<SpectrumStretch> stretch = SpectrumStretchFor(state);
        ASSERT_TRUE(stretch);
        EXPECT_EQ(stretch->nStart, 1000u);
        EXPECT_EQ(stretch->nLength, (1u << 24) - 1) << "cut as before";
        // All three stretches have the same start and length but not the same text, so the stretch
        // itself must carry the fact that it was cut. Code that builds one by hand has to keep
        // that in mind.
        EXPECT_EQ(SpectrumReadyText(*stretch), text) << nCount;
    }
}

// The fixture is used without a Load, so there is no recording, and the command must explain that
// in the status bar rather than return a stretch.
TEST(SpectrumCommand, NeedsARecording) {
    DspFixture f;
    EXPECT_FALSE(SpectrumStretchForCommand(f.state, f.frame));
    EXPECT_EQ(f.frame.status[0], "To view spectrum graph, you must first open a file...");
}

TEST(SpectrumSizes, TransformExponent) {
    // The exponent is the smallest p with 2^p strictly greater than the length, and at least 11.
    // So 2047 gives 11, but 2048 already gives 12: a length that is itself a power of two gets
    // twice its size. The floor of 11 gives even one sample 2048 points, which is 1024 bins, one
    // for each column.
    const std::pair<std::uint32_t, int> cases[] = {
        {1, 11},    {1000, 11}, {2047, 11},    {2048, 12},    {4095, 12},
        {4096, 13}, {8192, 14}, {1800000, 21}, {2097151, 21}, {2097152, 22}};
    for (auto [nLength, p] : cases) EXPECT_EQ(SpectrumExponent(nLength), p) << nLength;
}

TEST(SpectrumSizes, Layout) {
    SpectrumWindowState s;
    LayoutSpectrum(s, kClient, kStatus);
    // Panels centred 1026 wide, 30 apart, 287 high: the lowest ends 40 rows above the status
    // bar, room for the frequency labels and the axis title under them.
    const Rect expected[3] = {{128, 33, 1154, 320}, {128, 350, 1154, 637}, {128, 667, 1154, 954}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(s.panels[i].rc, expected[i]) << i;
        // rc.bottom is one past the last row, so the curve's zero line is the row above it, for
        // example 953 for the lowest panel.
        EXPECT_EQ(s.panels[i].nBaseLine, expected[i].bottom - 1);
        EXPECT_EQ(s.panels[i].nHeight, 287);
    }
    // The strip is what a scroll repaints for the frequency labels. It starts 12 rows under the
    // lowest panel (954 + 12 = 966), stops one row short of the status bar at 994, and reaches 28
    // columns past the panels on both sides so that the centred outer labels fit.
    EXPECT_EQ(s.rcLabelStrip, (Rect{100, 966, 1182, 993}));
}

TEST(SpectrumLabels, WholeSpectrumLabelsStepByATenthOfTheRate) {
    // Label k is k tenths of the rate, so the sixth is half the rate. Whole values are printed
    // without decimals and others with two: at 125 per second, label 1 is 12.50 and label 2 is 25.
    const std::pair<std::uint32_t, std::vector<std::string>> cases[] = {
        {125, {"0", "12.50", "25", "37.50", "50", "62.50"}},
        {100, {"0", "10", "20", "30", "40", "50"}},
        {25, {"0", "2.50", "5", "7.50", "10", "12.50"}},
        {5, {"0", "0.50", "1", "1.50", "2", "2.50"}},
        {1, {"0", "0.10", "0.20", "0.30", "0.40", "0.50"}},
        {1000, {"0", "100", "200", "300", "400", "500"}}};
    for (const auto& [nRate, labels] : cases) {
        SpectrumWindowState s;
        // The rate is the only input set, so these labels do not depend on the number of points or
        // on the view.
        s.nSamplingRate = nRate;
        WholeSpectrumLabels(s);
        EXPECT_EQ(std::vector<std::string>(s.aFrequencyLabels.begin(), s.aFrequencyLabels.end()),
                  labels)
            << nRate;
    }
}

TEST(SpectrumLabels, ViewLabelsNameTheGridLinesOfTheView) {
    struct Case {
        // The view covers 1024 * nStep bins from nFirstBin, and the six labels divide it into five
        // equal parts.
        std::uint32_t nRate, nPoints, nFirstBin, nStep;
        std::vector<std::string> labels;
    };
    // Neighbouring labels lie 1024 * nStep * nRate / nPoints / 5 apart. In the last case that is
    // 1024 * 8 * 1000 / 2097152 / 5 = 0.78125 Hz from a start of 3.90625 Hz, so the second label
    // is 4.6875, shown as 4.69.
    const Case cases[] = {
        // f(b) = b * fs / N: f(300) = 14.648..., f(1324) = 64.648...
        {.nRate = 100,
         .nPoints = 2048,
         .nFirstBin = 300,
         .nStep = 1,
         .labels = {"14.65", "24.65", "34.65", "44.65", "54.65", "64.65"}},
        {.nRate = 100,
         .nPoints = 2048,
         .nFirstBin = 0,
         .nStep = 1,
         .labels = {"0", "10", "20", "30", "40", "50"}},
        // fs = 125: the true rate, 62.5 Hz at the last bin
        {.nRate = 125,
         .nPoints = 4096,
         .nFirstBin = 0,
         .nStep = 2,
         .labels = {"0", "12.50", "25", "37.50", "50", "62.50"}},
        {.nRate = 125,
         .nPoints = 4096,
         .nFirstBin = 1024,
         .nStep = 1,
         .labels = {"31.25", "37.50", "43.75", "50", "56.25", "62.50"}},
        {.nRate = 1000,
         .nPoints = 1 << 21,
         .nFirstBin = 8192,
         .nStep = 8,
         .labels = {"3.91", "4.69", "5.47", "6.25", "7.03", "7.81"}},
    };
    for (const Case& c : cases) {
        SpectrumWindowState s;
        s.nSamplingRate = c.nRate;
        s.nPoints = c.nPoints;
        // The view has to be in place before ViewLabels runs, since the labels are made from it
        // and are not refreshed by the assignment.
        s.view = {c.nFirstBin, c.nStep};
        ViewLabels(s);
        EXPECT_EQ(std::vector<std::string>(s.aFrequencyLabels.begin(), s.aFrequencyLabels.end()),
                  c.labels)
            << c.nFirstBin << " " << c.nStep;
    }
}

// A window whose panels are laid out for 1280 x 1024, with N points of which nothing is drawn.
SpectrumWindowState Window(std::uint32_t nPoints, std::uint32_t nRate = 100) {
    SpectrumWindowState s;
    LayoutSpectrum(s, kClient, kStatus);
    s.nSamplingRate = nRate;
    s.nPoints = nPoints;
    // V and D hold one value for each bin from 0 to N/2 inclusive, hence the + 1. E holds two
    // values for each of the 1024 columns, whatever the number of points.
    for (int c = 0; c < 3; ++c) {
        s.V[c].assign(nPoints / 2 + 1, 0);
        s.D[c].assign(nPoints / 2 + 1, 0);
        s.E[c].assign(2048, 0);
    }
    // WholeSpectrumStep reads the state, so nPoints must already be set. The step is N/2 bins over
    // 1024 columns: 1 for 2048 points and 128 for 2^18.
    s.view = {0, WholeSpectrumStep(s)};
    s.bReady = true;
    return s;
}

// Columns are counted from the panel's left edge and may lie outside the panel, to test the
// clamping. The expected view is in bins.
struct ZoomCase {
    std::string name;
    std::uint32_t nPoints;
    int nPressColumn, nReleaseColumn;
    SpectrumView expected;
};

class SpectrumZoomTest : public ::testing::TestWithParam<ZoomCase> {};

TEST_P(SpectrumZoomTest, DraggedBins) {
    const ZoomCase& zc = GetParam();
    SpectrumWindowState s = Window(zc.nPoints);
    // ZoomedView is called without a button press before it, so the panel that a press would have
    // recorded is set by hand.
    s.nPressPanel = 1;
    const int nLeft = s.panels[1].rc.left;
    // Rows 400 and 420 lie inside the middle panel (350 to 637), as they would in a real drag; the
    // expected view depends on the columns only.
    const SpectrumView v =
        ZoomedView(s, {nLeft + zc.nPressColumn, 400}, {nLeft + zc.nReleaseColumn, 420});
    EXPECT_EQ(v.nFirstBin, zc.expected.nFirstBin);
    EXPECT_EQ(v.nStep, zc.expected.nStep);
}

// The first bin is the left column times the old step. The new step is the dragged bins over 1024,
// rounded down to a power of two and at least 1. For 2^18 points the old step is 128, so columns
// 300 to 400 hold 12800 bins; 12800 / 1024 = 12.5 gives step 8. The view then spans 8192 bins,
// less than was dragged. From column 1000 to the panel's end, some 3100 bins give about 3, hence
// step 2.
INSTANTIATE_TEST_SUITE_P(Cases, SpectrumZoomTest,
                         ::testing::Values(ZoomCase{.name = "OneBinPerColumn",
                                                    .nPoints = 2048,
                                                    .nPressColumn = 300,
                                                    .nReleaseColumn = 400,
                                                    .expected = {300, 1}},
                                           ZoomCase{.name = "StepFromTheDraggedBins",
                                                    .nPoints = 1 << 18,
                                                    .nPressColumn = 300,
                                                    .nReleaseColumn = 400,
                                                    .expected = {300 * 128, 8}},
                                           ZoomCase{.name = "WholeWidthKeepsTheStep",
                                                    .nPoints = 1 << 18,
                                                    .nPressColumn = 0,
                                                    .nReleaseColumn = 1024,
                                                    .expected = {0, 128}},
                                           ZoomCase{.name = "RightToLeftIsTheSameDrag",
                                                    .nPoints = 1 << 18,
                                                    .nPressColumn = 400,
                                                    .nReleaseColumn = 300,
                                                    .expected = {300 * 128, 8}},
                                           ZoomCase{.name = "ReleasePastThePanelStopsAtItsEnd",
                                                    .nPoints = 1 << 18,
                                                    .nPressColumn = 1000,
                                                    .nReleaseColumn = 5000,
                                                    .expected = {1000 * 128, 2}},
                                           ZoomCase{.name = "ReleaseLeftOfThePanelStopsAtItsStart",
                                                    .nPoints = 1 << 18,
                                                    .nPressColumn = 20,
                                                    .nReleaseColumn = -300,
                                                    .expected = {0, 2}},
                                           // w = 1024 columns of 32 bins: the step stays 32.
                                           ZoomCase{.name = "DragToTheLastColumn",
                                                    .nPoints = 1 << 16,
                                                    .nPressColumn = 1,
                                                    .nReleaseColumn = 1025,
                                                    .expected = {32, 32}},
                                           ZoomCase{.name = "NoWidthGivesStepOne",
                                                    .nPoints = 1 << 21,
                                                    .nPressColumn = 512,
                                                    .nReleaseColumn = 512,
                                                    .expected = {512 * 1024, 1}},
                                           ZoomCase{.name = "ExactPowerOfTwo",
                                                    .nPoints = 1 << 21,
                                                    .nPressColumn = 0,
                                                    .nReleaseColumn = 512,
                                                    .expected = {0, 512}}),
                         [](const ::testing::TestParamInfo<ZoomCase>& info) {
                             return info.param.name;
                         });

// A scroll moves ten bins at step 1 and five columns at the wider steps tried here. The first bin
// stays between 0 and B = N/2 - 1024 * nStep, the last start at which the view is still full.
TEST(SpectrumScroll, ForwardAndBackStopAtTheEnds) {
    FakeSpectrumFrame frame;
    {
        SpectrumWindowState s = Window(2048);
        s.view = {300, 1};
        // With 2048 points the whole spectrum just fills the panel, so 0 is the only permitted
        // start, and even a forward scroll brings a view at 300 back to it.
        SpectrumScroll(s, frame, true);  // B = 1024 - 1024 = 0
        EXPECT_EQ(s.view.nFirstBin, 0u);
        // Seven is less than the ten bins of a scroll. The bins are unsigned, so a plain
        // subtraction would wrap to a huge number instead of stopping at 0.
        s.view = {7, 1};
        SpectrumScroll(s, frame, false);
        EXPECT_EQ(s.view.nFirstBin, 0u);
    }
    {
        SpectrumWindowState s = Window(1 << 18);  // whole step 128
        s.view = {1024, 8};                       // B = 131072 - 8192 = 122880
        SpectrumScroll(s, frame, true);
        // Five columns of 8 bins are 40 bins, so 1024 becomes 1064. The two scrolls back then take
        // off 80 and give 984.
        EXPECT_EQ(s.view.nFirstBin, 1064u);  // five columns
        SpectrumScroll(s, frame, false);
        SpectrumScroll(s, frame, false);
        EXPECT_EQ(s.view.nFirstBin, 984u);
        // 122870 + 40 = 122910 would pass B, so the view has to stop at 122880.
        s.view.nFirstBin = 122870;
        SpectrumScroll(s, frame, true);
        EXPECT_EQ(s.view.nFirstBin, 122880u);
        // The labels are renewed by the scroll itself: 122880 + 1024 * 8 = 131072 = N/2, which is
        // 50 Hz at 100 per second.
        EXPECT_EQ(s.aFrequencyLabels[5], "50");  // the view ends at the last bin
    }
    {
        SpectrumWindowState s = Window(1 << 14);
        s.view = {40, 1};
        SpectrumScroll(s, frame, true);
        EXPECT_EQ(s.view.nFirstBin, 50u);  // ten bins at one bin per column
    }
    // Each scroll repaints the three panels and the label strip.
    EXPECT_EQ(frame.invalidated.size() % 4, 0u);
}

class SpectrumMouseTest : public ::testing::Test {
protected:
    // 2^18 points give a whole-spectrum step of 128, coarse enough that a drag visibly changes the
    // step as well as the first bin.
    SpectrumWindowState s = Window(1 << 18);
    FakeSpectrumFrame frame;
    int Left(int i) const { return s.panels[i].rc.left; }
    // The middle row is well away from the panel's border, where a press does not count.
    int Mid(int i) const { return (s.panels[i].rc.top + s.panels[i].rc.bottom) / 2; }
};

// Follows one full cycle: press, drag, release, a second drag that must be ignored, and the right
// button that returns to the whole spectrum. The checks depend on this order, because each step
// starts from the state the last one left.
TEST_F(SpectrumMouseTest, DragInAPanelZoomsAllThreeAndArmsEdgeScrolling) {
    SpectrumLeftButtonDown(s, frame, {Left(2) + 300, Mid(2)});
    EXPECT_EQ(s.nPressPanel, 2);
    EXPECT_EQ(frame.status, "Drag the mouse to define the zoom area...");
    // The first move with the button down starts the drag, and both moves report a band, which
    // makes two entries.
    SpectrumMouseMove(s, frame, {Left(2) + 350, Mid(2) + 10}, true);
    SpectrumMouseMove(s, frame, {Left(2) + 400, Mid(2) + 20}, true);
    EXPECT_TRUE(s.bDragging);
    ASSERT_EQ(frame.bands.size(), 2u);
    // The band's right and bottom are one past the pointer, so that the column and row under it
    // belong to the band.
    EXPECT_EQ(frame.bands[1], (Rect{Left(2) + 300, Mid(2), Left(2) + 401, Mid(2) + 21}));
    SpectrumLeftButtonUp(s, frame, {Left(2) + 400, Mid(2) + 20});
    // Zooming is locked from here until the right button is released; this flag is what makes the
    // second drag below do nothing.
    EXPECT_FALSE(s.bZoomAllowed);
    EXPECT_FALSE(s.bDragging);
    EXPECT_EQ(s.view.nFirstBin, 300u * 128);
    EXPECT_EQ(s.view.nStep, 8u);
    EXPECT_TRUE(s.bEdgeScrolling);
    EXPECT_TRUE(frame.bTimer);
    EXPECT_EQ(frame.status, "Ready");
    EXPECT_GE(frame.nInvalidateAll, 1);

    // Zoomed: a further drag neither draws a band nor zooms.
    frame.bands.clear();
    SpectrumLeftButtonDown(s, frame, {Left(1) + 10, Mid(1)});
    SpectrumMouseMove(s, frame, {Left(1) + 500, Mid(1)}, true);
    SpectrumLeftButtonUp(s, frame, {Left(1) + 500, Mid(1)});
    EXPECT_TRUE(frame.bands.empty());
    EXPECT_EQ(s.view.nStep, 8u);

    SpectrumRightButtonUp(s, frame);
    EXPECT_TRUE(s.bZoomAllowed);
    EXPECT_FALSE(s.bEdgeScrolling);
    EXPECT_FALSE(frame.bTimer);
    EXPECT_EQ(s.view.nFirstBin, 0u);
    EXPECT_EQ(s.view.nStep, 128u);
    // Shows that the labels were rebuilt along with the view. While zoomed, label 1 stood for
    // 14.65 + 0.625 = 15.27 Hz; for the whole spectrum it is a tenth of the rate, 10 Hz.
    EXPECT_EQ(s.aFrequencyLabels[1], "10");
}

TEST_F(SpectrumMouseTest, PressOutsideEveryPanelChangesNothing) {
    // Starts from a value other than the default, so that a press which wrongly stored a panel, or
    // cleared it, would show up.
    s.nPressPanel = 1;
    SpectrumLeftButtonDown(s, frame, {Left(0) - 5, Mid(0)});
    SpectrumLeftButtonDown(s, frame, {Left(0) + 10, s.panels[0].rc.top});  // on the edge
    EXPECT_EQ(s.nPressPanel, 1);
    EXPECT_EQ(frame.status, "");
}

TEST_F(SpectrumMouseTest, MovingWithoutTheButtonDrawsNoBand) {
    SpectrumLeftButtonDown(s, frame, {Left(0) + 100, Mid(0)});
    SpectrumMouseMove(s, frame, {Left(0) + 200, Mid(0)}, false);
    EXPECT_FALSE(s.bDragging);
    EXPECT_TRUE(frame.bands.empty());
    SpectrumLeftButtonUp(s, frame, {Left(0) + 200, Mid(0)});
    // Without a drag the release must leave the zoom unlocked, so the next press can still begin
    // one.
    EXPECT_TRUE(s.bZoomAllowed);  // a click without a drag does not zoom
    EXPECT_FALSE(frame.bTimer);
}

// Checks that a move into an edge zone scrolls at once, that the timer repeats it, and that moving
// away ends it. A tick carries no pointer position, so it acts on what the last mouse move left
// behind.
TEST_F(SpectrumMouseTest, EdgeZonesOfTheTopPanelScrollOnEveryTick) {
    SpectrumLeftButtonDown(s, frame, {Left(0) + 100, Mid(0)});
    SpectrumMouseMove(s, frame, {Left(0) + 228, Mid(0)}, true);
    SpectrumLeftButtonUp(s, frame, {Left(0) + 228, Mid(0)});
    // 128 columns of 128 bins are 16384 bins, and 16384 / 1024 = 16. The scroll distances below
    // rest on it: five columns of 16 bins are 80.
    ASSERT_EQ(s.view.nStep, 16u);
    const std::uint32_t nFirst = s.view.nFirstBin;
    // The pointer is level with the bottom panel while its column is near the right edge of the
    // top one, so the zones run down the whole window and only the column counts.
    SpectrumMouseMove(s, frame, {s.panels[0].rc.right - 5, Mid(2)}, false);
    EXPECT_EQ(s.view.nFirstBin, nFirst + 80);
    SpectrumTimer(s, frame, kSpectrumScrollTimer);
    SpectrumTimer(s, frame, 7);  // another timer: nothing
    EXPECT_EQ(s.view.nFirstBin, nFirst + 160);
    SpectrumMouseMove(s, frame, {Left(0) + 20, Mid(1)}, false);
    EXPECT_EQ(s.view.nFirstBin, nFirst + 80);
    // Away from both edges the move scrolls nothing, and it also has to cancel the earlier zone,
    // or the tick that follows would scroll back again.
    SpectrumMouseMove(s, frame, {Left(0) + 500, Mid(1)}, false);
    SpectrumTimer(s, frame, kSpectrumScrollTimer);
    EXPECT_EQ(s.view.nFirstBin, nFirst + 80);
}

// The computation on a recording: sizes, peak position, labels that agree with the curves.
class SpectrumComputationTest : public ::testing::Test, protected DspFixture {
protected:
    // Load has to come first, and so do any stored labels or axis choices, because the window
    // takes them in while it is being initialised. The state is returned by value, so a window
    // opened earlier keeps its own curves after another Load.
    SpectrumWindowState Open(const SpectrumStretch& stretch) {
        RefreshTraces(state, frame);  // working = loaded
        SpectrumWindowState s;
        InitialiseSpectrumWindow(s, state, stretch, kClient, kStatus);
        return s;
    }
};

// 1000 samples are padded to 2048 points. That gives a step of 1 and a curve with a single point
// in each of the 1024 columns.
TEST_F(SpectrumComputationTest, ThousandSamplesGiveOneBinPerColumn) {
    Load(100, 1000, [](int c, std::uint32_t i) { return Sinusoid(1000.0 * (c + 1), 10, 100, i); });
    const SpectrumWindowState s = Open({0, 1000});
    EXPECT_EQ(s.nPoints, 2048u);
    EXPECT_EQ(s.view.nStep, 1u);
    EXPECT_EQ(s.view.nFirstBin, 0u);
    EXPECT_TRUE(s.bReady);
    for (int c = 0; c < 3; ++c) EXPECT_EQ(SpectrumCurve(s, c).size(), 1024u);
    EXPECT_EQ(s.panels[0].title, "[Channel: 1]");
}

TEST_F(SpectrumComputationTest, PowerOfTwoStretchGetsTwiceItsLength) {
    Load(100, 5000, [](int, std::uint32_t i) { return Sinusoid(500, 7, 100, i); });
    // The length is a power of two, so the transform doubles it to 8192 points, and the step is
    // 4096 / 1024 = 4.
    const SpectrumWindowState s = Open({100, 4096});
    EXPECT_EQ(s.nPoints, 8192u);
    EXPECT_EQ(s.view.nStep, 4u);
    EXPECT_EQ(SpectrumCurve(s, 0).size(), 2048u);  // a minimum and a maximum per column
}

TEST_F(SpectrumComputationTest, PeakAtTheSinusoidsFrequencyWithLabelsThatAgree) {
    // 2.5 Hz, 20000 counts on channel 2, at 100 samples per second for 60 s.
    Load(100, 6000, [](int c, std::uint32_t i) {
        return c == 1 ? Sinusoid(20000, 2.5, 100, i) : Sinusoid(100, 20, 100, i);
    });
    const SpectrumWindowState s = Open({0, 6000});
    ASSERT_EQ(s.nPoints, 8192u);
    const auto& v = s.V[1];
    ASSERT_EQ(v.size(), s.nPoints / 2 + 1u);
    // The search skips bin 0, which holds the mean and not an oscillation.
    const auto peak = std::max_element(v.begin() + 1, v.end());
    const double dPeakHz = double(peak - v.begin()) * 100 / 8192;
    EXPECT_NEAR(dPeakHz, 2.5, 100.0 / 8192);
    // 100 * 20000, less what lies between the bins (2.5 Hz is bin 204.8).
    EXPECT_NEAR(*peak, 2000000.0, 100000);
    // The stored peak must name the same bin and value as a search over V, since the peak text is
    // made from it.
    EXPECT_EQ(s.aPeak[1].nBin, std::uint32_t(peak - v.begin()));
    EXPECT_EQ(s.aPeak[1].nValue, *peak);

    // A curve pixel stands for q hundredths of a count; the top label is the panel height.
    const double dTop = std::stod(s.aAmplitudeLabels[4]);
    // The top label stands for the highest pixel, which is 286 above the zero line and not 287, as
    // the zero line takes a row itself.
    EXPECT_NEAR(dTop, (s.panels[0].nHeight - 1) * s.nDivisor / 100.0, 0.01);
    const int nPeakPixels = *std::max_element(s.E[1].begin(), s.E[1].begin() + 2048);
    // Whole pixels lose up to one step of nDivisor hundredths, so the tolerance is one pixel's
    // worth plus one count.
    EXPECT_NEAR(nPeakPixels * s.nDivisor / 100.0, *peak / 100.0, s.nDivisor / 100.0 + 1);
    EXPECT_LE(nPeakPixels, s.panels[1].nHeight);
    EXPECT_EQ(s.aAmplitudeLabels[0], "0");
    // The quarter of the height is taken in whole pixels: 287 / 4 = 71, so the middle label
    // belongs to pixel 142.
    EXPECT_NEAR(std::stod(s.aAmplitudeLabels[2]), (287 / 4 * 2) * s.nDivisor / 100.0, 0.01);
}

TEST_F(SpectrumComputationTest, LateSelectionHasItsOwnMeanRemoved) {
    // The level jumps halfway, so the mean of the whole recording is near 250000 while the
    // selected part sits at 500000. Removing the wrong mean would leave a large constant in bin 0.
    Load(100, 8000,
         [](int, std::uint32_t i) { return (i < 4000 ? 0 : 500000) + Sinusoid(100, 5, 100, i); });
    const SpectrumWindowState s = Open({5000, 2000});
    for (int c = 0; c < 3; ++c)
        EXPECT_LT(s.V[c][0], 100) << c;  // bin 0 near zero, not 100 * 8888608
}

TEST_F(SpectrumComputationTest, UserTextsReplaceTheTitles) {
    Load(100, 1000, [](int, std::uint32_t i) { return Sinusoid(100, 5, 100, i); });
    // The text must be stored before the window is opened. The number in the key counts from 1, so
    // Label2 belongs to panels[1].
    SettingsPaths().WriteText(RegKey::Labels, "Label2", "North-South");
    const SpectrumWindowState s = Open({0, 1000});
    EXPECT_EQ(s.panels[0].title, "[Channel: 1]");
    EXPECT_EQ(s.panels[1].title, "North-South");
    EXPECT_EQ(s.panels[2].title, "[Channel: 3]");
}

TEST_F(SpectrumComputationTest, ZoomedCurveShowsTheRemainingBinsOnly) {
    Load(100, 1000, [](int, std::uint32_t i) { return Sinusoid(100, 5, 100, i); });
    SpectrumWindowState s = Open({0, 1000});
    FakeSpectrumFrame frame;
    const int nLeft = s.panels[0].rc.left;
    // A row safely inside the panel, since a press on or outside the border would not start a
    // drag.
    const int y = s.panels[0].rc.top + 50;
    SpectrumLeftButtonDown(s, frame, {nLeft + 300, y});
    SpectrumMouseMove(s, frame, {nLeft + 400, y + 5}, true);
    SpectrumLeftButtonUp(s, frame, {nLeft + 400, y + 5});
    EXPECT_EQ(s.view.nFirstBin, 300u);
    EXPECT_EQ(s.view.nStep, 1u);
    const std::vector<Point> curve = SpectrumCurve(s, 0);
    // The view could hold 1024 bins, but only 1024 - 300 + 1 = 725 are left. The curve ends there
    // and is not filled up with further points.
    ASSERT_EQ(curve.size(), 725u);  // bins 300 .. 1024 = N/2
    EXPECT_EQ(curve.front().x, nLeft);
    // D is a height above the zero line and screen rows grow downwards, hence the subtraction.
    EXPECT_EQ(curve.front().y, s.panels[0].nBaseLine - s.D[0][300]);
    // The release also refills E from the new first bin; had it been left alone, E[0][0] would
    // still describe bin 0.
    EXPECT_EQ(s.E[0][0], s.D[0][300]);
}

// A sine of A counts at a bin frequency i * fs / N reads 100 * A in V at bin i, whatever the
// stretch length and the padding, up to the full 32-bit range.
struct AmplitudeCase {
    std::string name;
    // nBin has to stay below half the transform size that follows from nLength, as with bin 1638
    // for 4095 samples and 4096 points.
    std::uint32_t nRate, nLength, nBin;
    double dAmplitude;
};

class SpectrumAmplitudeTest : public ::testing::TestWithParam<AmplitudeCase>,
                              protected DspFixture {};

TEST_P(SpectrumAmplitudeTest, SineReadsItsAmplitudeAtItsFrequency) {
    const AmplitudeCase& ac = GetParam();
    // The size is worked out here as well, so that the sine falls exactly on a bin. Between two
    // bins its height would spread over the neighbours and the reading would be too low.
    const std::uint32_t nPoints = std::uint32_t(1) << SpectrumExponent(ac.nLength);
    const double dHz = double(ac.nBin) * ac.nRate / nPoints;
    Load(ac.nRate, ac.nLength, [&](int, std::uint32_t i) {
        return static_cast<std::int32_t>(
            std::lround(ac.dAmplitude * std::sin(2 * M_PI * dHz * i / ac.nRate)));
    });
    RefreshTraces(state, frame);
    SpectrumWindowState s;
    InitialiseSpectrumWindow(s, state, {0, ac.nLength}, kClient, kStatus);
    // Stops the test on a wrong size, because the bin number and the frequency below hold for this
    // size only.
    ASSERT_EQ(s.nPoints, nPoints);
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(s.aPeak[c].nBin, ac.nBin) << c;
        // The tolerance is one percent of the expected 100 * A. For the largest case the reading
        // is about 2.1e11, so V needs more than 32 bits.
        EXPECT_NEAR(double(s.V[c][ac.nBin]), 100 * ac.dAmplitude, ac.dAmplitude) << c;
        EXPECT_NEAR(BinFrequency(s, s.aPeak[c].nBin), dHz, 1e-9) << c;
    }
    // The curve's top reaches the panel's top rows (q is a whole number), and no further.
    for (int c = 0; c < 3; ++c) {
        const std::vector<Point> curve = SpectrumCurve(s, c);
        // The smallest y is the highest point, as rows grow downwards.
        const auto top = std::min_element(curve.begin(), curve.end(),
                                          [](Point a, Point b) { return a.y < b.y; });
        EXPECT_GE(top->y, s.panels[c].rc.top) << c;
        EXPECT_LE(top->y, s.panels[c].rc.top + 3) << c;
    }
}

// The lengths come in pairs around a power of two: 2047 samples get a single padding zero, while
// 2048 are padded to 4096 and are half zeros, and both must read the full amplitude. The last case
// lies beyond 2^31 / 100, about 21.5 million counts, where hundredths of a count no longer fit a
// signed 32-bit number, while its samples still fit.
INSTANTIATE_TEST_SUITE_P(Cases, SpectrumAmplitudeTest,
                         ::testing::Values(AmplitudeCase{.name = "OneSpsBelowAPowerOfTwo",
                                                         .nRate = 1,
                                                         .nLength = 2047,
                                                         .nBin = 300,
                                                         .dAmplitude = 100000},
                                           AmplitudeCase{.name = "OneSpsAtAPowerOfTwo",
                                                         .nRate = 1,
                                                         .nLength = 2048,
                                                         .nBin = 601,
                                                         .dAmplitude = 100000},
                                           AmplitudeCase{.name = "TwentyFiveSps",
                                                         .nRate = 25,
                                                         .nLength = 4095,
                                                         .nBin = 1638,
                                                         .dAmplitude = 5000},
                                           AmplitudeCase{.name = "TwentyFiveSpsAtAPowerOfTwo",
                                                         .nRate = 25,
                                                         .nLength = 4096,
                                                         .nBin = 3277,
                                                         .dAmplitude = 5000},
                                           AmplitudeCase{.name = "HundredTwentyFiveSps",
                                                         .nRate = 125,
                                                         .nLength = 8191,
                                                         .nBin = 700,
                                                         .dAmplitude = 250},
                                           AmplitudeCase{.name = "ThousandSps",
                                                         .nRate = 1000,
                                                         .nLength = 65535,
                                                         .nBin = 2000,
                                                         .dAmplitude = 30000},
                                           AmplitudeCase{.name = "ThousandSpsAtAPowerOfTwo",
                                                         .nRate = 1000,
                                                         .nLength = 65536,
                                                         .nBin = 4000,
                                                         .dAmplitude = 30000},
                                           AmplitudeCase{.name = "BeyondTwentyOneMillionCounts",
                                                         .nRate = 100,
                                                         .nLength = 4095,
                                                         .nBin = 1000,
                                                         .dAmplitude = 2.1e9}),
                         [](const ::testing::TestParamInfo<AmplitudeCase>& info) {
                             return info.param.name;
                         });

// Two sines 20 dB apart on the decibel axis, and the logarithmic frequency axis.
TEST_F(SpectrumComputationTest, DecibelAndLogarithmicAxes) {
    // Bins 100 and 400 of N = 8192 at 100 sps: 10000 and 1000 counts.
    Load(100, 8191, [](int, std::uint32_t i) {
        // 8191 samples give 8192 points, so both sines lie exactly on a bin. Their amplitudes
        // differ by a factor of ten, which is 20 dB.
        return static_cast<std::int32_t>(std::lround(10000 * std::sin(2 * M_PI * 100 * i / 8192.0) +
                                                     1000 * std::sin(2 * M_PI * 400 * i / 8192.0)));
    });
    SpectrumWindowState s = Open({0, 8191});
    const int nTopPixel = s.panels[0].nHeight - 1;
    // The first flag selects the logarithmic frequency axis and the second the decibel axis; the
    // call also recomputes D and the labels, which are checked next.
    SetSpectrumAxes(s, false, true);
    EXPECT_EQ(s.D[0][100], nTopPixel);
    // The axis spans 120 dB, from -40 to 80. With 286 pixels that is about 2.38 pixels per dB, so
    // the weaker sine should stand near 286 - 47.7 = 238.
    const double dPixelsPerDb = nTopPixel / 120.0;
    EXPECT_NEAR(s.D[0][400], nTopPixel - 20 * dPixelsPerDb, 1.5);
    EXPECT_EQ(s.aAmplitudeLabels[4], "80");  // 20 log10(10000)
    EXPECT_EQ(s.aAmplitudeLabels[0], "-40");
    // Bins weaker than the bottom of the axis must rest on the zero line; a negative height would
    // draw below the panel.
    for (std::int32_t d : s.D[0]) ASSERT_GE(d, 0);

    SetSpectrumAxes(s, true, false);
    // A logarithmic axis cannot begin at bin 0, so the left edge is bin 1 and the right edge is
    // N/2.
    EXPECT_EQ(ColumnBin(s, 0), 1.0);
    EXPECT_DOUBLE_EQ(ColumnBin(s, kSpectrumColumns), 4096.0);
    EXPECT_EQ(s.aFrequencyLabels[0], "0.012");  // bin 1: 100 / 8192 Hz
    EXPECT_EQ(s.aFrequencyLabels[5], "50");
    const std::vector<Point> curve = SpectrumCurve(s, 0);
    ASSERT_EQ(curve.size(), 2u * kSpectrumColumns);
    const auto top =
        std::min_element(curve.begin(), curve.end(), [](Point a, Point b) { return a.y < b.y; });
    const int x = top->x - s.panels[0].rc.left;
    // Column x covers the bins from ColumnBin(x) to ColumnBin(x + 1), and bin 100 must lie among
    // them, with one bin of slack on the left. By the scale it is near column 1024 * log(100) /
    // log(4096), about 567.
    EXPECT_LE(ColumnBin(s, x), 100.0 + 1);
    EXPECT_GE(ColumnBin(s, x + 1), 100.0);
    // A zoom on the logarithmic axis keeps the dragged bins in view.
    FakeSpectrumFrame zoomFrame;
    const int nLeft = s.panels[0].rc.left, y = s.panels[0].rc.top + 50;
    SpectrumLeftButtonDown(s, zoomFrame, {nLeft + x - 50, y});
    SpectrumMouseMove(s, zoomFrame, {nLeft + x + 50, y}, true);
    SpectrumLeftButtonUp(s, zoomFrame, {nLeft + x + 50, y});
    EXPECT_LE(ViewSpan(s).dFirst, 100.0);
    EXPECT_GE(ViewSpan(s).dLast, 100.0);
}

TEST_F(SpectrumComputationTest, AxisChoicesAreRememberedInTheStore) {
    Load(100, 1000, [](int, std::uint32_t i) { return Sinusoid(100, 5, 100, i); });
    SpectrumWindowState s = Open({0, 1000});
    EXPECT_FALSE(s.bLogFrequency);
    EXPECT_FALSE(s.bDecibels);
    SetSpectrumAxes(s, true, true);
    // Setting the axes and storing them are separate calls in this test; the values read back
    // below are checked after this one.
    StoreSpectrumAxes(s);
    std::uint32_t nLog = 0, nDb = 0;
    SettingsPaths registry;
    EXPECT_TRUE(registry.ReadNumber("Software\\Halvern\\Tremvik\\Spectrum", "LogFrequency", nLog));
    EXPECT_TRUE(registry.ReadNumber("Software\\Halvern\\Tremvik\\Spectrum", "Decibels", nDb));
    EXPECT_EQ(nLog, 1u);
    EXPECT_EQ(nDb, 1u);
    // A new window state is built from nothing, so the two flags can only have come from the
    // store.
    const SpectrumWindowState again = Open({0, 1000});
    EXPECT_TRUE(again.bLogFrequency);
    EXPECT_TRUE(again.bDecibels);
}

TEST_F(SpectrumComputationTest, MissingChannelsStayZeroAndHaveNoPeak) {
    Load(100, 3000, [](int, std::uint32_t i) { return Sinusoid(1000, 5, 100, i); });
    // Lowered after the load, so samples for the other two channels exist and must still be
    // ignored.
    state.Recording().nChannels = 1;
    const SpectrumWindowState s = Open({0, 3000});
    EXPECT_EQ(s.nChannels, 1);
    EXPECT_GT(s.aPeak[0].nValue, 0);
    for (int c = 1; c < 3; ++c) {
        // The arrays keep their full size and hold zeros, so code that walks all three channels
        // needs no special case.
        EXPECT_EQ(std::count(s.V[c].begin(), s.V[c].end(), 0), std::ptrdiff_t(s.V[c].size()));
        EXPECT_EQ(s.aPeak[c].nValue, 0);
    }
    const std::string peaks = SpectrumPeakText(s);
    EXPECT_EQ(peaks.find("[Channel: 2]"), std::string::npos);
    // 3000 samples give 4096 points, and 5 Hz falls at bin 204.8. The peak is bin 205, which is
    // 205 * 100 / 4096 = 5.0049 Hz. A result of 0 from rfind at position 0 means that the text
    // starts with this.
    EXPECT_EQ(peaks.rfind("[Channel: 1]: 5.0049 Hz, ", 0), 0u) << peaks;
}

TEST(SpectrumText, CountsAndFrequencies) {
    // The argument is in hundredths of a count, the unit of V, and two decimals are printed even
    // for whole values.
    EXPECT_EQ(CountsText(1234567), "12345.67");
    EXPECT_EQ(CountsText(5), "0.05");
    EXPECT_EQ(CountsText(0), "0.00");
    EXPECT_EQ(CountsText(-250), "-2.50");
    EXPECT_EQ(FrequencyText(12.5), "12.5000");
    EXPECT_EQ(FrequencyText(100.0 / 8192), "0.0122");
}

TEST(SpectrumScene, OnlyThePanelsUntilTheSpectrumIsReady) {
    SpectrumWindowState s = Window(2048);
    // Without this flag the curves, labels and titles must stay out of the scene, although the
    // arrays are already filled.
    s.bReady = false;
    const std::vector<SceneItem> scene = BuildSpectrumScene(s);
    ASSERT_EQ(scene.size(), 3u);
    for (const SceneItem& item : scene) EXPECT_EQ(item.kind, SceneItem::Kind::FilledRect);
}

TEST(SpectrumScene, LabelsSitAtTheirTicks) {
    SpectrumWindowState s = Window(2048);
    // Window leaves the label texts unset, so both sets are filled in before the scene is built.
    WholeSpectrumLabels(s);
    s.aAmplitudeLabels = {"0", "1.25", "2.50", "3.75", "5"};
    std::vector<SceneItem> texts;
    for (const SceneItem& item : BuildSpectrumScene(s))
        if (item.kind == SceneItem::Kind::Text)
            texts.push_back(item);
    // The texts come in a fixed order: three panel titles, six frequency labels, the frequency
    // title, three amplitude titles, and five amplitude labels for each panel. The indexes below
    // rely on it, so the first panel's top label is 3 + 6 + 1 + 3 + 4 = 17.
    ASSERT_EQ(texts.size(), 3u + 6u + 1u + 3u + 15u);
    const SpectrumPanel& bottom = s.panels[2];
    // Frequency label 2 ("20") centred under the third major line, 12 below the axis.
    EXPECT_EQ(texts[5].text, "20");
    // Two fifths of 1024 columns are 409.6, rounded to 410. Labels count 8 pixels a character, so
    // half of a two-character text is 8.
    EXPECT_EQ(texts[5].from, (Point{bottom.rc.left + 410 - 8, bottom.nBaseLine + 12}));
    // Amplitude label 4 of the first panel: right end 12 left of the axis, 8 above the top.
    // Axis titles: the frequency unit under the labels, ending at the axis's right end (inside
    // the window); the amplitude's above each axis.
    EXPECT_EQ(texts[9].text, "Frequency [Hz]");
    // The title counts 7 pixels a character, and its 14 characters are placed to end at the
    // panel's right edge.
    EXPECT_EQ(texts[9].from, (Point{bottom.rc.right - 7 * 14, bottom.nBaseLine + 26}));
    EXPECT_EQ(texts[10].text, "Amplitude [counts]");
    EXPECT_EQ(texts[10].from, (Point{s.panels[0].rc.left, s.panels[0].rc.top - 20}));
    EXPECT_EQ(texts[17].text, "5");
    EXPECT_EQ(texts[17].from, (Point{s.panels[0].rc.left - 12 - 8,
                                     s.panels[0].nBaseLine - s.panels[0].nHeight + 1 - 8}));
}

// Log-frequency ticks: labelled at 1, 2 and 5 x 10^k, the other whole multiples unlabelled,
// each at the column of its frequency on the logarithmic scale.
TEST(SpectrumAxes, LogFrequencyTicksAtOneTwoAndFive) {
    // The arguments are the lowest and highest frequency in hertz and the width in columns.
    // Offsets count from the left edge, and both ends are allowed.
    const std::vector<SpectrumTick> ticks = LogFrequencyTicks(0.05, 50, 1024);
    std::vector<std::string> labels;
    for (const SpectrumTick& t : ticks) {
        if (t.bMajor)
            labels.push_back(t.label);
        EXPECT_GE(t.nOffset, 0);
        EXPECT_LE(t.nOffset, 1024);
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"0.05", "0.1", "0.2", "0.5", "1", "2", "5", "10",
                                                "20", "50"}));
    // 0.05 .. 50 Hz is three decades: 1 Hz at log10(20) / 3 of the width.
    for (const SpectrumTick& t : ticks) {
        if (t.label == "1")
            EXPECT_EQ(t.nOffset, static_cast<int>(std::lround(1024 * std::log10(20.0) / 3)));
    }
    EXPECT_EQ(ticks.size(), 5u + 9u + 9u + 5u);  // 0.05..0.09, 0.1..0.9, 1..9, 10..50
    // Zero has no logarithm, so a range that starts there gives no ticks at all.
    EXPECT_TRUE(LogFrequencyTicks(0, 50, 1024).empty());
}

// dB ticks at round multiples of 10 (or 20 where 10 dB is under 20 pixels), labelled as
// whole numbers, at the height of their value.
TEST(SpectrumAxes, DecibelTicksAtRoundValues) {
    // The arguments are the lowest and highest level in dB and the panel height. At 287 rows, 10
    // dB take 286 / 12 = 23.8 pixels, enough for a step of 10.
    const std::vector<SpectrumTick> ticks = DecibelTicks(-49.39, 70.61, 287);
    ASSERT_FALSE(ticks.empty());
    EXPECT_EQ(ticks.front().label, "-40");
    EXPECT_EQ(ticks.back().label, "70");
    // The multiples of 10 inside the range run from -40 to 70, which makes twelve. The first lies
    // 9.39 dB above the lower end, at pixel 22.
    EXPECT_EQ(ticks.size(), 12u);
    EXPECT_EQ(ticks.front().nOffset, static_cast<int>(std::lround(9.39 * 286 / 120.0)));
    // At 150 rows, 10 dB take only 149 / 12 = 12.4 pixels, so the step becomes 20.
    const std::vector<SpectrumTick> coarse = DecibelTicks(-49.39, 70.61, 150);
    EXPECT_EQ(coarse.front().label, "-40");
    EXPECT_EQ(coarse[1].label, "-20");
}

}  // namespace

namespace {

// A pulse of full-range INT32 data swings more than 2^31 about its mean: its spectrum must be
// four times that of the same pulse a quarter as large, not clamped.
TEST_F(SpectrumComputationTest, FullRangeInt32DataKeepTheirAmplitude) {
    constexpr std::uint32_t kLength = 4000;
    auto pulse = [](std::int32_t nScale) {
        return [nScale](int, std::uint32_t i) {
            // The value is 2^29 - 1, so that four times it, 2147483644, still fits a 32-bit
            // integer and the multiplication cannot overflow. The pulse is high for a tenth of the
            // time, which puts the mean at -0.8 of the amplitude and the top 1.8 amplitudes above
            // it.
            const std::int32_t nQuarter = (i % 1000 < 100 ? 536870911 : -536870911);
            return nQuarter * nScale;
        };
    };
    Load(100, kLength, pulse(1));
    const SpectrumWindowState small = Open({0, kLength});
    // A swing of 1.8 * 536870911, about 9.7e8, fits 32 bits, so no scaling is needed.
    EXPECT_EQ(small.nScaleShift, 0);
    Load(100, kLength, pulse(4));
    const SpectrumWindowState full = Open({0, kLength});
    // Here the swing is about 3.9e9, beyond 2^31. One halving brings it to 1.9e9, which fits, and
    // V must be scaled back afterwards to compare with the small pulse.
    EXPECT_EQ(full.nScaleShift, 1);
    // Up to the truncated means (a few counts of offset, spread over the bins by the padding).
    for (std::size_t i = 0; i < small.V[0].size(); i += 7)
        EXPECT_NEAR(double(full.V[0][i]), 4.0 * double(small.V[0][i]),
                    1000.0 + 1e-9 * double(full.V[0][i]))
            << i;
    std::FILE* pOut = std::tmpfile();
    WriteSpectrumRows(full, pOut);
    // The same stream is written and then read, so it has to go back to the start first.
    std::rewind(pOut);
    char szLine[200] = {};
    ASSERT_TRUE(std::fgets(szLine, sizeof szLine, pOut));
    // The first line tells a reader of the rows about the scaling, with nScaleShift as the
    // exponent.
    EXPECT_EQ(std::string(szLine), "# scaled by 1/2^1 before the transform and back after it\n");
    std::fclose(pOut);
}

TEST(SpectrumText, TheFrequencyColumnTellsNeighbouringBinsApart) {
    SpectrumWindowState s;
    s.nSamplingRate = 100;
    // The bins are 100 / 2^24, about 0.000006 Hz apart, so four decimals would print all nine rows
    // as 0.0000.
    s.nPoints = std::uint32_t(1) << 24;  // a day at 100 sps
    std::set<std::string> texts;
    // A set drops equal texts, so nine entries mean that the rows all differ.
    for (std::size_t i = 0; i < 9; ++i) texts.insert(SpectrumRowFrequencyText(s, i));
    EXPECT_EQ(texts.size(), 9u);
    s.nPoints = 4096;  // 0.0244 Hz apart: four decimals as before
    EXPECT_EQ(SpectrumRowFrequencyText(s, 1), "0.0244");
}

}  // namespace
