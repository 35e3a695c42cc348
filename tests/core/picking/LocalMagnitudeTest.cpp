// SPDX-License-Identifier: GPL-3.0-or-later
// The IASPEI local magnitude, the window its amplitude is read in, and a synthetic event
// through the broadband file's response and the Wood-Anderson simulation.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

#include "core/dsp/ResponseCorrection.h"
#include "core/dsp/ResponseEvaluation.h"
#include "core/dsp/WoodAnderson.h"
#include "core/formats/stationxml/StationXmlReader.h"
#include "core/picking/LocalMagnitude.h"

using namespace tremvik;

namespace {

constexpr double kPi = std::numbers::pi;

std::string TwoDecimals(double d) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", d);
    return buffer;
}

TEST(LocalMagnitude, OneMillimetreOnTheClassicTraceAtAHundredKilometresIsThree) {
    // A = 1 mm / 2080 = 480.77 nm; log10 A = 2.68194; + 1.11 * 2 + 0.189 - 2.09 = 3.00094.
    const double a = WoodAndersonNanometres(1e-3, kClassicWoodAndersonMagnification);
    EXPECT_NEAR(a, 480.769, 1e-3);
    const auto ml = LocalMagnitude(a, 100.0);
    ASSERT_TRUE(ml);
    EXPECT_NEAR(*ml, 3.00094, 1e-5);
    EXPECT_EQ(TwoDecimals(*ml), "3.00");
}

TEST(LocalMagnitude, ANetworkSetsItsOwnConstants) {
    const LocalMagnitudeConstants own{1.0, 0.0, -1.0};
    EXPECT_NEAR(*LocalMagnitude(1000.0, 10.0, own), 3.0, 1e-12);
    EXPECT_FALSE(LocalMagnitude(0.0, 10.0));
    EXPECT_FALSE(LocalMagnitude(10.0, 0.0));
    EXPECT_FALSE(LocalMagnitude(-1.0, 10.0));
}

TEST(LocalMagnitude, TheHorizontalChannelsByCodeOrPlace) {
    struct Row {
        const char* szName;
        std::vector<std::string> codes;
        std::vector<std::size_t> expected;
    } const rows[] = {
        {"ZNE", {"HHZ", "HHN", "HHE"}, {1, 2}},    {"E first", {"HHE", "HHZ", "HHN"}, {0, 2}},
        {"Z12", {"HHZ", "HH1", "HH2"}, {1, 2}},    {"no codes", {"", "", ""}, {1, 2}},
        {"no codes, two channels", {"", ""}, {1}}, {"vertical only", {"EHZ"}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.szName);
        EXPECT_EQ(HorizontalChannels(row.codes), row.expected);
    }
}

TEST(LocalMagnitude, ThePeakIsReadFromTheSPickOverTheWindowOrToTheCoda) {
    // 10 samples/s; spikes at 0.5 s (before S), 2 s, 3.5 s and 12 s (after the window).
    std::vector<double> n(200, 0.0), e(200, 0.0);
    n[5] = 9.0;
    n[20] = -2.0;
    e[35] = 3.0;
    e[120] = -7.0;
    const std::span<const double> traces[] = {n, e};
    struct Row {
        const char* szName;
        std::size_t nS;
        std::optional<std::size_t> nCoda;
        double dWindow;
        std::optional<PeakAmplitude> expected;
    } const rows[] = {
        {"ten seconds from S", 10, std::nullopt, 10.0, PeakAmplitude{3.0, 35, 1, 10, 110}},
        {"coda earlier", 10, 30, 10.0, PeakAmplitude{2.0, 20, 0, 10, 30}},
        {"coda before S is ignored", 10, 5, 10.0, PeakAmplitude{3.0, 35, 1, 10, 110}},
        {"longer window", 10, std::nullopt, 20.0, PeakAmplitude{7.0, 120, 1, 10, 210}},
        {"S beyond the traces", 300, std::nullopt, 10.0, std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.szName);
        const auto peak = FindPeakAmplitude(traces, 10.0, row.nS, row.nCoda, row.dWindow);
        ASSERT_EQ(peak.has_value(), row.expected.has_value());
        if (peak) {
            EXPECT_EQ(peak->dAmplitude, row.expected->dAmplitude);
            EXPECT_EQ(peak->nSample, row.expected->nSample);
            EXPECT_EQ(peak->nChannel, row.expected->nChannel);
            EXPECT_EQ(peak->nWindowBegin, row.expected->nWindowBegin);
            EXPECT_EQ(peak->nWindowEnd, row.expected->nWindowEnd);
        }
    }
}

// Ground velocity of a 5 Hz wave train from 21 s to 27 s (half-second cosine ramps).
std::vector<double> VelocityTrain(double dAmplitude, std::size_t nSamples, double rate) {
    std::vector<double> v(nSamples, 0.0);
    for (std::size_t i = 0; i < nSamples; ++i) {
        const double t = i / rate;
        if (t < 21 || t > 27)
            continue;
        const double ramp = std::min({1.0, (t - 21) / 0.5, (27 - t) / 0.5});
        v[i] = dAmplitude * 0.5 * (1 - std::cos(kPi * ramp)) * std::sin(2 * kPi * 5 * t);
    }
    return v;
}

// Counts of a ground velocity through the response, bin by bin.
std::vector<double> ThroughResponse(const std::vector<double>& velocity,
                                    const ChannelResponse& response, double rate) {
    const std::size_t n = velocity.size();
    std::vector<double> counts(n, 0.0);
    // A direct transform is slow but plain: the train lies wholly inside the trace, so the
    // response's ringing stays inside too.
    const std::size_t kMaxBin = static_cast<std::size_t>(12.0 * n / rate);
    for (std::size_t k = 1; k < kMaxBin; ++k) {
        std::complex<double> c = 0;
        for (std::size_t i = 0; i < n; ++i)
            c += velocity[i] * std::polar(1.0, -2 * kPi * double(k) * i / n);
        c *= EvaluateResponse(response, k * rate / n);
        for (std::size_t i = 0; i < n; ++i)
            counts[i] += 2.0 / n * (c * std::polar(1.0, 2 * kPi * double(k) * i / n)).real();
    }
    return counts;
}

TEST(LocalMagnitude, ASyntheticEventAtFortyTwoKilometres) {
    const StationXmlResult file = ReadStationXmlFile(std::string(TREMVIK_FIXTURES) +
                                                     "/stationxml/broadband-station-service.xml");
    ASSERT_TRUE(file.bRead) << file.error;
    const auto& channels = file.inventory.networks.at(0).stations.at(0).channels;
    const double rate = 100.0;
    const std::size_t n = 4000;  // 40 s; S at 20 s, the train from 21 s
    // East moves at 2e-5 m/s, north at half that.
    std::vector<LargePageVector<double>> wa;
    for (double amplitude : {2e-5, 1e-5}) {
        const std::vector<double> counts =
            ThroughResponse(VelocityTrain(amplitude, n, rate), *channels.at(0).response, rate);
        CorrectionSettings settings;
        settings.motion = CorrectedMotion::WoodAnderson;
        settings.dWoodAndersonMagnification = kClassicWoodAndersonMagnification;
        settings.preFilter = PreFilter{0.2, 0.4, 30.0, 40.0};
        const CorrectionResult r = CorrectTrace(counts, rate, *channels.at(0).response, settings);
        ASSERT_TRUE(r.Ok()) << r.error;
        wa.push_back(r.samples);
    }
    const std::span<const double> traces[] = {wa[0], wa[1]};
    const auto peak = FindPeakAmplitude(traces, rate, 2000);
    ASSERT_TRUE(peak);
    EXPECT_EQ(peak->nChannel, 0u);
    EXPECT_GE(peak->nSample, 2100u);
    EXPECT_LE(peak->nSample, 2700u);
    // By hand: at 5 Hz, s = 31.416i, |s² / ((s - p)(s - p*))| = 986.96 / 1005.98 = 0.98110;
    // A = 2e-5 / 31.416 * 0.98110 m = 624.59 nm at magnification 1;
    // ML = log10 624.59 + 1.11 log10 42 + 0.00189 * 42 - 2.09
    //    = 2.79559 + 1.80181 + 0.07938 - 2.09 = 2.58678.
    const double a = WoodAndersonNanometres(peak->dAmplitude, kClassicWoodAndersonMagnification);
    EXPECT_NEAR(a, 624.59, 0.01 * 624.59);
    const auto ml = LocalMagnitude(a, 42.0);
    ASSERT_TRUE(ml);
    EXPECT_NEAR(*ml, 2.58678, 0.005);
    EXPECT_EQ(TwoDecimals(*ml), "2.59");
}

}  // namespace
