// SPDX-License-Identifier: GPL-3.0-or-later
// File > Save Picks... with several events: each event's Wood-Anderson amplitude and ML are
// measured on its own S window and distance, and refer to its own S pick.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <string>
#include <vector>

#include "core/commands/SavePicksCommand.h"
#include "core/dsp/ResponseEvaluation.h"
#include "core/formats/stationxml/StationXmlReader.h"
#include "core/loading/StationResponses.h"
#include "core/model/TremvikState.h"
#include "core/picking/Events.h"
#include "support/FileContents.h"
#include "support/MemoryStore.h"
#include "support/MiniXml.h"
#include "support/NativeFile.h"
#include "support/PickFixture.h"
#include "support/QuakeMlBed.h"

using namespace tremvik;
using tremvik::test::XmlElement;
using tremvik::test::bed::Trim;

namespace {

constexpr double kPi = std::numbers::pi;
constexpr int kRate = 100;
constexpr double kHz = 5.0;

// The two events: ground velocity at 5 Hz on both horizontals over [from, to] s with 2 s
// cosine ramps, P and S in seconds.
struct SyntheticEvent {
    double dVelocity, dFrom, dTo, dP, dS;
};
constexpr SyntheticEvent kNear{4e-5, 59.0, 79.0, 60.0, 65.0};  // S - P 5 s: 38 km
constexpr SyntheticEvent kFar{1e-5, 14.0, 32.0, 10.0, 20.0};   // S - P 10 s: 76 km

double Envelope(const SyntheticEvent& e, double t) {
    if (t <= e.dFrom || t >= e.dTo)
        return 0.0;
    const double ramp = std::min({1.0, (t - e.dFrom) / 2.0, (e.dTo - t) / 2.0});
    return 0.5 - 0.5 * std::cos(kPi * ramp);
}

// By hand: A in nm at magnification 1 of a ground velocity at 5 Hz, with the Wood-Anderson
// poles -6.283 +- 4.7124i rad/s and two zeros at 0, and the IASPEI ML at R km.
double AmplitudeNm(double dVelocity) {
    const std::complex<double> s(0.0, 2 * kPi * kHz), p(-6.283, 4.7124);
    return dVelocity / (2 * kPi * kHz) * std::abs(s * s / ((s - p) * (s - std::conj(p)))) * 1e9;
}
double IaspeiMl(double dNm, double dKm) {
    return std::log10(dNm) + 1.11 * std::log10(dKm) + 0.00189 * dKm - 2.09;
}

class SaveEventAmplitudes : public ::testing::Test {
protected:
    void SetUp() override {
        // XT.BBS.00.HHE, HHN, HHZ from 2024-03-04T10:30:00Z, the broadband station's
        // responses attached; counts of the ground velocity through the response at 5 Hz.
        LoadRecordingForPicks(state, kRate, 10, 30, 0, 90 * kRate);
        RecordingInfo& rec = state.Recording();
        rec.start = InstantOf({2024, 3, 4, 10, 30, 0, 0});
        rec.station = "BBS";
        rec.aChannelCode = {"XT.BBS.00.HHE", "XT.BBS.00.HHN", "XT.BBS.00.HHZ"};
        const StationXmlResult xml = ReadStationXmlFile(
            std::string(TREMVIK_FIXTURES) + "/stationxml/broadband-station-service.xml");
        ASSERT_TRUE(xml.bRead) << xml.error;
        state.units.inventory = xml.inventory;
        ASSERT_EQ(AttachResponsesTo(state.units, rec.aChannelCode, 3, rec.start.nMicroseconds), "");
        for (std::size_t c = 0; c < 3; ++c) {
            const double dGain = std::abs(EvaluateResponse(*state.units.aResponse[c], kHz));
            SampleArray& w = state.buffers.working[c];
            w.AllocateZeroed(rec.nSamples);
            for (std::size_t i = 0; c < 2 && i < rec.nSamples; ++i) {
                const double t = static_cast<double>(i) / kRate;
                const double v =
                    kNear.dVelocity * Envelope(kNear, t) + kFar.dVelocity * Envelope(kFar, t);
                w[i] =
                    static_cast<std::int32_t>(std::lround(v * dGain * std::sin(2 * kPi * kHz * t)));
            }
            state.buffers.loaded[c].ShareWith(w);
        }
    }

    void PlaceEvent(const SyntheticEvent& e) {
        PlaceAtSample(state, frame, Phase::P, static_cast<int>(e.dP * kRate));
        PlaceAtSample(state, frame, Phase::S, static_cast<int>(e.dS * kRate));
    }

    ScopedMemoryStore settings;
    TempFolder dir;
    TremvikState state;
    FakeFrame frame;
};

TEST_F(SaveEventAmplitudes, EachEventHasTheAmplitudeAndMlOfItsOwnPicks) {
    // The later event placed first, so that the earlier, current one is saved first.
    PlaceEvent(kNear);
    NewEvent(state, frame);
    PlaceEvent(kFar);
    const std::string path = dir.File("BBS.xml");
    frame.savePicksChoices = {path};
    ASSERT_TRUE(SavePicksCommand(state, frame)) << ::testing::PrintToString(frame.messages);
    const std::string xml = FileContents(path);
    EXPECT_EQ(test::BedViolations(xml), std::vector<std::string>{}) << xml;

    // The current event's marker is its own amplitude, inside its S window.
    ASSERT_TRUE(state.units.amplitude);
    EXPECT_GE(state.units.amplitude->nSample, static_cast<std::int64_t>(kFar.dS * kRate));
    EXPECT_LT(state.units.amplitude->nSample, static_cast<std::int64_t>((kFar.dS + 10) * kRate));

    struct Expected {
        const char* szName;
        SyntheticEvent event;
        double dKm;
    } const rows[] = {{"far, current", kFar, 76.0}, {"near, not current", kNear, 38.0}};
    const auto root = test::MiniXmlReader(xml).Document();
    const auto events = root->First("eventParameters")->All("event");
    ASSERT_EQ(events.size(), 2u) << xml;
    for (std::size_t k = 0; k < 2; ++k) {
        const Expected& row = rows[k];
        SCOPED_TRACE(row.szName);
        const XmlElement& event = *events[k];
        const auto amplitudes = event.All("amplitude");
        ASSERT_EQ(amplitudes.size(), 1u) << xml;
        const XmlElement& amplitude = *amplitudes[0];
        const XmlElement* sPick = nullptr;
        for (const XmlElement* pick : event.All("pick"))
            if (Trim(pick->First("phaseHint")->text) == "S")
                sPick = pick;
        ASSERT_NE(sPick, nullptr);
        EXPECT_EQ(Trim(amplitude.First("pickID")->text), sPick->attributes.at("publicID"));
        EXPECT_EQ(Trim(amplitude.First("timeWindow")->First("begin")->text), "0");
        EXPECT_EQ(Trim(amplitude.First("timeWindow")->First("end")->text), "10");
        const double dNm = AmplitudeNm(row.event.dVelocity);
        const double dMetres =
            std::stod(Trim(amplitude.First("genericAmplitude")->First("value")->text));
        EXPECT_NEAR(dMetres / (dNm * 1e-9), 1.0, 0.01) << dMetres;

        const auto magnitudes = event.All("stationMagnitude");
        ASSERT_EQ(magnitudes.size(), 1u) << "ML only: no coda, no Md";
        EXPECT_EQ(Trim(magnitudes[0]->First("type")->text), "ML");
        EXPECT_EQ(Trim(magnitudes[0]->First("amplitudeID")->text),
                  amplitude.attributes.at("publicID"));
        EXPECT_NEAR(std::stod(Trim(magnitudes[0]->First("mag")->First("value")->text)),
                    IaspeiMl(dNm, row.dKm), 0.01);
    }
    // By hand: far A = 1e-5 / 31.416 * 0.98110 = 312.30 nm, ML = 2.4946 + 2.0877 + 0.1436
    // - 2.09 = 2.64; near A = 1249.2 nm, ML = 3.0966 + 1.7536 + 0.0718 - 2.09 = 2.83.
    EXPECT_NEAR(IaspeiMl(AmplitudeNm(kFar.dVelocity), 76.0), 2.636, 0.001);
    EXPECT_NEAR(IaspeiMl(AmplitudeNm(kNear.dVelocity), 38.0), 2.832, 0.001);
}

}  // namespace
