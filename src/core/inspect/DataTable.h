// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/model/TraceUnits.h"

namespace tremvik {

struct TremvikState;

struct DataTableColumn {
    const char* title;
    int nWidth;  // pixels
};
inline constexpr std::array<DataTableColumn, 4> kDataTableColumns = {
    {{"No", 100}, {"1 ADC", 100}, {"2 ADC", 100}, {"3 ADC", 100}}};

enum class DataTableMode { Decimal, Hexadecimal };

// The samples a data table shows, taken once when it opens so that it stays as it was opened
// whatever is loaded or filtered later. Rows are made from it on demand.
struct DataTable {
    DataTableMode mode = DataTableMode::Decimal;
    std::uint32_t nFirst = 0;  // sample index of row 0
    std::uint32_t nRows = 0;
    std::size_t nChannels = 0;  // channels with values; the other columns stay empty
    std::array<std::vector<std::int32_t>, 3> values;  // working samples of the rows
    std::array<ChannelUnitScale, 3> units;  // a channel in a unit: its cells value × scale
    // Floating-point channels: the file's own values of the rows (or, filtered, the working
    // counts times the scale), printed in decimal instead of the counts.
    std::array<std::vector<double>, 3> fileValues;
};

// Sample indexes the table lists, [first, end): the whole recording, or the selection
// (compared unsigned, as the selection's ends may lie anywhere) clamped to the recording.
struct SampleRange {
    std::uint32_t nFirst = 0;
    std::uint32_t nEnd = 0;
};
SampleRange DataTableRange(const TremvikState& state);
// The table of the range, in the given mode; empty before the first load.
DataTable TakeDataTable(const TremvikState& state, DataTableMode mode, SampleRange range);

// Cell texts: column 0 "%05d" of the sample index, columns 1-3 "%08d" or "%08X" of the sample,
// or "%.6e" of its value for a channel in a unit (decimal mode).
// Writes into a buffer of at least kCellChars characters; returns the text's length.
inline constexpr std::size_t kCellChars = 32;
std::size_t FormatIndexCell(std::uint32_t nIndex, char* pBuffer);
std::size_t FormatSampleCell(std::int32_t nValue, DataTableMode mode, char* pBuffer);
// A floating-point value with the fewest digits that read back as the same FLOAT32 (or, for a
// value no float holds, FLOAT64).
std::size_t FormatValueCell(double dValue, char* pBuffer);
std::size_t FormatDataTableCell(const DataTable& table, std::uint32_t nRow, int nColumn,
                                char* pBuffer);
std::string DataTableCellText(const DataTable& table, std::uint32_t nRow, int nColumn);

}  // namespace tremvik
