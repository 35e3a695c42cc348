// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/dsp/AmplitudeSpectrumState.h"

namespace tremvik {

inline constexpr std::string_view kSpectrumLogFrequency = "LogFrequency";
inline constexpr std::string_view kSpectrumDecibels = "Decibels";

// The two axis choices as the store holds them ("LogFrequency", "Decibels", 0 or 1); a missing
// value leaves its choice off.
void ReadSpectrumAxes(SpectrumWindowState& s);
void StoreSpectrumAxes(const SpectrumWindowState& s);

// The bins the view spans, [first, last]: linear from nFirstBin over 1024 columns of nStep
// bins; on the logarithmic axis the same span less bin 0, which has no logarithm.
struct SpectrumSpan {
    double dFirst = 0;
    double dLast = 0;
};
SpectrumSpan ViewSpan(const SpectrumWindowState& s);

// The (fractional) bin at the left edge of column x (0 .. 1024) of the view.
double ColumnBin(const SpectrumWindowState& s, double x);

// The frequency of a bin: i * fs / N.
double BinFrequency(const SpectrumWindowState& s, double dBin);

// Ticks of a logarithmic axis from dFrom to dTo Hz over nColumns columns: labelled at 1, 2 and
// 5 x 10^k ("0.05", "2", "100"), unlabelled at the other whole multiples of 10^k.
std::vector<SpectrumTick> LogFrequencyTicks(double dFrom, double dTo, int nColumns);

// Ticks of a dB axis from dBottom to dTop dB over nHeight pixels: at the multiples of 10 dB, or
// of 20 dB where 10 dB is less than 20 pixels.
std::vector<SpectrumTick> DecibelTicks(double dBottom, double dTop, int nHeight);

}  // namespace tremvik
