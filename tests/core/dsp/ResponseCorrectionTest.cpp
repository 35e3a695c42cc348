// SPDX-License-Identifier: GPL-3.0-or-later
// Removing the broadband file's response from synthetic counts of known ground motion, and the
// Wood-Anderson trace's amplitude at 1, 5 and 10 Hz.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <span>
#include <string>
#include <vector>

#include "core/dsp/ResponseCorrection.h"
#include "core/dsp/ResponseEvaluation.h"
#include "core/dsp/WoodAnderson.h"
#include "core/formats/stationxml/StationXmlReader.h"

using namespace tremvik;

namespace {

// Turns a known ground velocity into counts through a real broadband response, lets CorrectTrace
// undo it, and compares the result with the motion put in. CountsOfVelocitySine applies the
// response at one frequency exactly, so a deviation comes from the correction. Results are judged
// on the middle half of the trace, away from its ends. Further tests cover the default pre-filter,
// a response with only a sensitivity, errors and warnings, correcting several traces together, and
// the Wood-Anderson curve itself.
constexpr double kPi = std::numbers::pi;
constexpr double kRate = 100.0;
const std::string kFolder = std::string(TREMVIK_FIXTURES) + "/stationxml/";

// The file is parsed once, on the first call, and the static result keeps the returned reference
// valid for the rest of the run. Repeated calls therefore give the same address, which the test of
// several traces uses beside an equal copy.
const ChannelResponse& Broadband() {
    static const StationXmlResult r = ReadStationXmlFile(kFolder + "broadband-station-service.xml");
    return *r.inventory.networks.at(0).stations.at(0).channels.at(2).response;
}

// Counts of a ground velocity of dAmplitude sin(2π f t), through the response exactly.
std::vector<double> CountsOfVelocitySine(const ChannelResponse& response, double f,
                                         double dAmplitude, double dSeconds) {
    // For a steady sine a linear response is one complex number: its modulus scales the wave and
    // its argument shifts it. The counts thus have no switch-on transient at the start.
    const std::complex<double> h = EvaluateResponse(response, f);
    std::vector<double> counts(static_cast<std::size_t>(dSeconds * kRate));
    for (std::size_t i = 0; i < counts.size(); ++i)
        counts[i] = dAmplitude * std::abs(h) * std::sin(2 * kPi * f * i / kRate + std::arg(h));
    return counts;
}

// The amplitude of the sine of frequency f fitted to the middle half (whole cycles), so that
// where the samples fall on the wave does not matter.
double MiddleAmplitude(std::span<const double> x, double f) {
    // Projects the samples on a sine and a cosine. Over N samples in whole cycles the squares sum
    // to N / 2, hence the factor 2 / N, and the cross terms cancel. For 60 s at 1 Hz the window is
    // samples 1500 to 4499, which is 30 cycles.
    double a = 0, b = 0;
    const std::size_t from = x.size() / 4, to = 3 * x.size() / 4;
    for (std::size_t i = from; i < to; ++i) {
        a += x[i] * std::sin(2 * kPi * f * i / kRate);
        b += x[i] * std::cos(2 * kPi * f * i / kRate);
    }
    return 2.0 / double(to - from) * std::hypot(a, b);
}

// The largest sample falls short of the amplitude when none lies on a crest. At 5 Hz and 100
// samples per second there are 20 samples per cycle, and the crest is hit exactly.
double MiddlePeak(std::span<const double> x) {
    double peak = 0;
    for (std::size_t i = x.size() / 4; i < 3 * x.size() / 4; ++i)
        peak = std::max(peak, std::abs(x[i]));
    return peak;
}

class WoodAndersonSine : public testing::TestWithParam<double> {};

TEST_P(WoodAndersonSine, HasTheWoodAndersonAmplitudeAtItsFrequency) {
    const double f = GetParam(), v = 1e-6;
    const std::vector<double> counts = CountsOfVelocitySine(Broadband(), f, v, 60.0);
    CorrectionSettings settings;
    settings.motion = CorrectedMotion::WoodAnderson;
    const CorrectionResult r = CorrectTrace(counts, kRate, Broadband(), settings);
    ASSERT_TRUE(r.Ok()) << r.error;
    EXPECT_EQ(r.warning, "");
    // Ground displacement v / (2π f), times the Wood-Anderson response of magnification 1,
    // written out from its poles: s² / ((s - p)(s - p*)).
    const std::complex<double> s(0, 2 * kPi * f), p(-6.283, 4.7124);
    // At 1 Hz the displacement is 1.59e-7 and the Wood-Anderson factor about 0.481, so about
    // 7.7e-8 is expected.
    const double expected = v / (2 * kPi * f) * std::abs(s * s / ((s - p) * (s - std::conj(p))));
    EXPECT_NEAR(MiddleAmplitude(r.samples, f), expected, 0.01 * expected);
}

INSTANTIATE_TEST_SUITE_P(Frequencies, WoodAndersonSine, testing::Values(1.0, 5.0, 10.0));

TEST(ResponseCorrection, RecoversGroundMotionInEachUnit) {
    const double f = 2.0, v = 3e-6;
    const std::vector<double> counts = CountsOfVelocitySine(Broadband(), f, v, 120.0);
    // Differentiating a sine multiplies it by 2πf and advances it a quarter cycle; integrating
    // does the reverse. At 2 Hz the factor is 12.57, so 3e-6 of velocity is about 2.4e-7 of
    // displacement and 3.8e-5 of acceleration.
    struct Row {
        const char* szName;
        CorrectedMotion motion;
        double dAmplitude;
        double dPhase;  // against the velocity's sine
    } const rows[] = {
        {"velocity", CorrectedMotion::Velocity, v, 0},
        {"displacement", CorrectedMotion::Displacement, v / (2 * kPi * f), -kPi / 2},
        {"acceleration", CorrectedMotion::Acceleration, v * 2 * kPi * f, kPi / 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.szName);
        CorrectionSettings settings;
        settings.motion = row.motion;
        const CorrectionResult r = CorrectTrace(counts, kRate, Broadband(), settings);
        ASSERT_TRUE(r.Ok()) << r.error;
        double worst = 0;
        // Comparing sample by sample also catches a phase error, which a fitted amplitude would
        // hide.
        for (std::size_t i = counts.size() / 4; i < 3 * counts.size() / 4; ++i)
            worst = std::max(
                worst, std::abs(r.samples[i] -
                                row.dAmplitude * std::sin(2 * kPi * f * i / kRate + row.dPhase)));
        EXPECT_LT(worst, 0.005 * row.dAmplitude);
    }
}

// 1000 s: more bins than the grid the digital stages are evaluated on, so between its points
// they are interpolated; near the digitiser's cut-off they vary fastest.
TEST(ResponseCorrection, ALongTraceInterpolatesTheDigitalStagesFaithfully) {
    for (double f : {0.5, 12.0, 27.0}) {
        SCOPED_TRACE(f);
        const double v = 1e-6;
        const std::vector<double> counts = CountsOfVelocitySine(Broadband(), f, v, 1000.0);
        CorrectionSettings settings;
        // The tested frequencies lie between the inner corners, 0.02 and 30 Hz, so the pre-filter
        // must leave their amplitude unchanged.
        settings.preFilter = PreFilter{0.01, 0.02, 30.0, 40.0};
        const CorrectionResult r = CorrectTrace(counts, kRate, Broadband(), settings);
        ASSERT_TRUE(r.Ok()) << r.error;
        double worst = 0;
        for (std::size_t i = counts.size() / 4; i < 3 * counts.size() / 4; ++i)
            worst = std::max(worst, std::abs(r.samples[i] - v * std::sin(2 * kPi * f * i / kRate)));
        EXPECT_LT(worst, 1e-4 * v);
    }
}

TEST(ResponseCorrection, TheDefaultPreFilterFollowsTheFlatBandAndTheDuration) {
    const PreFilter p = DefaultPreFilter(Broadband(), kRate, 60.0);
    // The corner 4 / 60 Hz puts four full cycles into the 60 s trace.
    EXPECT_DOUBLE_EQ(p.f2, 4.0 / 60.0);  // the 120 s sensor is flat further down
    EXPECT_DOUBLE_EQ(p.f1, p.f2 / 2);
    EXPECT_GT(p.f4, 30.0);  // the digitiser's last FIR cuts off at 40 Hz
    // 50 Hz is the Nyquist frequency at kRate.
    EXPECT_LE(p.f4, 50.0);
    EXPECT_DOUBLE_EQ(p.f3, 0.8 * p.f4);
    // For a day, 4 / 86400 Hz would be far below what the sensor records flatly, so here the
    // sensor sets the corner, between periods of 200 s and 60 s.
    const PreFilter longTrace = DefaultPreFilter(Broadband(), kRate, 86400.0);
    EXPECT_GT(longTrace.f2, 1.0 / 200);
    EXPECT_LT(longTrace.f2, 1.0 / 60);
}

TEST(ResponseCorrection, ASensitivityAloneDividesTheCounts) {
    ChannelResponse flat;
    // The sine of 2000 counts divided by 2.0e9 gives 1e-6. The offset of 1000 counts must be
    // removed, or the peak would rise to 1.5e-6.
    flat.sensitivity = InstrumentSensitivity{2.0e9, 1.0, "M/S", "COUNTS"};
    std::vector<std::int32_t> counts(6000);
    for (std::size_t i = 0; i < counts.size(); ++i)
        counts[i] =
            static_cast<std::int32_t>(std::lround(1000 + 2000 * std::sin(2 * kPi * 5 * i / kRate)));
    const CorrectionResult r = CorrectTrace(std::span<const std::int32_t>(counts), kRate, flat);
    ASSERT_TRUE(r.Ok()) << r.error;
    EXPECT_NEAR(MiddlePeak(r.samples), 1e-6, 0.005e-6);
}

TEST(ResponseCorrection, RefusalsAndWarnings) {
    const std::vector<double> counts(1000, 1.0);
    CorrectionSettings falling;
    // The second corner, 0.5, lies below the first, 1.0, which breaks the rising order.
    falling.preFilter = PreFilter{1.0, 0.5, 10.0, 20.0};
    EXPECT_EQ(CorrectTrace(counts, kRate, Broadband(), falling).error,
              "the pre-filter's corners must rise: f1 < f2 <= f3 < f4");
    ChannelResponse pressure;
    pressure.sensitivity = InstrumentSensitivity{1.0, 1.0, "PA", "COUNTS"};
    EXPECT_EQ(CorrectTrace(counts, kRate, pressure).error,
              "the response's input units cannot be converted to ground motion");
    // A rate of 200 against the response's 100 is only warned about; the trace is still corrected.
    const CorrectionResult other = CorrectTrace(counts, 200.0, Broadband());
    EXPECT_TRUE(other.Ok());
    EXPECT_EQ(other.warning, "the trace's rate differs from the response's final stage rate");
    EXPECT_TRUE(CorrectTrace(std::vector<double>{}, kRate, Broadband()).samples.empty());
}

TEST(ResponseCorrection, SeveralTracesAtOnceGiveWhatEachGivesAlone) {
    const std::vector<double> a = CountsOfVelocitySine(Broadband(), 1.0, 1e-6, 30.0);
    const std::vector<double> b = CountsOfVelocitySine(Broadband(), 7.0, 2e-6, 30.0);
    const std::vector<double> c = CountsOfVelocitySine(Broadband(), 3.0, 1e-6, 20.0);
    ChannelResponse copy = Broadband();  // equal, not the same: shares the evaluation
    // The first two traces have 3000 samples and the third 2000, so lengths are mixed in one call.
    // The last has no response and must fail alone, without spoiling the others.
    const TraceToCorrect traces[] = {
        {a, kRate, &Broadband()}, {b, kRate, &copy}, {c, kRate, &Broadband()}, {a, kRate, nullptr}};
    CorrectionSettings settings;
    settings.motion = CorrectedMotion::Displacement;
    const std::vector<CorrectionResult> together = CorrectTraces(traces, settings);
    ASSERT_EQ(together.size(), 4u);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const CorrectionResult alone =
            CorrectTrace(traces[i].counts, kRate, *traces[i].pResponse, settings);
        ASSERT_TRUE(together[i].Ok());
        ASSERT_EQ(together[i].samples.size(), alone.samples.size());
        // The tolerance follows the peak because the displacements are tiny: 2e-6 at 7 Hz is only
        // about 4.5e-8.
        const double peak = MiddlePeak(alone.samples);
        for (std::size_t k = 0; k < alone.samples.size(); ++k)
            ASSERT_NEAR(together[i].samples[k], alone.samples[k], 1e-9 * peak) << k;
    }
    EXPECT_EQ(together[3].error, "the trace has no response");
}

TEST(WoodAnderson, TendsToItsMagnificationAndHasItsNaturalPeriod) {
    // 100 Hz is 80 times the natural frequency of 1.25 Hz, so the s² terms dominate and the gain
    // is almost the bare magnification.
    EXPECT_NEAR(std::abs(WoodAndersonResponse(100.0, kClassicWoodAndersonMagnification)), 2080,
                2080 * 1e-3);
    // At the natural period 0.8 s the damping 0.8 gives |W| = 1 / (2 h).
    EXPECT_NEAR(std::abs(WoodAndersonResponse(1.25)), 1 / 1.6, 1e-3);
}

}  // namespace
