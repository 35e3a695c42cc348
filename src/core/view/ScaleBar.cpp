// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/view/ScaleBar.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/model/ViewState.h"

namespace tremvik {

namespace {

// The recorder's microvolts per count, as the amplitude text has them.
constexpr double kMicrovoltsPerCount = 1.192093;

}  // namespace

StripUnits UnitsOfStrip(const ViewState& view, int nStrip) {
    const ChannelStrip& strip = view.aStrip[static_cast<std::size_t>(nStrip)];
    // The order sets the precedence: a chosen unit wins over a stored scale, and that over the
    // voltage setting. A scale that is zero, negative or NaN falls through to the later cases.
    if (!strip.unit.InCounts())
        return {strip.unit.unit, strip.unit.dScale};
    const double dPerCount = strip.dPerCount;
    if (dPerCount != 1.0 && dPerCount > 0.0)
        return {"stored units", dPerCount};
    if (view.bVoltage)
        return {"uVolts", kMicrovoltsPerCount};
    return {"counts", 1.0};
}

std::string UnitsText(const ViewState& view, int nStrips) {
    std::string text;
    bool bSame = true;
    // Only names are compared, not the scales behind them. With no strips the text stays empty.
    for (int i = 0; i < nStrips; ++i) {
        const std::string name = UnitsOfStrip(view, i).name;
        if (i > 0 && name != UnitsOfStrip(view, 0).name)
            bSame = false;
        text += (i > 0 ? ", " : "") + name;
    }
    return bSame && nStrips > 0 ? UnitsOfStrip(view, 0).name : text;
}

std::optional<ScaleBar> RoundScaleBar(double dValuePerPixel, int nMaxPixels) {
    // Written as a negation so that NaN is refused too.
    if (!(dValuePerPixel > 0.0) || !std::isfinite(dValuePerPixel) || nMaxPixels < 1)
        return std::nullopt;
    const double dMax = dValuePerPixel * nMaxPixels;
    // A value that fills the room exactly counts as fitting, whatever the rounding of dMax.
    const double dRoom = dMax * (1.0 + 1e-9);
    // At 3 per pixel and 100 pixels dMax is 300 and the decade 100; 1000 and 500 do not fit, 200
    // does, and its bar is 67 pixels. The factor 10 helps when log10 comes out just below a whole
    // number.
    const double dDecade = std::pow(10.0, std::floor(std::log10(dMax)));
    double dValue = dDecade;
    for (const double m : {10.0, 5.0, 2.0, 1.0})
        if (m * dDecade <= dRoom) {
            dValue = m * dDecade;
            break;
        }
    if (dValue > dRoom)
        dValue /= 2.0;  // log10 rounded up past a decade: 5 x 10^(k-1)
    const int nPixels = static_cast<int>(std::lround(dValue / dValuePerPixel));
    return ScaleBar{dValue, std::max(1, std::min(nPixels, nMaxPixels))};
}

std::optional<ScaleBar> ScaleBarOfStrip(const ViewState& view, int nStrip) {
    const ChannelStrip& strip = view.aStrip[static_cast<std::size_t>(nStrip)];
    if (!(view.dYZoom > 0.0))
        return std::nullopt;
    // Zoom enlarges the trace, so a pixel stands for fewer counts: 40 at zoom 4 gives 10.
    const double dCountsPerPixel = strip.dCountsPerPixel / view.dYZoom;
    return RoundScaleBar(dCountsPerPixel * UnitsOfStrip(view, nStrip).dPerCount, strip.nHeight / 2);
}

std::string ScaleBarText(double dValue, const std::string& units) {
    char sz[64];
    // "%g" would turn 1000000 into "1e+06", so whole values are written out.
    if (dValue >= 1.0 && dValue < 1e15 && dValue == std::floor(dValue))
        std::snprintf(sz, sizeof sz, "%.0f", dValue);
    else
        std::snprintf(sz, sizeof sz, "%g", dValue);
    std::string text = sz;
    // "2e-06" -> "2e-6"
    const std::size_t nE = text.find('e');
    if (nE != std::string::npos) {
        // Skips the 'e' and the sign; the loop leaves at least one digit.
        const std::size_t nDigits = nE + 2;
        while (nDigits + 1 < text.size() && text[nDigits] == '0') text.erase(nDigits, 1);
    }
    return units.empty() ? text : text + " " + units;
}

}  // namespace tremvik
