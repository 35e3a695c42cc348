// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/dsp/FilterText.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "core/dsp/FilterCheck.h"

namespace tremvik {

namespace {

// Turns filter settings into colon-separated text and back, and into a readable description.
// Parsing splits the text, takes the kind from the first field, then lays the corners and optional
// trailing fields over the defaults, giving up at the first field that does not fit. The writers
// pick their form by the same kinds, so a change to the field order has to be made in both
// directions.
constexpr const char* kWindowTextNames[] = {"hann", "hamming", "blackman"};
// Both tables are indexed by nWindow, so their order must match the cases of FilterWindowWeight.
constexpr const char* kWindowTitles[] = {"Hann", "Hamming", "Blackman"};

// The views point into the caller's text, which must outlive them. There is at least one field
// even for empty text, so f[0] can be read without a size check; "bp:1:" gives "bp", "1" and an
// empty field.
std::vector<std::string_view> SplitFields(std::string_view text) {
    std::vector<std::string_view> fields;
    for (std::size_t nAt = 0;;) {
        const std::size_t nColon = text.find(':', nAt);
        fields.push_back(
            text.substr(nAt, nColon == std::string_view::npos ? text.npos : nColon - nAt));
        if (nColon == std::string_view::npos)
            return fields;
        nAt = nColon + 1;
    }
}

bool ParseNumber(std::string_view text, double& d) {
    // The whole field a decimal number, read without the process locale.
    const char* pEnd = text.data() + text.size();
    const auto r = std::from_chars(text.data(), pEnd, d, std::chars_format::general);
    // from_chars accepts "inf" and "nan", so isfinite turns them away; the pointer test refuses
    // trailing characters, as in "10Hz".
    return !text.empty() && r.ec == std::errc() && r.ptr == pEnd && std::isfinite(d);
}

// n can change even when this returns false: "4x" stores 4 before the end test fails.
bool ParseWhole(std::string_view text, int& n) {
    const char* pEnd = text.data() + text.size();
    const auto r = std::from_chars(text.data(), pEnd, n);
    return !text.empty() && r.ec == std::errc() && r.ptr == pEnd;
}

}  // namespace

std::optional<FilterSettings> ParseFilterText(std::string_view text) {
    const std::vector<std::string_view> f = SplitFields(text);
    FilterSettings s;
    std::size_t nCorners = 0;
    if (f[0] == "bp") {
        s.kind = FilterKind::ButterworthBandPass;
        nCorners = 2;
    } else if (f[0] == "hp") {
        s.kind = FilterKind::ButterworthHighPass;
        nCorners = 1;
    } else if (f[0] == "lp") {
        s.kind = FilterKind::ButterworthLowPass;
        nCorners = 1;
    } else if (f[0] == "fir") {
        s.kind = FilterKind::FirBandPass;
        nCorners = 2;
    } else {
        return std::nullopt;
    }
    // Up to two optional fields may follow the corners: bp and fir take 3 to 5 fields in all, hp
    // and lp 2 to 4.
    if (f.size() < 1 + nCorners || f.size() > 3 + nCorners)
        return std::nullopt;
    if (!ParseNumber(f[1], s.dLowerCutoff))
        return std::nullopt;
    if (nCorners == 2 && !ParseNumber(f[2], s.dUpperCutoff))
        return std::nullopt;
    // A single corner fills both cutoffs, so the upper one does not keep an unrelated default.
    if (nCorners == 1)
        s.dUpperCutoff = s.dLowerCutoff;
    // Index of the first optional field: 3 after two corners, 2 after one.
    const std::size_t nThird = 1 + nCorners;
    if (s.kind == FilterKind::FirBandPass) {
        // Read as signed, so that "-5" fails the range test instead of wrapping to a huge unsigned
        // count.
        int nTaps = static_cast<int>(s.nTaps);
        if (f.size() > nThird && !ParseWhole(f[nThird], nTaps))
            return std::nullopt;
        if (nTaps < kMinFilterTaps || nTaps > kMaxFilterTaps)
            return std::nullopt;
        s.nTaps = static_cast<std::uint32_t>(nTaps);
        if (f.size() > nThird + 1) {
            // The name must match exactly, in lower case; -1 marks no match.
            int nWindow = -1;
            for (int w = 0; w < 3; ++w)
                if (f[nThird + 1] == kWindowTextNames[w])
                    nWindow = w;
            if (nWindow < 0)
                return std::nullopt;
            s.nWindow = static_cast<std::uint8_t>(nWindow);
        }
    } else {
        // A field that is present but empty is refused: "bp:1:10:" does not fall back to the
        // default order.
        if (f.size() > nThird && !ParseWhole(f[nThird], s.nOrder))
            return std::nullopt;
        if (f.size() > nThird + 1) {
            int nPasses = 0;
            if (!ParseWhole(f[nThird + 1], nPasses) || (nPasses != 1 && nPasses != 2))
                return std::nullopt;
            s.bZeroPhase = nPasses == 2;
        }
    }
    // The code above sets no range for the corners or the order, so they rest on this check; an
    // empty message means no objection.
    if (!FilterSenseMessage(s).empty())
        return std::nullopt;
    return s;
}

std::string FilterTextOf(const FilterSettings& s) {
    const std::string low = CornerText(s.dLowerCutoff);
    const std::string high = CornerText(s.dUpperCutoff);
    // Only the Butterworth forms use this tail; the FIR ends in taps and window instead.
    const std::string tail =
        ":" + std::to_string(s.nOrder) + ":" + std::string(s.bZeroPhase ? "2" : "1");
    switch (s.kind) {
        case FilterKind::ButterworthBandPass:
            return "bp:" + low + ":" + high + tail;
        case FilterKind::ButterworthHighPass:
            return "hp:" + low + tail;
        case FilterKind::ButterworthLowPass:
            return "lp:" + low + tail;
        case FilterKind::FirBandPass:
            break;
    }
    // An index above 2 is written as "hamming", which keeps the lookup inside the table.
    return "fir:" + low + ":" + high + ":" + std::to_string(s.nTaps) + ":" +
           kWindowTextNames[s.nWindow <= 2 ? s.nWindow : 1];
}

std::string DescribeFilter(const FilterSettings& s) {
    const std::string low = CornerText(s.dLowerCutoff);
    const std::string band = low + "\u2013" + CornerText(s.dUpperCutoff) + " Hz";
    const std::string tail =
        ", order " + std::to_string(s.nOrder) + (s.bZeroPhase ? ", zero-phase" : ", causal");
    switch (s.kind) {
        case FilterKind::ButterworthBandPass:
            return "BP " + band + tail;
        case FilterKind::ButterworthHighPass:
            return "HP " + low + " Hz" + tail;
        case FilterKind::ButterworthLowPass:
            return "LP " + low + " Hz" + tail;
        case FilterKind::FirBandPass:
            break;
    }
    std::string text = "FIR " + band + ", " + std::to_string(s.nTaps) + " taps";
    // A window without a title is left out, and the text then ends after the taps.
    if (s.nWindow <= 2)
        text += std::string(", ") + kWindowTitles[s.nWindow];
    return text;
}

}  // namespace tremvik
