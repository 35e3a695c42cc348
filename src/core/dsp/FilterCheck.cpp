// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/dsp/FilterCheck.h"

#include <cmath>
#include <cstdio>

namespace tremvik {

namespace {

// Judges filter settings and answers with the text of the first failure, an empty string meaning
// accepted. The Nyquist check runs only after the sense checks pass, because its comparison would
// let a NaN corner through. Both take the lower cutoff as the single corner of a high-pass or
// low-pass.
bool IsCorner(double d) {
    return std::isfinite(d) && d > 0.0;
}

}  // namespace

std::string CornerText(double dHz) {
    char aText[64];
    std::snprintf(aText, sizeof aText, "%.6g", dHz);
    std::string text(aText);
    // snprintf follows LC_NUMERIC; the texts always use a point.
    for (char& c : text)
        if (c == ',')
            c = '.';
    return text;
}

std::string FilterSenseMessage(const FilterSettings& settings) {
    const bool bBand = IsBandPass(settings.kind);
    if (!IsCorner(settings.dLowerCutoff) ||
        (bBand &&
         (!IsCorner(settings.dUpperCutoff) || settings.dLowerCutoff >= settings.dUpperCutoff)))
        return std::string(kFilterCornersMessage);
    // Only the field the kind uses is checked: a Butterworth filter passes with any number of
    // taps, the FIR with any order.
    if (settings.kind == FilterKind::FirBandPass) {
        if (settings.nTaps < kMinFilterTaps || settings.nTaps > kMaxFilterTaps)
            return std::string(kFilterTapsMessage);
    } else if (settings.nOrder < 1 || settings.nOrder > 8) {
        return std::string(kFilterOrderMessage);
    }
    return {};
}

std::string FilterNyquistMessage(const FilterSettings& settings, double dSamplingRate) {
    // Written as a negation so that a NaN rate also skips the check.
    if (!(dSamplingRate > 0.0))
        return {};
    const double dNyquist = dSamplingRate / 2.0;
    const bool bBand = IsBandPass(settings.kind);
    // A kind with one corner lists it twice, so a stale upper cutoff cannot cause a refusal.
    for (const double dCorner :
         {settings.dLowerCutoff, bBand ? settings.dUpperCutoff : settings.dLowerCutoff}) {
        // At 100 samples per second the limit is 50 Hz: a corner of 50 is refused, 49.9 passes.
        if (dCorner >= dNyquist)
            return "The filter's " + CornerText(dCorner) +
                   " Hz corner is at or above this recording's Nyquist frequency of " +
                   CornerText(dNyquist) + " Hz.";
    }
    return {};
}

std::string FilterCheckMessage(const FilterSettings& settings, double dSamplingRate) {
    std::string message = FilterSenseMessage(settings);
    return message.empty() ? FilterNyquistMessage(settings, dSamplingRate) : message;
}

std::string FilterTooShortMessage(std::size_t nNeeded) {
    return "This filter needs a recording of at least " + std::to_string(nNeeded) + " samples.";
}

}  // namespace tremvik
