#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/view/TimeAxis.h"
#include "support/FakeFrame.h"
#include "support/ViewFixture.h"

using namespace tremvik;

namespace {

TEST(TimeAxis, StepsOfOneTwoOrFiveAtLeast80PixelsApart) {
    struct Case {
        const char* name;
        double dMsPerPixel;
        long long nStep;
    };
    const Case cases[] = {
        {.name = "1000 sps, 32 pixels a sample", .dMsPerPixel = 1.0 / 32, .nStep = 5},
        {.name = "100 sps, one sample a pixel", .dMsPerPixel = 10, .nStep = 1000},
        {.name = "exactly 80 pixels", .dMsPerPixel = 2.5, .nStep = 200},
        {.name = "just over 80 pixels' worth", .dMsPerPixel = 2.51, .nStep = 500},
        {.name = "100 sps, 8 samples a pixel", .dMsPerPixel = 80, .nStep = 10000},
        {.name = "30 min on 1280 pixels", .dMsPerPixel = 1800000.0 / 1280, .nStep = 200000},
        {.name = "a day on 1280 pixels", .dMsPerPixel = 86400000.0 / 1280, .nStep = 10000000},
        {.name = "far below a millisecond", .dMsPerPixel = 0.0001, .nStep = 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TimeTickStepMs(c.dMsPerPixel), c.nStep) << c.name;
        EXPECT_GE(c.nStep / c.dMsPerPixel, 80.0 - 1e-9) << c.name;
    }
}

TEST(TimeAxis, LabelsOnTheClockWithMillisecondsBelowASecondStep) {
    struct Case {
        const char* name;
        long long nMs, nStep;
        const char* label;
    };
    const Case cases[] = {
        {.name = "whole seconds", .nMs = 36930000, .nStep = 1000, .label = "10:15:30"},
        {.name = "below a second", .nMs = 36930250, .nStep = 50, .label = "10:15:30.250"},
        {.name = "a second step hides nothing",
         .nMs = 36930000,
         .nStep = 2000,
         .label = "10:15:30"},
        {.name = "midnight of the next day", .nMs = 86400000, .nStep = 1000, .label = "00:00:00"},
        {.name = "past midnight", .nMs = 86400000 + 2500, .nStep = 500, .label = "00:00:02.500"},
        {.name = "last millisecond", .nMs = 86399999, .nStep = 1, .label = "23:59:59.999"},
    };
    for (const Case& c : cases) EXPECT_EQ(TimeTickLabel(c.nMs, c.nStep), c.label) << c.name;
}

// A recording laid out on a 1280-pixel screen, its start time set before the view is reset.
class TimeAxisView : public ::testing::Test {
protected:
    TremvikState state;
    FakeFrame frame;

    void Load(std::size_t n, std::uint32_t nRate, int h, int m, int s, int ms = 0) {
        RecordingInfo& rec = state.Recording();
        rec.start = InstantOf({2014, 3, 17, h, m, s, ms * 1000});
        LoadSamples(state, frame, {ZigZag(n, 1000)}, nRate);
    }

    // Every tick: a whole multiple of the step, at least 80 pixels from the one before, its
    // label the clock time of the sample under it, and within one plotted block of its time.
    void ExpectSoundTicks(const std::string& name) {
        const std::vector<TimeTick> ticks = TimeAxisTicks(state, 1280);
        ASSERT_GE(ticks.size(), 2u) << name;
        const long long nStep = TimeTickStepMs(MsPerPixel(state));
        const double dRate = state.Recording().nSamplingRate;
        for (std::size_t i = 0; i < ticks.size(); ++i) {
            const TimeTick& t = ticks[i];
            EXPECT_EQ(t.nMs % nStep, 0) << name << " tick " << i;
            EXPECT_EQ(t.label, TimeTickLabel(t.nMs, nStep)) << name;
            if (i > 0) {
                EXPECT_GE(t.nX - ticks[i - 1].nX, 79) << name << " tick " << i;
            }
            const double dSample = (t.nMs - StartOfRecordingMs(state)) * dRate / 1000.0;
            const int nUnder = SampleAtX(state, t.nX);
            const int nBlock = std::max(state.view.nDecimation, 1);
            EXPECT_LE(std::abs(nUnder - dSample), nBlock + 1) << name << " tick " << i;
        }
    }
};

TEST_F(TimeAxisView, TicksFollowEveryZoomAndScroll) {
    Load(180000, 100, 10, 0, 0);  // 30 minutes
    ExpectSoundTicks("whole recording");
    EXPECT_EQ(TimeAxisTicks(state, 1280).front().label, "10:00:00");

    ZoomNormal(state, frame);
    ExpectSoundTicks("one sample a pixel");
    const std::vector<TimeTick> atStart = TimeAxisTicks(state, 1280);
    EXPECT_EQ(atStart[0].nX, 0);
    EXPECT_EQ(atStart[1].nX, 100);  // 1 s at 100 sps
    EXPECT_EQ(atStart[1].label, "10:00:01");

    frame.nScrollTrackPos = 12345;  // the thumb dragged
    ScrollHorizontal(state, frame, ScrollCode::ThumbPosition);
    ExpectSoundTicks("scrolled");
    EXPECT_EQ(TimeAxisTicks(state, 1280).front().label, "10:02:04");
    EXPECT_EQ(TimeAxisTicks(state, 1280).front().nX, 55);  // sample 12400

    for (int i = 0; i < 3; ++i) ViewLessSamples(state, frame);  // 8 pixels a sample
    ExpectSoundTicks("magnified");
    const std::vector<TimeTick> magnified = TimeAxisTicks(state, 1280);
    EXPECT_EQ(magnified[0].label.size(), 12u) << "milliseconds below a second";
    EXPECT_EQ(magnified[1].nMs - magnified[0].nMs, 100);

    for (int i = 0; i < 6; ++i) ViewMoreSamples(state, frame);  // 8 samples a block
    ExpectSoundTicks("decimated and scrolled");
}

TEST_F(TimeAxisView, AcrossMidnightTheClockStartsAgain) {
    Load(3000, 100, 23, 59, 50);  // 23:59:50 to 00:00:20
    ZoomAll(state, frame);
    ExpectSoundTicks("across midnight");
    std::vector<std::string> labels;
    for (const TimeTick& t : TimeAxisTicks(state, 1280)) labels.push_back(t.label);
    const std::vector<std::string> expected = {"23:59:50", "23:59:55", "00:00:00",
                                               "00:00:05", "00:00:10", "00:00:15"};
    EXPECT_EQ(labels, expected);
}

TEST_F(TimeAxisView, AStartWithMillisecondsPutsTheWholeSecondsBetweenSamples) {
    Load(1000, 100, 10, 0, 0, 250);
    ZoomNormal(state, frame);
    const std::vector<TimeTick> ticks = TimeAxisTicks(state, 1280);
    ASSERT_FALSE(ticks.empty());
    EXPECT_EQ(ticks[0].label, "10:00:01");
    EXPECT_EQ(ticks[0].nX, 75);  // 750 ms after the first sample
    ExpectSoundTicks("start at .250");
}

TEST_F(TimeAxisView, NoTicksWithoutARecordingOrPastItsEnd) {
    EXPECT_TRUE(TimeAxisTicks(state, 1280).empty());
    Load(250, 100, 10, 0, 0);  // 2.5 s on 1280 pixels: ticks stop at the last sample
    for (const TimeTick& t : TimeAxisTicks(state, 1280)) EXPECT_LE(t.nMs, 36002490) << t.label;
}

}  // namespace
