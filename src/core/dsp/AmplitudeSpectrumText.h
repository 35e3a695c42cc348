// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "core/dsp/AmplitudeSpectrumState.h"

namespace tremvik {

// Hundredths of a count as counts with two decimals: 1234567 -> "12345.67".
std::string CountsText(std::int64_t nHundredths);

// Hundredths of a count of a channel counted at another scale than 1, as its value with six
// significant digits: 3.1e-06 for 310 hundredths of 1e-8.
std::string ScaledAmplitudeText(std::int64_t nHundredths, double dPerCount);

// A frequency in Hz with four decimals, whatever the process locale.
std::string FrequencyText(double dHz);

// The peak of each channel the recording has, for the window's status bar:
// "<title>: 2.5000 Hz, 20000.00 counts", separated by three blanks.
std::string SpectrumPeakText(const SpectrumWindowState& s);

// The spectrum as numbers: a header "Hz" and the channel titles, then one row per bin
// 0 .. N/2 with its frequency and the amplitude of each channel, tab-separated.
// Its frequency column: four decimals, more where neighbouring bins would read the same.
std::string SpectrumRowFrequencyText(const SpectrumWindowState& s, std::size_t nBin);
// A line "# scaled by 1/2^k ..." first when full-range data were scaled for the transform.
void WriteSpectrumRows(const SpectrumWindowState& s, std::FILE* pOut);

}  // namespace tremvik
