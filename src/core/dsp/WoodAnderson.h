// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <complex>

namespace tremvik {

// The IASPEI Wood-Anderson seismometer: poles -6.283 ± 4.7124i rad/s, two zeros at 0; from
// ground displacement to trace displacement, tending to the static magnification at high
// frequencies.
inline constexpr std::complex<double> kWoodAndersonPole{-6.283, 4.7124};
inline constexpr double kClassicWoodAndersonMagnification = 2080.0;

std::complex<double> WoodAndersonResponse(double dFrequency, double dMagnification = 1.0);

}  // namespace tremvik
