// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/dsp/AmplitudeSpectrumText.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "core/dsp/AmplitudeSpectrumAxes.h"

namespace tremvik {

// Formats spectrum values and frequencies as text, for a one-line summary of the peaks and for a
// tab-separated table of all bins. Amplitudes arrive as integer hundredths of a count. AmplitudeOf
// picks the form for a channel: exact two-decimal counts, a scaled number, or a scaled number with
// its unit. Both outputs take titles, units and values from the same window state, which must be
// computed first.
std::string CountsText(std::int64_t nHundredths) {
    const bool bNegative = nHundredths < 0;
    // Negating in unsigned arithmetic also works for the smallest 64-bit value, whose positive
    // counterpart does not fit the signed type.
    const std::uint64_t nAbs = bNegative ? 0 - static_cast<std::uint64_t>(nHundredths)
                                         : static_cast<std::uint64_t>(nHundredths);
    const std::uint64_t nCents = nAbs % 100;
    std::string text = (bNegative ? "-" : "") + std::to_string(nAbs / 100) + ".";
    text += static_cast<char>('0' + nCents / 10);
    text += static_cast<char>('0' + nCents % 10);
    return text;
}

// Six significant digits, with an exponent for large values: 1234567800 hundredths at a factor of
// 1 give "1.23457e+07".
std::string ScaledAmplitudeText(std::int64_t nHundredths, double dPerCount) {
    char sz[64];
    std::snprintf(sz, sizeof sz, "%.6g", static_cast<double>(nHundredths) / 100.0 * dPerCount);
    return sz;
}

namespace {

// Counts where a count is 1, the value otherwise; a channel in a unit at its scale, with it.
std::string AmplitudeOf(const SpectrumWindowState& s, int c, std::int64_t nHundredths) {
    // A unit takes precedence over adPerCount.
    if (!s.units[c].InCounts())
        return ScaledAmplitudeText(nHundredths, s.units[c].dScale) + " " + s.units[c].unit;
    return s.adPerCount[c] == 1.0 ? CountsText(nHundredths)
                                  : ScaledAmplitudeText(nHundredths, s.adPerCount[c]);
}

}  // namespace

// std::to_chars ignores the locale and adds no terminating null, so the string is built up to
// r.ptr.
std::string FrequencyText(double dHz) {
    char szText[64];
    const auto r = std::to_chars(szText, szText + sizeof szText, dHz, std::chars_format::fixed, 4);
    return std::string(szText, r.ptr);
}

std::string SpectrumPeakText(const SpectrumWindowState& s) {
    std::string text;
    for (int c = 0; c < s.nChannels; ++c) {
        if (!text.empty())
            text += "   ";
        const SpectrumPeak& peak = s.aPeak[c];
        // "counts" is added just for plain counts; a channel with a unit already has it from
        // AmplitudeOf.
        text += s.panels[c].title + ": " + FrequencyText(BinFrequency(s, peak.nBin)) + " Hz, " +
                AmplitudeOf(s, c, peak.nValue) +
                (s.adPerCount[c] == 1.0 && s.units[c].InCounts() ? " counts" : "");
    }
    return text;
}

std::string SpectrumRowFrequencyText(const SpectrumWindowState& s, std::size_t nBin) {
    // Four decimals, or as many more as tell neighbouring bins apart.
    const double dStep = s.nPoints ? double(s.nSamplingRate) / double(s.nPoints) : 1.0;
    // At 100 Hz and N = 2^23 bins lie about 0.0000119 Hz apart, which takes five decimals.
    int nDecimals = 4;
    while (nDecimals < 15 && dStep * std::pow(10.0, nDecimals) < 1.0) ++nDecimals;
    char szText[64];
    const auto r = std::to_chars(szText, szText + sizeof szText, BinFrequency(s, double(nBin)),
                                 std::chars_format::fixed, nDecimals);
    return std::string(szText, r.ptr);
}

void WriteSpectrumRows(const SpectrumWindowState& s, std::FILE* pOut) {
    if (s.nScaleShift > 0) {
        const std::string note = "# scaled by 1/2^" + std::to_string(s.nScaleShift) +
                                 " before the transform and back after it\n";
        std::fputs(note.c_str(), pOut);
    }
    std::string line = "Hz";
    for (int c = 0; c < s.nChannels; ++c) {
        line += "\t" + s.panels[c].title;
        if (!s.units[c].InCounts())
            line += " (" + s.units[c].unit + ")";
    }
    line += "\n";
    std::fputs(line.c_str(), pOut);
    // Bins 0 and N/2 both count, so N = 2048 gives 1025 rows; V must hold that many values for
    // each channel written.
    const std::size_t nBins = s.nPoints / 2 + 1;
    for (std::size_t i = 0; i < nBins; ++i) {
        line = SpectrumRowFrequencyText(s, i);
        for (int c = 0; c < s.nChannels; ++c) {
            if (s.units[c].InCounts()) {
                line += "\t" + AmplitudeOf(s, c, s.V[c][i]);
                continue;
            }
            char sz[32];
            // The unit stands in the heading, so the cell is a bare number: 1250 hundredths at a
            // scale of 0.001 give 1.250000e-02.
            std::snprintf(sz, sizeof sz, "\t%.6e", s.V[c][i] / 100.0 * s.units[c].dScale);
            line += sz;
        }
        line += "\n";
        std::fputs(line.c_str(), pOut);
    }
}

}  // namespace tremvik
