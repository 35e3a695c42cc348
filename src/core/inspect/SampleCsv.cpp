// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/inspect/SampleCsv.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "core/base/Instant.h"
#include "core/model/TremvikState.h"

namespace tremvik {

namespace {

// Writes samples as CSV, one line per sample with its UTC time and up to three channels.
// WriteSampleCsv puts the header line first and then asks SampleCsvLine for each index in the
// range. Header and lines both take their columns from ChannelCount, so they stay aligned.
std::size_t ChannelCount(const TremvikState& state) {
    return std::min<std::size_t>(state.Recording().nChannels, 3);
}

// Kinds whose counts have kOffsetBinaryZero subtracted before they are written.
bool HoldsOffsetBinary(const TremvikState& state) {
    return state.nFileKind == FileKind::Native || state.nFileKind == FileKind::EarthData;
}

}  // namespace

std::string SampleCsvHeader(const TremvikState& state) {
    std::string line = "time";
    for (std::size_t c = 0; c < ChannelCount(state); ++c) {
        const std::string& code = state.Recording().aChannelCode[c];
        line += ',';
        // A channel without a code is named by its number from 1, such as "channel 2".
        line += code.empty() ? "channel " + std::to_string(c + 1) : code;
        if (const ChannelUnitScale& unit = state.units.aScale[c]; !unit.InCounts())
            line += " (" + unit.unit + ")";
    }
    return line;
}

std::string SampleCsvLine(const TremvikState& state, std::uint32_t nSample) {
    const CalendarTime t = CalendarOf(InstantOfIndex(state.Recording(), nSample));
    char sz[64];
    std::snprintf(sz, sizeof sz, "%04d-%02d-%02dT%02d:%02d:%02d.%06dZ", t.nYear, t.nMonth, t.nDay,
                  t.nHour, t.nMinute, t.nSecond, t.nMicrosecond);
    std::string line = sz;
    const std::int64_t nZero = HoldsOffsetBinary(state) ? kOffsetBinaryZero : 0;
    for (std::size_t c = 0; c < ChannelCount(state); ++c) {
        line += ',';
        const SampleArray& working = state.buffers.working[c];
        // The comma is already written, so a channel that has run out of samples leaves an empty
        // cell and later columns keep their place.
        if (nSample >= working.size())
            continue;
        // A channel in a unit (--units) as its value in it.
        if (const ChannelUnitScale& unit = state.units.aScale[c]; !unit.InCounts()) {
            char szUnitValue[32];
            std::snprintf(szUnitValue, sizeof szUnitValue, "%.6e", working[nSample] * unit.dScale);
            line += szUnitValue;
            continue;
        }
        // Widened to 64 bits first, so the subtraction cannot overflow an int32.
        const std::int64_t v = static_cast<std::int64_t>(working[nSample]) - nZero;
        char szValue[24];
        const auto r = std::to_chars(szValue, szValue + sizeof szValue, v);
        // to_chars writes no terminator, so the end pointer it returns marks the text's length.
        line.append(szValue, r.ptr);
    }
    return line;
}

void WriteSampleCsv(const TremvikState& state, SampleRange range, std::FILE* pOut) {
    std::string lines = SampleCsvHeader(state) + '\n';
    // Before the first load the end is 0, so the loop writes no sample lines.
    const std::uint32_t nEnd =
        std::min(range.nEnd, state.bRecordingLoaded ? state.Recording().nSamples : 0u);
    for (std::uint32_t n = range.nFirst; n < nEnd; ++n) {
        lines += SampleCsvLine(state, n);
        lines += '\n';
        // Full blocks of 64 KB are written as they fill, which keeps memory small for long
        // recordings.
        if (lines.size() >= (1 << 16)) {
            std::fwrite(lines.data(), 1, lines.size(), pOut);
            lines.clear();
        }
    }
    std::fwrite(lines.data(), 1, lines.size(), pOut);
}

}  // namespace tremvik
