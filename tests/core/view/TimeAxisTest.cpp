// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "core/view/TimeAxis.h"
#include "support/FakeFrame.h"
#include "support/ViewFixture.h"

using namespace tremvik;

namespace {

constexpr std::int64_t kUs = 1'000'000;

// A font of 7 pixels a character, and one with narrow colons and points.
int Fixed7(std::string_view s) {
    return 7 * static_cast<int>(s.size());
}
int Proportional(std::string_view s) {
    int w = 0;
    for (char c : s) w += (c == ':' || c == '.') ? 3 : (c == '-' ? 4 : 7);
    return w;
}

// The series as the analysts' tools step it, written out here on its own.
const std::vector<std::int64_t> kSeries = {
    1000,        2000,        5000,        10000,        20000,       50000,
    100000,      200000,      500000,      1 * kUs,      2 * kUs,     5 * kUs,
    10 * kUs,    15 * kUs,    30 * kUs,    60 * kUs,     120 * kUs,   300 * kUs,
    600 * kUs,   900 * kUs,   1800 * kUs,  3600 * kUs,   7200 * kUs,  10800 * kUs,
    21600 * kUs, 43200 * kUs, 86400 * kUs, 172800 * kUs, 604800 * kUs};

// "hh:mm:ss" and the decimals a step of nStep needs, from the instant's own fields.
std::string ExpectedLabel(std::int64_t nUs, std::int64_t nStep) {
    const std::int64_t nOfDay = ((nUs % (86400 * kUs)) + 86400 * kUs) % (86400 * kUs);
    const std::int64_t s = nOfDay / kUs;
    char sz[32];
    std::snprintf(sz, sizeof sz, "%02lld:%02lld:%02lld", static_cast<long long>(s / 3600),
                  static_cast<long long>(s / 60 % 60), static_cast<long long>(s % 60));
    std::string label = sz;
    const int nDecimals = nStep % kUs == 0      ? 0
                          : nStep % 100000 == 0 ? 1
                          : nStep % 10000 == 0  ? 2
                                                : 3;
    if (nDecimals > 0) {
        std::snprintf(sz, sizeof sz, "%03lld", static_cast<long long>(nOfDay % kUs / 1000));
        label += "." + std::string(sz, static_cast<std::size_t>(nDecimals));
    }
    return label;
}

// Every tick of a layout: a whole multiple of the step, inside the recording and the width, at
// the column of its instant, its label the clock time; shown labels keep kMinLabelGap apart.
void ExpectSoundAxis(const TimeAxisMapping& m, const TimeAxisLayout& axis, const TextWidth& width,
                     const std::string& name) {
    const std::int64_t nStep = axis.nStepUs;
    const TimeTick* pPrev = nullptr;
    for (const TimeTick& t : axis.ticks) {
        EXPECT_EQ(t.at.nMicroseconds % nStep, 0) << name;
        EXPECT_EQ(t.label, ExpectedLabel(t.at.nMicroseconds, nStep)) << name;
        const double dSample =
            static_cast<double>(t.at.nMicroseconds - m.start.nMicroseconds) * m.nRate / kUs;
        EXPECT_GE(dSample, m.dFirstSample - 1e-6) << name;
        EXPECT_LE(dSample, static_cast<double>(m.nSamples - 1) + 1e-6) << name;
        EXPECT_NEAR(t.nX, (dSample - m.dFirstSample) / m.dSamplesPerColumn, 0.5 + 1e-6) << name;
        EXPECT_GE(t.nX, 0) << name;
        EXPECT_LT(t.nX, m.nWidth) << name;
        if (pPrev) {
            const int wPrev =
                std::max(width(pPrev->label), pPrev->date.empty() ? 0 : width(pPrev->date));
            const int w = std::max(width(t.label), t.date.empty() ? 0 : width(t.date));
            EXPECT_GE((t.nX - w / 2) - (pPrev->nX - wPrev / 2 + wPrev), kMinLabelGap)
                << name << " at " << t.label;
        }
        pPrev = &t;
    }
}

TEST(TimeAxis, TheStepSeries) {
    const std::span<const std::int64_t> steps = TimeAxisSteps();
    EXPECT_EQ(std::vector<std::int64_t>(steps.begin(), steps.end()), kSeries);
}

// For every step of the series and 1, 100 and 1000 samples a second: a view whose ticks of that
// step stand just far enough apart for their labels takes that step, and none smaller.
TEST(TimeAxis, EveryStepIsTakenWhereItsLabelsFirstKeepApart) {
    for (const TextWidth& width : {TextWidth(Fixed7), TextWidth(Proportional)}) {
        for (std::uint32_t nRate : {1u, 100u, 1000u}) {
            for (std::size_t i = 0; i < kSeries.size(); ++i) {
                const std::int64_t nStep = kSeries[i];
                // The widest label of this step (a date, at most days), and 2 pixels to spare.
                const int w = std::max(width(ExpectedLabel(0, nStep)), width("2014-03-17"));
                const double dPixels = w + kMinLabelGap + 2;
                TimeAxisMapping m;
                m.start = InstantOf({2014, 3, 17, 10, 15, 30, 123456});
                m.nRate = nRate;
                m.nWidth = 1280;
                m.dSamplesPerColumn = static_cast<double>(nStep) / kUs * nRate / dPixels;
                m.dFirstSample = 7.25 * m.dSamplesPerColumn;
                m.nSamples = static_cast<std::int64_t>(
                                 std::ceil(m.dFirstSample + 1300 * m.dSamplesPerColumn)) +
                             1;
                const std::string name =
                    std::to_string(nStep) + " us at " + std::to_string(nRate) + " sps";
                const TimeAxisLayout axis = LayOutTimeAxis(m, width);
                EXPECT_EQ(axis.nStepUs, nStep) << name;
                ASSERT_GE(axis.ticks.size(), 2u) << name;
                ExpectSoundAxis(m, axis, width, name);
                const auto shown = std::find_if(axis.ticks.begin(), axis.ticks.end(),
                                                [](const TimeTick& t) { return t.bLabel; });
                ASSERT_NE(shown, axis.ticks.end()) << name;
                EXPECT_FALSE(shown->date.empty()) << name << ": the first label's date";
                if (i > 0) {
                    // The step below runs its labels together.
                    const std::vector<TimeTick> closer =
                        TimeAxisTicksOfStep(m, kSeries[i - 1], width);
                    bool bTogether = closer.size() < 2;
                    for (std::size_t k = 1; k < closer.size(); ++k)
                        bTogether |= closer[k].nLeft - closer[k - 1].nRight < kMinLabelGap;
                    EXPECT_TRUE(bTogether) << name;
                }
            }
        }
    }
}

TEST(TimeAxis, LabelsHaveTheDecimalsTheStepNeeds) {
    struct Case {
        const char* name;
        std::int64_t nStep;
        const char* label;
    };
    const Instant t = InstantOf({2014, 3, 17, 10, 15, 30, 250000});
    const Case cases[] = {
        {.name = "whole seconds", .nStep = 5 * kUs, .label = "10:15:30"},
        {.name = "half seconds", .nStep = 500000, .label = "10:15:30.2"},
        {.name = "hundredths", .nStep = 50000, .label = "10:15:30.25"},
        {.name = "milliseconds", .nStep = 5000, .label = "10:15:30.250"},
        {.name = "hours", .nStep = 3600 * kUs, .label = "10:15:30"},
    };
    for (const Case& c : cases) EXPECT_EQ(TimeTickLabel(t, c.nStep), c.label) << c.name;
    EXPECT_EQ(TimeTickLabel(InstantOf({2014, 3, 17, 23, 59, 59, 999000}), 1000), "23:59:59.999");
    EXPECT_EQ(DateLabel(InstantOf({1999, 12, 31, 23, 59, 59, 0})), "1999-12-31");
}

// Over midnight: the date under the first label and under the first label of the new day; a
// label over another text is left out, and its date goes to the next label shown.
TEST(TimeAxis, DatesUnderTheFirstLabelAndEachNewDay) {
    TimeAxisMapping m;
    m.start = InstantOf({2014, 3, 17, 23, 59, 49, 0});
    m.nRate = 100;
    m.nSamples = 3100;  // to 00:00:20
    m.dSamplesPerColumn = 3100.0 / 1280;
    m.nWidth = 1280;
    const TimeAxisLayout axis = LayOutTimeAxis(m, Fixed7);
    ExpectSoundAxis(m, axis, Fixed7, "over midnight");
    EXPECT_EQ(axis.nStepUs, 2 * kUs);
    std::vector<std::string> dated;
    for (const TimeTick& t : axis.ticks)
        if (!t.date.empty())
            dated.push_back(t.label + " " + t.date);
    EXPECT_EQ(dated, (std::vector<std::string>{"23:59:50 2014-03-17", "00:00:00 2014-03-18"}));

    // The first label's columns blocked (a channel label), and the midnight one's too.
    const int x0 = axis.ticks[0].nX, xMidnight = axis.ticks[5].nX;
    ASSERT_EQ(axis.ticks[5].label, "00:00:00");
    const TimeAxisLayout blocked =
        LayOutTimeAxis(m, Fixed7, {{x0 - 5, x0 + 5}, {xMidnight, xMidnight + 1}});
    dated.clear();
    for (const TimeTick& t : blocked.ticks)
        if (!t.date.empty())
            dated.push_back(t.label + " " + t.date);
    EXPECT_FALSE(blocked.ticks[0].bLabel);
    EXPECT_FALSE(blocked.ticks[5].bLabel);
    EXPECT_TRUE(blocked.ticks[5].date.empty());
    EXPECT_EQ(dated, (std::vector<std::string>{"23:59:52 2014-03-17", "00:00:02 2014-03-18"}));
}

TEST(TimeAxis, LabelsStayInsideTheWidth) {
    TimeAxisMapping m;
    m.start = InstantOf({2014, 3, 17, 10, 0, 0, 0});
    m.nRate = 100;
    m.nSamples = 180000;
    m.dSamplesPerColumn = 1;
    m.nWidth = 1280;
    const TimeAxisLayout axis = LayOutTimeAxis(m, Fixed7);
    ASSERT_EQ(axis.ticks.front().nX, 0);
    EXPECT_FALSE(axis.ticks.front().bLabel) << "half of it would be left of the plot";
    for (const TimeTick& t : axis.ticks)
        if (t.bLabel) {
            EXPECT_GE(t.nLeft, 0);
            EXPECT_LE(t.nRight, 1280);
        }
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

    TimeAxisLayout Axis() { return LayOutTimeAxis(TimeAxisMappingOfView(state, 1280), Fixed7); }

    // Every tick sound, and within one plotted block of the sample under its column.
    void ExpectSoundTicks(const std::string& name) {
        const TimeAxisMapping m = TimeAxisMappingOfView(state, 1280);
        const TimeAxisLayout axis = Axis();
        ASSERT_GE(axis.ticks.size(), 2u) << name;
        ExpectSoundAxis(m, axis, Fixed7, name);
        const double dRate = state.Recording().nSamplingRate;
        for (const TimeTick& t : axis.ticks) {
            const double dSample =
                static_cast<double>(t.at.nMicroseconds - state.Recording().start.nMicroseconds) *
                dRate / kUs;
            const int nBlock = std::max(state.view.nDecimation, 1);
            EXPECT_LE(std::abs(SampleAtX(state, t.nX) - dSample), nBlock + 1) << name;
        }
    }
};

TEST_F(TimeAxisView, TicksFollowEveryZoomAndScroll) {
    Load(180000, 100, 10, 0, 0);  // 30 minutes
    ExpectSoundTicks("whole recording");
    EXPECT_EQ(Axis().ticks.front().label, "10:00:00");

    ZoomNormal(state, frame);
    ExpectSoundTicks("one sample a pixel");
    const std::vector<TimeTick> atStart = Axis().ticks;
    EXPECT_EQ(atStart[0].nX, 0);
    EXPECT_EQ(atStart[1].nX, 100);  // 1 s at 100 sps
    EXPECT_EQ(atStart[1].label, "10:00:01");

    frame.nScrollTrackPos = 12345;  // the thumb dragged
    ScrollHorizontal(state, frame, ScrollCode::ThumbPosition);
    ExpectSoundTicks("scrolled");
    EXPECT_EQ(Axis().ticks.front().label, "10:02:04");
    EXPECT_EQ(Axis().ticks.front().nX, 55);  // sample 12400

    // The magnifications used to read onsets: labels with decimals that never run together.
    for (int nMagnification : {2, 4, 8, 16, 32}) {
        ViewLessSamples(state, frame);
        ASSERT_EQ(state.view.nMagnification, nMagnification);
        ExpectSoundTicks("magnification " + std::to_string(nMagnification));
    }
    // 32 pixels a sample at 100 sps: 50 ms is the first step whose labels (hundredths) fit.
    EXPECT_EQ(Axis().nStepUs, 50000);
    EXPECT_EQ(Axis().ticks[1].label.size(), 11u);

    for (int i = 0; i < 9; ++i) ViewMoreSamples(state, frame);  // 16 samples a block
    ExpectSoundTicks("decimated and scrolled");
    ZoomAll(state, frame);
    ExpectSoundTicks("Zoom All");
}

// A day at every decimation and magnification the keys reach, at 1, 100 and 1000 sps.
TEST_F(TimeAxisView, EveryReachableViewKeepsItsLabelsApart) {
    for (std::uint32_t nRate : {1u, 100u, 1000u}) {
        Load(static_cast<std::size_t>(nRate) * 3600, nRate, 23, 30, 0);
        ZoomAll(state, frame);
        ExpectSoundTicks("Zoom All at " + std::to_string(nRate));
        ZoomNormal(state, frame);
        for (int i = 0; i < 5; ++i) {
            ViewLessSamples(state, frame);
            ExpectSoundTicks("magnified at " + std::to_string(nRate));
        }
        ZoomNormal(state, frame);
        while (state.view.nDecimation < state.view.nDecimationMax) {
            ViewMoreSamples(state, frame);
            ExpectSoundTicks("decimation " + std::to_string(state.view.nDecimation) + " at " +
                             std::to_string(nRate));
        }
    }
}

TEST_F(TimeAxisView, AStartWithMillisecondsPutsTheWholeSecondsBetweenSamples) {
    Load(1000, 100, 10, 0, 0, 250);
    ZoomNormal(state, frame);
    const std::vector<TimeTick> ticks = Axis().ticks;
    ASSERT_FALSE(ticks.empty());
    EXPECT_EQ(ticks[0].label, "10:00:01");
    EXPECT_EQ(ticks[0].nX, 75);  // 750 ms after the first sample
    ExpectSoundTicks("start at .250");
}

TEST_F(TimeAxisView, NoTicksWithoutARecordingOrPastItsEnd) {
    EXPECT_TRUE(Axis().ticks.empty());
    Load(250, 100, 10, 0, 0);  // 2.5 s on 1280 pixels: ticks stop at the last sample
    const Instant last = InstantOf({2014, 3, 17, 10, 0, 2, 490000});
    for (const TimeTick& t : Axis().ticks) EXPECT_LE(t.at, last) << t.label;
}

}  // namespace
