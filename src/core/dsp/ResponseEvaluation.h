// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <complex>
#include <cstddef>
#include <optional>

#include "core/model/ResponseUnits.h"
#include "core/model/StationInventory.h"

namespace tremvik {

struct ResponseOptions {
    // Multiply each digital stage by exp(2πi f c) for its decimation's correction c: the data's
    // times were already shifted by c, so that phase is not the instrument's. A symmetric FIR
    // whose correction is its delay then has zero phase.
    bool bApplyCorrection = true;
};

enum class StageSelection {
    All,
    Analog,   // the Laplace stages and the gains of all stages
    Digital,  // the z-transform filters alone, without their gains
};

// One stage's filter times its gain. Analog stages in s = 2πif (rad/s) or s = if (Hz); digital
// stages at z = exp(2πif / r) for the rate r entering the stage.
std::complex<double> EvaluateStage(const ResponseStage& stage, double dFrequency,
                                   const ResponseOptions& options = {});

// The product of the selected stages at dFrequency, in output units per input unit; without
// stages, the sensitivity's value (flat).
std::complex<double> EvaluateResponse(const ChannelResponse& response, double dFrequency,
                                      const ResponseOptions& options = {},
                                      StageSelection which = StageSelection::All);

// EvaluateResponse at dFirst + k dStep for every k < nCount, into pOut: the poles and zeros of
// the Laplace stages are multiplied out for a block of frequencies at a time (the same
// products, a few times faster than one frequency after another).
void EvaluateResponseOnGrid(const ChannelResponse& response, double dFirst, double dStep,
                            std::size_t nCount, std::complex<double>* pOut,
                            const ResponseOptions& options = {},
                            StageSelection which = StageSelection::All);

// The units entering the chain (the first stage with units, else the sensitivity's).
std::optional<GroundUnit> ResponseGroundUnit(const ChannelResponse& response);

// Factor from the response in its input unit to the response to `motion` in m, m/s or m/s²:
// (2πif)^(input order - motion order) / dToSi.
std::complex<double> MotionConversion(const GroundUnit& input, GroundMotion motion,
                                      double dFrequency);

// The rate leaving the last decimation; 0 when no stage decimates.
double ResponseOutputRate(const ChannelResponse& response);

// |H(f0)| / sensitivity - 1 at the sensitivity's frequency; nothing without a sensitivity or
// without stages.
std::optional<double> SensitivityMismatch(const ChannelResponse& response,
                                          const ResponseOptions& options = {});

// Where |H| stays within 3 dB of its value at the sensitivity's frequency (of its peak without
// a sensitivity), in the response's own input unit, searched from 1e-5 Hz to dMaxFrequency.
struct FlatBand {
    double dLow = 0.0;
    double dHigh = 0.0;
};
FlatBand FindFlatBand(const ChannelResponse& response, double dMaxFrequency);

}  // namespace tremvik
