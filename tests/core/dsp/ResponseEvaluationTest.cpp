// SPDX-License-Identifier: GPL-3.0-or-later
// The response of a whole chain at 100 frequencies against values written here from the
// fixtures' poles, zeros and taps, and against SciPy for the data centre's broadband file.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <fstream>
#include <functional>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "core/dsp/ResponseEvaluation.h"
#include "core/formats/stationxml/StationXmlReader.h"
#include "core/formats/stationxml/StationXmlTime.h"

using namespace tremvik;

namespace {

using Complex = std::complex<double>;
// Compares evaluated instrument responses with values computed independently: formulas written
// from poles, zeros and taps, and a table of reference values for the broadband file. The small
// helpers build the Laplace variable, the sample delay and pole pairs, and the functions above the
// fixture table combine them into whole chains. The parameterised test reads a station file, finds
// the channel valid at a given time and checks it at 100 frequencies. The remaining tests cover
// single stages, evaluation on a grid, unit spellings and conversions, and the flat band.
constexpr double kPi = std::numbers::pi;
const std::string kFolder = std::string(TREMVIK_FIXTURES) + "/stationxml/";

// Each step multiplies the frequency by the same factor, and both ends are included. n must be at
// least 2, since the exponent divides by n - 1.
std::vector<double> LogSpaced(double dFrom, double dTo, int n) {
    std::vector<double> f;
    for (int k = 0; k < n; ++k) f.push_back(dFrom * std::pow(dTo / dFrom, double(k) / (n - 1)));
    return f;
}

// The Laplace variable for poles and zeros given in radians per second.
Complex Rad(double f) {
    return {0.0, 2 * kPi * f};
}
// The same for poles and zeros given in hertz. Taking one for the other misplaces every corner by
// a factor of 2π.
Complex Hz(double f) {
    return {0.0, f};
}
// z^-1 at rate r.
Complex Delay(double f, double r) {
    // A delay of one sample turns the phase by -2πf / r; at half the rate it is a factor of -1.
    return std::polar(1.0, -2 * kPi * f / r);
}
// The product for a pole and its conjugate, equal to s² - 2 Re(p) s + |p|².
Complex Conj2(Complex s, Complex p) {
    return (s - p) * (s - std::conj(p));
}

// The pole pair has modulus 4.44288 √2 = 6.2832 rad/s, a corner at 1 Hz with damping 0.707. Well
// above it the response tends to 28.8 times 1e6.
Complex Geophone(double f) {
    const Complex s = Rad(f);
    return 1.0 * s * s / Conj2(s, {-4.44288, 4.44288}) * 28.8 * 1e6;
}

Complex HertzSensor(double f) {
    const Complex s = Hz(f);
    return 1.02 * s * s / Conj2(s, {-1.4, 1.428}) * 50.0;
}

Complex PoleAndFir(double f) {
    const Complex s = Rad(f), w = Delay(f, 100);
    const Complex fir = 0.1 + 0.2 * w + 0.4 * w * w + 0.2 * w * w * w + 0.1 * w * w * w * w;
    // The five symmetric taps delay by two samples, 0.02 s at 100 samples per second, and the
    // polar factor advances by the same time. Pole and taps both have gain 1 at 0 Hz, so the chain
    // starts at 2.5 * 400 = 1000.
    return 6.2832 / (s + 6.2832) * 2.5 * fir * std::polar(1.0, 2 * kPi * f * 0.02) * 400.0;
}

// The stages mix units and rates: a sensor in hertz, an anti-alias filter in radians per second,
// and digital stages at 400, 200 and 100 samples per second. Each delay must use the rate of its
// own stage.
Complex SeveralStages(double f) {
    const Complex sh = Hz(f), sr = Rad(f);
    const Complex sensor = sh * sh * sh / Conj2(sh, {-0.1, 0.1}) * 20.0;
    // The numerator is the squared modulus of the poles, 2 * 444.288², which makes the gain 1 at 0
    // Hz.
    const Complex antiAlias = 394784.2 / Conj2(sr, {-444.288, 444.288});
    const Complex w400 = Delay(f, 400), w200 = Delay(f, 200);
    // At 0 Hz this is 0.5 / 0.1 * 1000 = 5000.
    const Complex iir = (1.0 - 0.5 * w400) / (1.0 - 0.9 * w400) * 1000.0;
    // No advance is applied to these four taps, so their delay of 1.5 samples, 3.75 ms, stays in
    // the expected phase.
    const Complex even = 0.125 + 0.375 * w400 + 0.375 * w400 * w400 + 0.125 * w400 * w400 * w400;
    // The advance of 0.002 s is less than half a sample at this rate, so it cannot be replaced by
    // shifting whole taps.
    const Complex asym =
        (0.6 + 0.3 * w200 + 0.1 * w200 * w200) * std::polar(1.0, 2 * kPi * f * 0.002);
    // This is z itself, the inverse of what Delay returns. At 0 Hz the stage below gives 0.25 * 2
    // / 0.5 = 1.
    const Complex z = std::polar(1.0, 2 * kPi * f / 100);
    const Complex digitalPz = 0.25 * (z + 1.0) / (z - 0.5);
    return sensor * antiAlias * iir * even * asym * digitalPz;
}

// One station file with the channel code and time that select its response, and the function
// giving the expected value.
struct Fixture {
    const char* szName;
    const char* file;
    const char* code;
    const char* time;
    double dTop;  // highest frequency evaluated, below the Nyquist frequency
    std::function<Complex(double)> analytic;
};

class ResponseAtFrequencies : public testing::TestWithParam<Fixture> {};

TEST_P(ResponseAtFrequencies, EqualsTheAnalyticValueWithinOnePartInAMillion) {
    const Fixture& fx = GetParam();
    const StationXmlResult r = ReadStationXmlFile(kFolder + fx.file);
    ASSERT_TRUE(r.bRead) << r.error;
    const ResponseMatch m = FindChannelResponse(r.inventory, fx.code, *ParseIsoTimeMicros(fx.time));
    // The match must carry no error before its channel pointer is used below.
    ASSERT_EQ(m.error, "");
    for (double f : LogSpaced(0.01, fx.dTop, 100)) {
        const Complex expected = fx.analytic(f);
        const Complex got = EvaluateResponse(*m.pChannel->response, f);
        // The modulus of the complex difference catches errors of phase as well as of amplitude.
        EXPECT_LT(std::abs(got - expected), 1e-6 * std::abs(expected))
            << "at " << f << " Hz: " << got << " against " << expected;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, ResponseAtFrequencies,
    testing::Values(Fixture{"RadiansPerSecond", "paz-radians.xml", "XX.SP1..EHZ",
                            "2020-01-01T00:00:00Z", 99.0, Geophone},
                    Fixture{"Hertz", "paz-hertz.xml", "XX.SP2.10.SHZ", "2020-01-01T00:00:00Z", 49.0,
                            HertzSensor},
                    Fixture{"OddFirCorrected", "fir-stage.xml", "XX.FIR1.00.HHZ",
                            "2020-01-01T00:00:00Z", 49.0, PoleAndFir},
                    Fixture{"SixStages", "several-stages.xml", "XX.MULT..BHN",
                            "2021-06-01T00:00:00Z", 49.0, SeveralStages}),
    [](const testing::TestParamInfo<Fixture>& info) { return std::string(info.param.szName); });

// The nominal 120 s sensor of the broadband file, normalised to 1 at 1 Hz, as its data sheet
// gives it.
Complex BroadbandSensor(double f) {
    // The first pole pair has modulus 0.0521 rad/s, a period of about 120 s. The two zeros at the
    // origin make the response fall off below it.
    const Complex zeros[] = {0.0, 0.0, -31.63, -160.0, -350.0, -3177.0};
    const Complex poles[] = {{-0.036614, 0.037059},
                             {-0.036614, -0.037059},
                             -32.55,
                             -142.0,
                             {-364.0, 404.0},
                             {-364.0, -404.0},
                             -1260.0,
                             {-4900.0, 5204.0},
                             {-4900.0, -5204.0},
                             -12500.0};
    auto shape = [&](Complex s) {
        Complex v = 1.0;
        for (Complex z : zeros) v *= s - z;
        for (Complex p : poles) v /= s - p;
        return v;
    };
    // Only the modulus at 1 Hz is divided out, so the phase there is kept.
    return shape(Rad(f)) / std::abs(shape(Rad(1.0)));
}

// The reference leads into the inventory held by r, so r must outlive it.
const StationChannel& BroadbandZ(const StationXmlResult& r) {
    return *FindChannelResponse(r.inventory, "XT.BBS.00.HHZ",
                                *ParseIsoTimeMicros("2024-01-01T00:00:00Z"))
                .pChannel;
}

TEST(BroadbandResponse, TheSensorStageIsItsNominalPolesAndZeros) {
    const StationXmlResult r = ReadStationXmlFile(kFolder + "broadband-station-service.xml");
    ASSERT_TRUE(r.bRead) << r.error;
    const ResponseStage& sensor = BroadbandZ(r).response->stages.at(0);
    for (double f : LogSpaced(1e-3, 40.0, 100)) {
        // The shape is 1 at 1 Hz, so 1500 is the stage's gain at that frequency. The range starts
        // at 0.001 Hz, well below the sensor's corner.
        const Complex expected = 1500.0 * BroadbandSensor(f);
        EXPECT_LT(std::abs(EvaluateStage(sensor, f) - expected), 1e-6 * std::abs(expected))
            << "at " << f << " Hz";
    }
}

TEST(BroadbandResponse, TheWholeChainEqualsScipy) {
    const StationXmlResult r = ReadStationXmlFile(kFolder + "broadband-station-service.xml");
    ASSERT_TRUE(r.bRead) << r.error;
    const ChannelResponse& response = *BroadbandZ(r).response;
    std::ifstream in(kFolder + "broadband-response.csv");
    std::string line;
    int nRows = 0;
    while (std::getline(in, line)) {
        // Blank lines and lines starting with # hold no values and are not counted.
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        double f = 0, re = 0, im = 0;
        char comma = 0;
        // The columns are frequency, real part and imaginary part; the char takes up each comma.
        fields >> f >> comma >> re >> comma >> im;
        const Complex expected(re, im);
        EXPECT_LT(std::abs(EvaluateResponse(response, f) - expected), 1e-6 * std::abs(expected))
            << "at " << f << " Hz";
        ++nRows;
    }
    // Without this count a file that failed to open would pass, as the loop would compare nothing.
    EXPECT_EQ(nRows, 100);
    const auto mismatch = SensitivityMismatch(response);
    ASSERT_TRUE(mismatch);
    EXPECT_LT(std::abs(*mismatch), 1e-6);
    EXPECT_DOUBLE_EQ(ResponseOutputRate(response), 100.0);
}

TEST(ResponseEvaluation, WithoutCorrectionAFirKeepsItsDelay) {
    const StationXmlResult r = ReadStationXmlFile(kFolder + "fir-stage.xml");
    const ChannelResponse& response = *r.inventory.networks[0].stations[0].channels[0].response;
    ResponseOptions plain;
    plain.bApplyCorrection = false;
    for (double f : {0.5, 7.0, 31.0}) {
        const Complex corrected = EvaluateStage(response.stages[1], f);
        const Complex delayed = EvaluateStage(response.stages[1], f, plain);
        EXPECT_NEAR(corrected.imag(), 0.0, 1e-12 * std::abs(corrected));  // symmetric: real
        // Uncorrected, the taps lag by 0.02 s, which at 7 Hz is 0.14 of a cycle or about 50
        // degrees. Only the phase may differ between the two.
        EXPECT_LT(std::abs(delayed - corrected * std::polar(1.0, -2 * kPi * f * 0.02)),
                  1e-12 * std::abs(corrected));
    }
}

// The block-wise products give what one frequency at a time gives, for every fixture, every
// selection of stages, and blocks cut short.
TEST(ResponseEvaluation, OnAGridEqualsOneFrequencyAtATime) {
    for (const char* file : {"paz-radians.xml", "paz-hertz.xml", "fir-stage.xml",
                             "several-stages.xml", "broadband-station-service.xml"}) {
        const StationXmlResult r = ReadStationXmlFile(kFolder + file);
        ASSERT_TRUE(r.bRead) << file;
        for (const StationChannel& channel : r.inventory.networks.at(0).stations.at(0).channels)
            for (const StageSelection which :
                 {StageSelection::All, StageSelection::Analog, StageSelection::Digital}) {
                const ChannelResponse& response = *channel.response;
                const double first = 0.0, step = 0.0731;
                // 203 bins do not fill whole blocks of any even size, so the last one is cut
                // short.
                std::vector<Complex> grid(203);
                EvaluateResponseOnGrid(response, first, step, grid.size(), grid.data(), {}, which);
                for (std::size_t k = 0; k < grid.size(); ++k) {
                    const Complex one = EvaluateResponse(response, first + k * step, {}, which);
                    // The grid starts at 0 Hz, where a sensor with zeros at the origin gives 0;
                    // the 1e-300 keeps the bound above zero there.
                    ASSERT_LE(std::abs(grid[k] - one), 1e-13 * std::abs(one) + 1e-300)
                        << file << " " << channel.channel << " bin " << k;
                }
            }
    }
}

TEST(ResponseEvaluation, OnlyASensitivityIsFlat) {
    ChannelResponse response;
    response.sensitivity = InstrumentSensitivity{6.4e8, 1.0, "M/S", "COUNTS"};
    EXPECT_EQ(EvaluateResponse(response, 0.01), Complex(6.4e8));
    EXPECT_EQ(EvaluateResponse(response, 30.0), Complex(6.4e8));
    // With no stages there is no computed gain to hold against the stated sensitivity, so no
    // mismatch is returned.
    EXPECT_FALSE(SensitivityMismatch(response));
}

TEST(GroundUnits, SpellingsAndScales) {
    // An empty motion marks a unit that is not ground motion, and its scale is then not compared.
    struct Row {
        const char* unit;
        std::optional<GroundMotion> motion;
        double dToSi;
    } const rows[] = {
        {"M/S", GroundMotion::Velocity, 1},
        {"m/s", GroundMotion::Velocity, 1},
        {"M/SEC", GroundMotion::Velocity, 1},
        {"nm/s", GroundMotion::Velocity, 1e-9},
        {"M", GroundMotion::Displacement, 1},
        {"MM", GroundMotion::Displacement, 1e-3},
        {"M/S**2", GroundMotion::Acceleration, 1},
        {"m/s/s", GroundMotion::Acceleration, 1},
        {"CM/S^2", GroundMotion::Acceleration, 1e-2},
        {"M/S2", GroundMotion::Acceleration, 1},
        {"PA", std::nullopt, 0},
        {"V", std::nullopt, 0},
        {"COUNTS", std::nullopt, 0},
        {"", std::nullopt, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.unit);
        const auto unit = ParseGroundUnit(row.unit);
        // Checked first, because the row's motion may be read only when it has a value.
        ASSERT_EQ(unit.has_value(), row.motion.has_value());
        if (unit) {
            EXPECT_EQ(unit->motion, *row.motion);
            EXPECT_DOUBLE_EQ(unit->dToSi, row.dToSi);
        }
    }
}

TEST(GroundUnits, StageUnitsFollowOnWhateverTheirSpelling) {
    EXPECT_TRUE(SameStageUnits("COUNTS", "counts"));
    EXPECT_TRUE(SameStageUnits("COUNT", "Digital Counts"));
    EXPECT_TRUE(SameStageUnits("V", "VOLTS"));
    EXPECT_TRUE(SameStageUnits("m/s", "M/S"));
    EXPECT_FALSE(SameStageUnits("V", "A"));
    EXPECT_FALSE(SameStageUnits("M/S", "M"));
}

TEST(GroundUnits, ConversionMultipliesByTheFrequencyPerOrder) {
    const double f = 2.0;
    const Complex s = Rad(f);
    const GroundUnit velocity{GroundMotion::Velocity, 1.0};
    // counts = R v = R s d: the response to displacement is R s; to acceleration R / s.
    EXPECT_LT(std::abs(MotionConversion(velocity, GroundMotion::Displacement, f) - s), 1e-12);
    EXPECT_LT(std::abs(MotionConversion(velocity, GroundMotion::Acceleration, f) - 1.0 / s), 1e-12);
    // One metre is 1e9 nanometres and displacement is velocity divided by s, so the factor is 1e9
    // / s.
    const GroundUnit nmDisplacement{GroundMotion::Displacement, 1e-9};
    // The factor is about 8e7 in size, too large for an absolute bound of 1e-12, so the error is
    // taken relative to it.
    EXPECT_LT(std::abs(MotionConversion(nmDisplacement, GroundMotion::Velocity, f) - 1e9 / s) /
                  std::abs(1e9 / s),
              1e-12);
}

TEST(ResponseEvaluation, TheFlatBandOfAOneHertzGeophoneStartsAtOneHertz) {
    const StationXmlResult r = ReadStationXmlFile(kFolder + "paz-radians.xml");
    const ChannelResponse& response = *r.inventory.networks[0].stations[0].channels[0].response;
    // The geophone's gain at its 1 Hz corner is 1 / √2 of the plateau, and the band is expected to
    // start about there. Nothing rolls off above, so the upper end is the limit passed in.
    const FlatBand band = FindFlatBand(response, 100.0);
    EXPECT_GT(band.dLow, 0.9);
    EXPECT_LT(band.dLow, 1.1);
    EXPECT_DOUBLE_EQ(band.dHigh, 100.0);
}

}  // namespace
