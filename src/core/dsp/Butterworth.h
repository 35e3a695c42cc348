// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <complex>
#include <cstdint>
#include <vector>

namespace tremvik {

// One second-order section {b0, b1, b2, a0, a1, a2}, a0 = 1, as SciPy's sos rows.
using SosSection = std::array<double, 6>;
using Sos = std::vector<SosSection>;

// Zeros, poles and gain of a transfer function.
struct Zpk {
    std::vector<std::complex<double>> z;
    std::vector<std::complex<double>> p;
    double k = 1.0;
};

enum class ButterworthKind : std::uint8_t { LowPass, HighPass, BandPass };

inline constexpr int kMinButterworthOrder = 1;
inline constexpr int kMaxButterworthOrder = 8;

// What a design asked for: corners in Hz (dHigh only for a band-pass), order as SciPy's
// butter counts it (a band-pass of order N has 2N poles).
struct ButterworthSettings {
    ButterworthKind kind = ButterworthKind::BandPass;
    int nOrder = 4;
    double dLow = 1.0;    // the corner of a low- or high-pass, the lower of a band-pass
    double dHigh = 10.0;  // the upper corner of a band-pass
};

enum class ButterworthError : std::uint8_t {
    None,
    Order,    // outside 1..8
    Corners,  // a corner at or below 0, not finite, or the lower not below the upper
    Nyquist,  // a corner at or above half the sampling rate (the corner is in dBadCorner)
};

struct ButterworthDesign {
    ButterworthError error = ButterworthError::None;
    double dBadCorner = 0.0;
    Sos sos;  // empty unless error is None
};

// The checks of a design alone, without designing it; dSamplingRate <= 0 skips the Nyquist one.
ButterworthDesign CheckButterworth(const ButterworthSettings& wanted, double dSamplingRate);

// butter(N, Wn, btype, fs=dSamplingRate, output='sos') of SciPy: buttap, lp2lp/lp2hp/lp2bp
// on the prewarped corners, bilinear_zpk with fs = 2, zpk2sos with nearest pairing. Without a
// sampling rate above 0 every corner counts as at or above the Nyquist frequency.
ButterworthDesign DesignButterworth(const ButterworthSettings& wanted, double dSamplingRate);

// The steps, as SciPy's functions of the same names.
Zpk ButterworthPrototype(int nOrder);
Zpk LowPassToLowPass(const Zpk& zpk, double dWo);
Zpk LowPassToHighPass(const Zpk& zpk, double dWo);
Zpk LowPassToBandPass(const Zpk& zpk, double dWo, double dBw);
Zpk BilinearZpk(const Zpk& zpk, double dFs);
// Nearest pairing; the poles nearest the unit circle go to the last sections, the gain to
// the first. Requires conjugate pairs and at least as many poles as zeros.
Sos ZpkToSos(const Zpk& zpk);

}  // namespace tremvik
