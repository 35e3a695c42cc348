// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace tremvik {

struct TremvikState;
class PickingFrame;

namespace EstimationText {
inline constexpr std::string_view DistanceFormula = "Distance [Km] = (ts-tp) [sec] * x1";
inline constexpr std::string_view SizeFormula =
    "Size = x2 * log((tc-tp) [sec]) + x3 * Distance [Km]- x4";
inline constexpr std::string_view PhasesMissing = "You must select the phases first...";
inline constexpr std::string_view Undefined = "undefined";
}  // namespace EstimationText

// x1..x4 as texts, as typed or as formatted.
using EstimationParameters = std::array<std::string, 4>;

inline constexpr std::array<double, 4> kDefaultParameters = {7.6, 2.31, 0.0012, 1.0};
inline constexpr std::size_t kParameterValueBytes = 20;  // 19 characters and the NUL

// The value with exactly five decimals, "0" before the point below 1: 0.0012 -> "0.00120".
std::string FormatFiveDecimals(double dValue);

// The C library's atof on the whole text, independent of the locale: leading blanks, an
// optional sign and the longest number; 0 when the text does not start with one.
double ParseLeadingNumber(std::string_view text);

EstimationParameters DefaultEstimationParameters();
// "x1".."x4" under "Software\Tremvik\Parameters"; the defaults unless all four are readable.
EstimationParameters LoadEstimationParameters();
// Writes the four texts, each cut to 19 characters, in order; stops at the first failure.
bool SaveEstimationParameters(const EstimationParameters& params);

struct EstimationResult {
    std::string distanceText;  // "%d [Km]"
    std::string sizeText;      // "%.2f", or "undefined" when tc - tp is not positive
};
// The S - P distance estimate in km: dIntervalSP × x1.
double EstimatedDistanceKm(const EstimationParameters& params, double dIntervalSP);

EstimationResult Estimate(const EstimationParameters& params, double dIntervalSP,
                          double dIntervalPCoda);

// Tools > "Estimate...": the dialog when P, S and coda are picked, else the status text.
void OpenEstimation(TremvikState& state, PickingFrame& frame);

}  // namespace tremvik
