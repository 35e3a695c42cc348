// SPDX-License-Identifier: GPL-3.0-or-later
// Butterworth designs and their causal and zero-phase outputs against SciPy's butter(...,
// output='sos'), sosfilt and sosfiltfilt, from the fixtures make_butterworth_fixtures.py wrote.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "core/dsp/Butterworth.h"
#include "core/dsp/SosFilter.h"

using namespace tremvik;

namespace {

// One filter design from a fixture, with the sections and outputs it must reproduce. The two
// maxima are not compared themselves; they set the scale of the output tolerances.
struct Case {
    std::string kind;
    int nOrder = 0;
    // Two corners for a band-pass, lower first, and a single one for the other kinds.
    std::vector<double> corners;
    Sos sos;
    double dCausalMax = 0, dZeroPhaseMax = 0;
    std::vector<double> causal, zeroPhase;  // every stride-th sample and the last
};

struct Fixture {
    double dRate = 0;
    std::size_t nStride = 0;
    std::vector<double> signal;
    std::vector<Case> cases;
};

// Once an extraction fails, the values after it stay 0.0, and the stream's failed state ends the
// loop in Read.
std::vector<double> ReadValues(std::istream& in, std::size_t n) {
    std::vector<double> v(n);
    for (double& d : v) in >> d;
    return v;
}

// Counts the entries ExpectThinnedNear visits: the multiples of the stride below the length, plus
// one if the last index is not a multiple. For 400 samples and a stride of 10 that is 40 + 1 = 41,
// since index 399 is added; a stride of 7 gives 58, since 399 = 57 * 7. Both arguments must be at
// least 1.
std::size_t Thinned(std::size_t nLength, std::size_t nStride) {
    return (nLength + nStride - 1) / nStride + ((nLength - 1) % nStride != 0);
}

// Each record starts with a keyword that picks the branch; an unknown word is skipped. The stride
// and signal records must precede the first case, whose sample counts are worked out from them. If
// the file cannot be opened, the fixture keeps its defaults and the test stops at its check of the
// rate.
Fixture Read(const std::string& name) {
    Fixture f;
    std::ifstream in(std::string(TREMVIK_FIXTURES) + "/butterworth/" + name);
    std::string word;
    while (in >> word) {
        if (word == "#") {
            // Reuses word to drop the rest of the comment line. The # must stand apart from the
            // text after it to be recognised.
            std::getline(in, word);
        } else if (word == "rate") {
            in >> f.dRate;
        } else if (word == "stride") {
            in >> f.nStride;
        } else if (word == "signal") {
            std::size_t n = 0;
            in >> n;
            f.signal = ReadValues(in, n);
        } else if (word == "case") {
            Case c;
            in >> c.kind >> c.nOrder;
            c.corners = ReadValues(in, c.kind == "bandpass" ? 2 : 1);
            std::size_t nSections = 0;
            in >> word >> nSections;
            for (std::size_t i = 0; i < nSections; ++i) {
                SosSection s{};
                for (double& d : s) in >> d;
                c.sos.push_back(s);
            }
            const std::size_t nThin = Thinned(f.signal.size(), f.nStride);
            in >> word >> c.dCausalMax;
            c.causal = ReadValues(in, nThin);
            in >> word >> c.dZeroPhaseMax;
            c.zeroPhase = ReadValues(in, nThin);
            f.cases.push_back(std::move(c));
        }
    }
    return f;
}

// A kind other than lowpass and highpass is taken as a band-pass. A single corner goes into dLow,
// for a low-pass too, and dHigh is then 0.
ButterworthSettings SettingsOf(const Case& c) {
    ButterworthSettings s;
    s.kind = c.kind == "lowpass"    ? ButterworthKind::LowPass
             : c.kind == "highpass" ? ButterworthKind::HighPass
                                    : ButterworthKind::BandPass;
    s.nOrder = c.nOrder;
    s.dLow = c.corners[0];
    s.dHigh = c.corners.size() > 1 ? c.corners[1] : 0.0;
    return s;
}

// Picks the same indices of the full output as the thinned fixture kept and compares them in
// order; j is the position in the fixture's list.
void ExpectThinnedNear(const std::vector<double>& full, const std::vector<double>& expected,
                       std::size_t nStride, double dTolerance, const std::string& what) {
    std::size_t j = 0;
    for (std::size_t i = 0; i < full.size(); ++i) {
        if (i % nStride != 0 && i + 1 != full.size())
            continue;
        // Guards the index on the next line. A failed ASSERT leaves this helper only, so the
        // calling test carries on.
        ASSERT_LT(j, expected.size()) << what;
        EXPECT_NEAR(full[i], expected[j], dTolerance) << what << " sample " << i;
        ++j;
    }
    EXPECT_EQ(j, expected.size()) << what;
}

class ButterworthVsScipy : public testing::TestWithParam<const char*> {};

// Coefficients are checked before outputs, so a wrong design is reported ahead of the sample
// differences it causes.
TEST_P(ButterworthVsScipy, SectionsAndOutputsMatch) {
    const Fixture f = Read(GetParam());
    ASSERT_GT(f.dRate, 0);
    ASSERT_EQ(f.signal.size(), 400u);
    ASSERT_EQ(f.cases.size(), 12u);
    for (const Case& c : f.cases) {
        const std::string what = c.kind + " order " + std::to_string(c.nOrder) + " at " +
                                 std::to_string(f.dRate) + " sps";
        const ButterworthDesign d = DesignButterworth(SettingsOf(c), f.dRate);
        ASSERT_EQ(d.error, ButterworthError::None) << what;
        ASSERT_EQ(d.sos.size(), c.sos.size()) << what;
        for (std::size_t s = 0; s < c.sos.size(); ++s)
            for (std::size_t i = 0; i < 6; ++i) {
                const double e = c.sos[s][i];
                // A relative tolerance would be zero for a zero coefficient, so those get an
                // absolute one.
                EXPECT_NEAR(d.sos[s][i], e, e == 0.0 ? 1e-12 : 1e-9 * std::abs(e))
                    << what << " section " << s << " coefficient " << i;
            }
        // The tolerance follows the peak of the expected output: a maximum of 1000 allows 0.001 at
        // each sample, also where the output is near zero.
        ExpectThinnedNear(SosFilt(d.sos, f.signal), c.causal, f.nStride, 1e-6 * c.dCausalMax,
                          what + " sosfilt");
        std::vector<double> y;
        ASSERT_TRUE(SosFiltFilt(d.sos, f.signal, y)) << what;
        ExpectThinnedNear(y, c.zeroPhase, f.nStride, 1e-6 * c.dZeroPhaseMax, what + " sosfiltfilt");
    }
}

INSTANTIATE_TEST_SUITE_P(Rates, ButterworthVsScipy,
                         testing::Values("butterworth-1sps.txt", "butterworth-100sps.txt",
                                         "butterworth-1000sps.txt"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             std::string s = info.param;
                             // The prefix "butterworth-" has 12 characters. In
                             // "butterworth-100sps.txt" the dot is at 18, so 6 characters,
                             // "100sps", remain.
                             s = s.substr(12, s.find('.') - 12);  // "1sps" ...
                             return "At" + s;
                         });

// One request and the outcome it must give; dBadCorner is nonzero only in rows that expect a
// Nyquist error.
struct CheckRow {
    const char* szName;
    ButterworthSettings wanted;
    double dRate;
    ButterworthError error;
    double dBadCorner;
};

class ButterworthChecks : public testing::TestWithParam<CheckRow> {};

// The sections must be empty exactly when there is an error, so a refused design cannot be run by
// mistake.
TEST_P(ButterworthChecks, RefusesWhatCannotBeDesigned) {
    const CheckRow& row = GetParam();
    const ButterworthDesign d = DesignButterworth(row.wanted, row.dRate);
    EXPECT_EQ(d.error, row.error);
    EXPECT_EQ(d.dBadCorner, row.dBadCorner);
    EXPECT_EQ(d.sos.empty(), row.error != ButterworthError::None);
}

using K = ButterworthKind;
using E = ButterworthError;
// A corner equal to the Nyquist frequency is refused, 50 at 100 sps, while 49.9 passes. At 1 sps
// both 0.5 and 8 are too high, and the lower is the one reported. JustBelowNyquist leaves the
// upper corner at 0, which must not count against a high-pass.
INSTANTIATE_TEST_SUITE_P(
    Settings, ButterworthChecks,
    testing::Values(CheckRow{"OrderZero", {K::BandPass, 0, 1, 10}, 100, E::Order, 0},
                    CheckRow{"OrderNine", {K::LowPass, 9, 1, 0}, 100, E::Order, 0},
                    CheckRow{"CornerZero", {K::HighPass, 4, 0, 0}, 100, E::Corners, 0},
                    CheckRow{"CornerNegative", {K::LowPass, 4, -1, 0}, 100, E::Corners, 0},
                    CheckRow{"LowerAtUpper", {K::BandPass, 4, 5, 5}, 100, E::Corners, 0},
                    CheckRow{"CornerNaN", {K::BandPass, 4, 1, std::nan("")}, 100, E::Corners, 0},
                    CheckRow{"UpperAtNyquist", {K::BandPass, 4, 1, 50}, 100, E::Nyquist, 50},
                    CheckRow{"DefaultBandAtOneSps", {K::BandPass, 4, 0.5, 8}, 1, E::Nyquist, 0.5},
                    CheckRow{"LowPassAboveNyquist", {K::LowPass, 2, 600, 0}, 1000, E::Nyquist, 600},
                    CheckRow{"JustBelowNyquist", {K::HighPass, 8, 49.9, 0}, 100, E::None, 0}),
    [](const testing::TestParamInfo<CheckRow>& info) { return std::string(info.param.szName); });

}  // namespace
