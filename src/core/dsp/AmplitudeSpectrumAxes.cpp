// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/dsp/AmplitudeSpectrumAxes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "core/shell/SettingsPaths.h"

namespace tremvik {

// Keeps the two axis choices in the settings store and turns the current view into bins,
// frequencies and axis ticks. ViewSpan sets the range of bins and ColumnBin interpolates between
// its ends, so both follow bLogFrequency. The tick builders take plain ranges instead of the
// window state and return pixel offsets, or no ticks when the range or size is unusable.
void ReadSpectrumAxes(SpectrumWindowState& s) {
    SettingsPaths registry;
    std::uint32_t nValue = 0;
    s.bLogFrequency =
        registry.ReadNumber(RegKey::Spectrum, kSpectrumLogFrequency, nValue) && nValue != 0;
    nValue = 0;
    s.bDecibels = registry.ReadNumber(RegKey::Spectrum, kSpectrumDecibels, nValue) && nValue != 0;
}

void StoreSpectrumAxes(const SpectrumWindowState& s) {
    SettingsPaths registry;
    registry.WriteNumber(RegKey::Spectrum, kSpectrumLogFrequency, s.bLogFrequency ? 1 : 0);
    registry.WriteNumber(RegKey::Spectrum, kSpectrumDecibels, s.bDecibels ? 1 : 0);
}

SpectrumSpan ViewSpan(const SpectrumWindowState& s) {
    const double dHalf = s.nPoints / 2;
    const double dFirst = s.view.nFirstBin;
    const double dLast = dFirst + double(kSpectrumColumns) * s.view.nStep;
    if (!s.bLogFrequency)
        return {dFirst, dLast};
    const double dLogFirst = std::max(dFirst, 1.0);
    // The end stops at bin N/2 but stays at least twice the start, so ColumnBin has a ratio of 2
    // or more to raise. With N = 2048, first bin 0 and step 1 the span is 1 to 1024.
    return {dLogFirst, std::max(std::min(dLast, dHalf), dLogFirst * 2)};
}

double ColumnBin(const SpectrumWindowState& s, double x) {
    const SpectrumSpan span = ViewSpan(s);
    const double dFraction = x / kSpectrumColumns;
    if (!s.bLogFrequency)
        return span.dFirst + dFraction * (span.dLast - span.dFirst);
    // Equal column steps multiply the bin by equal factors: over a span of 1 to 1024, column 512
    // is bin 32.
    return span.dFirst * std::pow(span.dLast / span.dFirst, dFraction);
}

double BinFrequency(const SpectrumWindowState& s, double dBin) {
    return s.nPoints == 0 ? 0.0 : dBin * s.nSamplingRate / s.nPoints;
}

std::vector<SpectrumTick> LogFrequencyTicks(double dFrom, double dTo, int nColumns) {
    std::vector<SpectrumTick> ticks;
    if (!(dFrom > 0) || !(dTo > dFrom) || nColumns <= 0)
        return ticks;
    const double dSpan = std::log(dTo / dFrom);
    const int kFirst = static_cast<int>(std::floor(std::log10(dFrom)));
    const int kLast = static_cast<int>(std::ceil(std::log10(dTo)));
    for (int k = kFirst; k <= kLast; ++k) {
        for (int m = 1; m <= 9; ++m) {
            const double dHz = m * std::pow(10.0, k);
            // A hair of slack for the ends, which are themselves round now and then.
            if (dHz < dFrom * (1 - 1e-9) || dHz > dTo * (1 + 1e-9))
                continue;
            SpectrumTick tick;
            // From 1 to 100 Hz over 1000 columns, 10 Hz falls at 500 and 2 Hz at 151.
            tick.nOffset = static_cast<int>(std::lround(nColumns * std::log(dHz / dFrom) / dSpan));
            tick.bMajor = m == 1 || m == 2 || m == 5;
            if (tick.bMajor) {
                char sz[32];
                std::snprintf(sz, sizeof sz, "%.*f", std::max(0, -k), dHz);
                tick.label = sz;
            }
            ticks.push_back(std::move(tick));
        }
    }
    return ticks;
}

std::vector<SpectrumTick> DecibelTicks(double dBottom, double dTop, int nHeight) {
    std::vector<SpectrumTick> ticks;
    if (!(dTop > dBottom) || nHeight <= 1)
        return ticks;
    const double dPixelsPerDb = (nHeight - 1) / (dTop - dBottom);
    // Over 120 dB, 241 pixels give exactly 20 pixels per 10 dB and keep the step at 10; 240 pixels
    // fall just short and take 20.
    const int nStep = 10 * dPixelsPerDb >= 20 ? 10 : 20;
    // Rounding up gives the first multiple inside the range: -37 with step 10 starts at -30.
    for (int v = static_cast<int>(std::ceil(dBottom / nStep)) * nStep; v <= dTop; v += nStep) {
        SpectrumTick tick;
        tick.nOffset = static_cast<int>(std::lround((v - dBottom) * dPixelsPerDb));
        tick.bMajor = true;
        tick.label = std::to_string(v);
        ticks.push_back(std::move(tick));
    }
    return ticks;
}

}  // namespace tremvik
