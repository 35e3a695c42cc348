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

}  // namespace tremvik
