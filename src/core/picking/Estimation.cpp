// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/picking/Estimation.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <system_error>
#include <vector>

#include "core/model/TremvikState.h"
#include "core/picking/PickingFrame.h"
#include "core/shell/SettingsPaths.h"
#include "core/shell/SettingsStore.h"

namespace tremvik {

namespace {

// Turns the S-P and P-coda intervals of the picks into a distance text and a size text. The four
// parameters are held and stored as text and become numbers only when a result is computed. The
// position of a name here is the index of its parameter everywhere, so reordering the names would
// load stored values into the wrong terms of the formula.
constexpr std::array<std::string_view, 4> kValueNames = {"x1", "x2", "x3", "x4"};

// Fixed-point text independent of the locale (printf would follow LC_NUMERIC).
std::string FixedText(double dValue, int nDecimals) {
    // Fixed notation writes out every digit: the largest double has 309 before the point, so sign,
    // point and five decimals still fit.
    char szText[400];
    const auto result =
        std::to_chars(szText, szText + sizeof szText, dValue, std::chars_format::fixed, nDecimals);
    if (result.ec != std::errc())
        return std::string(EstimationText::Undefined);
    return std::string(szText, result.ptr);
}

}  // namespace

std::string FormatFiveDecimals(double dValue) {
    // A negative interval (a coda before P) keeps its sign.
    return FixedText(dValue, 5);
}

// Reads the number at the start of the text and ignores what follows: " -1.5km" gives -1.5, and a
// text without a number gives 0.
double ParseLeadingNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
    bool bNegative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        bNegative = text[i] == '-';
        ++i;
    }
    // from_chars takes no sign of its own after the one handled above.
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        return 0.0;
    double dValue = 0.0;
    const auto result = std::from_chars(text.data() + i, text.data() + text.size(), dValue);
    if (result.ec == std::errc::invalid_argument)
        return 0.0;
    if (result.ec == std::errc::result_out_of_range)
        dValue = HUGE_VAL;
    return bNegative ? -dValue : dValue;
}

EstimationParameters DefaultEstimationParameters() {
    EstimationParameters params;
    for (std::size_t i = 0; i < params.size(); ++i)
        params[i] = FormatFiveDecimals(kDefaultParameters[i]);
    return params;
}

EstimationParameters LoadEstimationParameters() {
    EstimationParameters stored;
    SettingsStore& store = ActiveSettingsStore();
    for (std::size_t i = 0; i < stored.size(); ++i) {
        // All or nothing: one missing or overlong value drops those already read, so stored and
        // default parameters are never mixed.
        const std::optional<std::vector<std::uint8_t>> bytes =
            store.Query(RegKey::Parameters, kValueNames[i]);
        // Each value is read into a 20-byte buffer: a longer one fails, and so does the load.
        if (!bytes || bytes->size() > kParameterValueBytes)
            return DefaultEstimationParameters();
        std::string text;
        // Stops at the first zero byte, so a value reads the same with or without a terminator.
        for (std::uint8_t b : *bytes) {
            if (b == 0)
                break;
            text.push_back(static_cast<char>(b));
        }
        stored[i] = std::move(text);
    }
    return stored;
}

bool SaveEstimationParameters(const EstimationParameters& params) {
    SettingsStore& store = ActiveSettingsStore();
    for (std::size_t i = 0; i < params.size(); ++i) {
        // The cut leaves one byte for a terminating zero within the size that
        // LoadEstimationParameters accepts.
        const std::string_view text(params[i]);
        // The first failure ends the save; values written before it are not taken back here.
        if (!store.SetText(RegKey::Parameters, kValueNames[i],
                           text.substr(0, kParameterValueBytes - 1)))
            return false;
    }
    return true;
}

double EstimatedDistanceKm(const EstimationParameters& params, double dIntervalSP) {
    return dIntervalSP * ParseLeadingNumber(params[0]);
}

EstimationResult Estimate(const EstimationParameters& params, double dIntervalSP,
                          double dIntervalPCoda) {
    std::array<double, 4> x{};
    for (std::size_t i = 0; i < x.size(); ++i) x[i] = ParseLeadingNumber(params[i]);

    EstimationResult result;
    const double dDistance = EstimatedDistanceKm(params, dIntervalSP);
    result.distanceText = std::isfinite(dDistance) ? FixedText(std::trunc(dDistance), 0) + " [Km]"
                                                   : std::string(EstimationText::Undefined);
    // An interval slightly below zero can give -0.4, which truncates to negative zero and is
    // written with its sign. Negative zero compares equal to 0.0, so the test catches it.
    if (std::trunc(dDistance) == 0.0 && result.distanceText[0] == '-')
        result.distanceText.erase(0, 1);  // no "-0 [Km]"
    // The logarithm needs a positive interval. With the coda at or before P only the size is
    // undefined; the distance is still returned.
    if (dIntervalPCoda <= 0.0) {
        result.sizeText = std::string(EstimationText::Undefined);
        return result;
    }
    // The quotient of logarithms is log10, and the distance enters untruncated. With x2 = 2, x3 =
    // 0.0035, x4 = 0.87, a coda of 100 s and 100 km, this is 4 + 0.35 - 0.87 = 3.48.
    const double dSize =
        x[1] * (std::log(dIntervalPCoda) / std::log(10.0)) + x[2] * dDistance - x[3];
    result.sizeText =
        std::isfinite(dSize) ? FixedText(dSize, 2) : std::string(EstimationText::Undefined);
    return result;
}

void OpenEstimation(TremvikState& state, PickingFrame& frame) {
    const PhasePicks& picks = state.picks;
    // A sample of -1 means the phase is not picked. All three are needed, since the dialog is
    // given both intervals.
    if (picks[Phase::P].nSample == -1 || picks[Phase::S].nSample == -1 ||
        picks[Phase::Coda].nSample == -1) {
        frame.SetStatusText(0, EstimationText::PhasesMissing);
        return;
    }
    frame.RunEstimationDialog(picks.dIntervalSP, picks.dIntervalPCoda);
}

}  // namespace tremvik
