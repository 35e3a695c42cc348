// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/formats/stationxml/StationXmlChecks.h"

#include <cstdio>

#include "core/base/PrintfNumber.h"
#include "core/model/ResponseUnits.h"

namespace tremvik {

namespace {

std::string Number(double d) {
    return PrintfNumber("%g", d);
}

// Returns the first fault of one stage, worded to stand inside a longer message, or an empty
// string. std::get_if gives null for the other filter types, so each filter check touches only the
// kind it is meant for and a stage with gain alone passes them all.
std::string StageFault(const ResponseStage& s) {
    const std::string where = "stage " + std::to_string(s.nNumber);
    if (s.dGain == 0)
        return where + " has a gain of 0";
    if (IsDigital(s) && !s.decimation)
        return where + " is digital but has no decimation";
    if (const auto* pz = std::get_if<PolesZerosFilter>(&s.filter);
        pz && pz->dNormalizationFactor == 0)
        return where + " has a normalization factor of 0";
    if (const auto* fir = std::get_if<FirStageFilter>(&s.filter);
        fir && fir->adCoefficients.empty())
        return where + " is a FIR without coefficients";
    if (const auto* cf = std::get_if<CoefficientsFilter>(&s.filter); cf && cf->adNumerator.empty())
        return where + " has coefficients without a numerator";
    return {};
}

}  // namespace

// The checks run in a fixed order and stop at the first fault, so a response with several shows
// one at a time. The text carries no file or channel name; ReadChannel puts both in front of it.
std::string ResponseFault(const ChannelResponse& r, double dSampleRate) {
    if (!r.sensitivity && r.stages.empty())
        return "its response has neither a sensitivity nor stages";
    for (const ResponseStage& s : r.stages)
        if (std::string fault = StageFault(s); !fault.empty())
            return fault;
    // The last stage that named input units. Stages without them are passed over, so with units on
    // stages 1 and 3 but not on 2, stage 3 is compared with stage 1.
    const ResponseStage* pPrevious = nullptr;
    for (const ResponseStage& s : r.stages) {
        if (s.inputUnits.empty())
            continue;
        if (pPrevious && !SameStageUnits(pPrevious->outputUnits, s.inputUnits))
            return "stage " + std::to_string(s.nNumber) + " takes \"" + s.inputUnits +
                   "\" but stage " + std::to_string(pPrevious->nNumber) + " gives \"" +
                   pPrevious->outputUnits + "\"";
        pPrevious = &s;
    }
    double dRate = dSampleRate;
    // Each decimation overwrites the one before: without a channel rate, 1000 Hz by 5 and then 200
    // Hz by 2 leave 100 Hz, so the limit below is 50 Hz.
    for (const ResponseStage& s : r.stages)
        if (s.decimation && dSampleRate <= 0)
            dRate = s.decimation->dInputSampleRate / s.decimation->nFactor;
    if (r.sensitivity) {
        if (r.sensitivity->dValue == 0)
            return "its sensitivity is 0";
        const double f = r.sensitivity->dFrequency;
        // A frequency of exactly half the rate passes. With no rate known from either source, only
        // a negative frequency is refused.
        if (f < 0 || (dRate > 0 && f > dRate / 2))
            return "the sensitivity's frequency " + Number(f) + " Hz is outside 0 to " +
                   Number(dRate / 2) + " Hz";
    }
    // The sensitivity's units are just the fallback; the first stage that names input units
    // overrides them.
    std::string szInput = r.sensitivity ? r.sensitivity->inputUnits : std::string();
    for (const ResponseStage& s : r.stages)
        if (!s.inputUnits.empty()) {
            szInput = s.inputUnits;
            break;
        }
    if (szInput.empty())
        return "its input units are not given";
    if (!ParseGroundUnit(szInput))
        return "its input units \"" + szInput + "\" cannot be converted to ground motion";
    return {};
}

}  // namespace tremvik
