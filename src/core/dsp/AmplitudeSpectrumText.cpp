#include "core/dsp/AmplitudeSpectrumText.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "core/dsp/AmplitudeSpectrumAxes.h"

namespace tremvik {

std::string CountsText(std::int64_t nHundredths) {
    const bool bNegative = nHundredths < 0;
    const std::uint64_t nAbs = bNegative ? 0 - static_cast<std::uint64_t>(nHundredths)
                                         : static_cast<std::uint64_t>(nHundredths);
    const std::uint64_t nCents = nAbs % 100;
    std::string text = (bNegative ? "-" : "") + std::to_string(nAbs / 100) + ".";
    text += static_cast<char>('0' + nCents / 10);
    text += static_cast<char>('0' + nCents % 10);
    return text;
}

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
        text += s.panels[c].title + ": " + FrequencyText(BinFrequency(s, peak.nBin)) + " Hz, " +
                CountsText(peak.nValue) + " counts";
    }
    return text;
}

void WriteSpectrumRows(const SpectrumWindowState& s, std::FILE* pOut) {
    std::string line = "Hz";
    for (int c = 0; c < s.nChannels; ++c) {
        line += "\t" + s.panels[c].title;
        if (!s.units[c].InCounts())
            line += " (" + s.units[c].szUnit + ")";
    }
    line += "\n";
    std::fputs(line.c_str(), pOut);
    const std::size_t nBins = s.nPoints / 2 + 1;
    for (std::size_t i = 0; i < nBins; ++i) {
        line = FrequencyText(BinFrequency(s, double(i)));
        for (int c = 0; c < s.nChannels; ++c) {
            if (s.units[c].InCounts()) {
                line += "\t" + CountsText(s.V[c][i]);
                continue;
            }
            char sz[32];
            std::snprintf(sz, sizeof sz, "\t%.6e", s.V[c][i] / 100.0 * s.units[c].dScale);
            line += sz;
        }
        line += "\n";
        std::fputs(line.c_str(), pOut);
    }
}

}  // namespace tremvik
