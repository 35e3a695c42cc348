// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/dsp/WoodAnderson.h"

#include <numbers>

namespace tremvik {

// s is i times the angular frequency, so 0 Hz gives 0; the conjugate poles give negative
// frequencies the conjugate response.
std::complex<double> WoodAndersonResponse(double dFrequency, double dMagnification) {
    const std::complex<double> s(0.0, 2.0 * std::numbers::pi * dFrequency);
    return dMagnification * s * s / ((s - kWoodAndersonPole) * (s - std::conj(kWoodAndersonPole)));
}

}  // namespace tremvik
