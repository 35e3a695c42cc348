// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

namespace tremvik {

struct ViewState;

// What a strip's values are in: one count is worth dPerCount of the unit named.
struct StripUnits {
    std::string name;  // "counts", "uVolts" or "stored units"
    double dPerCount = 1.0;
};

// A strip shown in a unit of View > Units is in that unit; a channel with a scale of its own
// (floating-point data) is in the units the file stores;
// else in microvolts while View > Amplitude > "Voltage" is on, and in counts otherwise.
StripUnits UnitsOfStrip(const ViewState& view, int nStrip);
// The units of the strips shown: one name when they agree, else each strip's, comma-separated.
std::string UnitsText(const ViewState& view, int nStrips);

// A vertical bar of nPixels that stands for dValue.
struct ScaleBar {
    double dValue = 0;
    int nPixels = 0;
};

// The largest round value (1, 2 or 5 x 10^k) whose bar is at most nMaxPixels long, at
// dValuePerPixel; none when the scale or the room is not positive.
std::optional<ScaleBar> RoundScaleBar(double dValuePerPixel, int nMaxPixels);

// Strip nStrip's bar at the view's scale and vertical zoom, at most half the strip's height.
std::optional<ScaleBar> ScaleBarOfStrip(const ViewState& view, int nStrip);

// The bar's value with its units: "500 counts", "0.2 uVolts", "2e-6 stored units".
std::string ScaleBarText(double dValue, const std::string& units);

}  // namespace tremvik
