// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "core/inspect/DataTable.h"

namespace tremvik {

struct TremvikState;

// The offset-binary zero of the recorder's 24-bit codes (native and converted files).
inline constexpr std::int32_t kOffsetBinaryZero = 8388608;

// The header line of the CSV form: "time", then each channel's code (NET.STA.LOC.CHA where the
// file names it, else "channel N"), comma-separated.
std::string SampleCsvHeader(const TremvikState& state);

// One sample's line: its instant in ISO 8601 to the microsecond (start + n / rate), then each
// channel's working value as a plain signed number; the recorder's codes less their
// offset-binary zero, other kinds as stored.
std::string SampleCsvLine(const TremvikState& state, std::uint32_t nSample);

// The header and the lines of the samples [nFirst, nEnd).
void WriteSampleCsv(const TremvikState& state, SampleRange range, std::FILE* pOut);

}  // namespace tremvik
