// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/inspect/DataTable.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/model/TremvikState.h"

namespace tremvik {

// Takes a snapshot of a range of samples and turns its cells into text on demand. DataTableRange
// picks the whole recording or the selection, TakeDataTable copies those samples with their units
// and any floating-point values, and the cell functions then work from the copy alone, without the
// program's state. Ranges are half-open and clamped to the recording, and a selection that starts
// at or past its clamped end gives an empty range. Cell functions write a terminated text into the
// caller's buffer and return its length.
SampleRange DataTableRange(const TremvikState& state) {
    if (!state.bRecordingLoaded)
        return {};
    const std::uint32_t nSamples = state.Recording().nSamples;
    if (!state.view.bSelection)
        return {0, nSamples};
    const auto nStart = static_cast<std::uint32_t>(state.view.nSelStart);
    const auto nEnd = std::min(static_cast<std::uint32_t>(state.view.nSelEnd), nSamples);
    if (nStart >= nEnd)
        return {nEnd, nEnd};
    return {nStart, nEnd};
}

DataTable TakeDataTable(const TremvikState& state, DataTableMode mode, SampleRange range) {
    DataTable table;
    table.mode = mode;
    if (!state.bRecordingLoaded)
        return table;
    const std::uint32_t nSamples = state.Recording().nSamples;
    // The end is clamped first, as the start is clamped against it; this keeps nRows from wrapping
    // below zero.
    range.nEnd = std::min(range.nEnd, nSamples);
    range.nFirst = std::min(range.nFirst, range.nEnd);
    table.nFirst = range.nFirst;
    table.nRows = range.nEnd - range.nFirst;
    table.nChannels = std::min<std::size_t>(state.Recording().nChannels, 3);
    for (std::size_t c = 0; c < table.nChannels; ++c) {
        const auto& working = state.buffers.working[c];
        // Never read past the array, whatever nSamples claims.
        const std::size_t nEnd = std::min<std::size_t>(range.nEnd, working.size());
        const std::size_t nFirst = std::min<std::size_t>(range.nFirst, nEnd);
        table.values[c].assign(working.begin() + nFirst, working.begin() + nEnd);
        // Rows for which the working array has no sample read 0, so each channel's vector has
        // nRows entries and can be indexed by row.
        table.values[c].resize(table.nRows, 0);
        table.units[c] = state.units.aScale[c];
        const std::vector<double>& own = state.buffers.values[c];
        // fileValues stays empty for a channel without floating-point values or shown in a unit;
        // the cell formatter then falls back to the unit value or the counts.
        if (own.empty() || !table.units[c].InCounts())
            continue;
        // While the working samples still share the loaded array, the file's own values match them
        // and are copied exactly. Otherwise the values are rebuilt from the working counts. The
        // size test keeps the copy within own.
        if (working.SharesWith(state.buffers.loaded[c]) && own.size() >= nEnd) {
            table.fileValues[c].assign(own.begin() + static_cast<std::ptrdiff_t>(nFirst),
                                       own.begin() + static_cast<std::ptrdiff_t>(nEnd));
        } else {
            const double dScale = state.aUnits[c].dPerCount;
            for (std::int32_t n : table.values[c]) table.fileValues[c].push_back(n * dScale);
        }
        table.fileValues[c].resize(table.nRows, 0.0);
    }
    return table;
}

namespace {

// The decimal digits of n, zero-padded on the left to nWidth, as printf's "%0*u" gives them.
std::size_t PutDecimal(std::uint32_t n, std::size_t nWidth, char* p) {
    // Ten digits hold the largest 32-bit value, 4294967295. They are collected last digit first
    // and written out in reverse; n = 42 with width 5 gives "00042". A number wider than nWidth is
    // written in full, so the buffer must have room for it.
    char abDigits[10];
    std::size_t nDigits = 0;
    do {
        abDigits[nDigits++] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n != 0);
    std::size_t nAt = 0;
    for (; nAt + nDigits < nWidth; ++nAt) p[nAt] = '0';
    while (nDigits > 0) p[nAt++] = abDigits[--nDigits];
    p[nAt] = 0;
    return nAt;
}

}  // namespace

// Made by hand rather than with snprintf: a 30-minute table has seven million cells.
std::size_t FormatIndexCell(std::uint32_t nIndex, char* pBuffer) {
    return PutDecimal(nIndex, 5, pBuffer);
}

std::size_t FormatSampleCell(std::int32_t nValue, DataTableMode mode, char* pBuffer) {
    const auto nBits = static_cast<std::uint32_t>(nValue);
    if (mode == DataTableMode::Hexadecimal) {
        static constexpr char kHex[] = "0123456789ABCDEF";
        // Highest four bits first, in two's complement: -1 gives FFFFFFFF.
        for (int i = 0; i < 8; ++i) pBuffer[i] = kHex[(nBits >> (28 - 4 * i)) & 0xF];
        pBuffer[8] = 0;
        return 8;
    }
    // "%08d": the sign counts in the width of 8.
    if (nValue < 0) {
        pBuffer[0] = '-';
        // Negating the unsigned bits gives the magnitude even for the lowest value, -2147483648,
        // which has no positive int32 counterpart. -42 becomes "-0000042".
        return 1 + PutDecimal(0u - nBits, 7, pBuffer + 1);
    }
    return PutDecimal(nBits, 8, pBuffer);
}

std::size_t FormatDataTableCell(const DataTable& table, std::uint32_t nRow, int nColumn,
                                char* pBuffer) {
    // Set before the checks, so that a cell outside the table or of an absent channel reads as
    // empty text.
    pBuffer[0] = 0;
    if (nRow >= table.nRows || nColumn < 0 || nColumn > 3)
        return 0;
    if (nColumn == 0)
        return FormatIndexCell(table.nFirst + nRow, pBuffer);
    const auto c = static_cast<std::size_t>(nColumn - 1);
    if (c >= table.nChannels)
        return 0;
    // In decimal mode a unit comes first, then the floating-point value, then the count.
    // Hexadecimal mode shows the working sample whatever the unit.
    if (!table.units[c].InCounts() && table.mode == DataTableMode::Decimal) {
        const int n = std::snprintf(pBuffer, kCellChars, "%.6e",
                                    table.values[c][nRow] * table.units[c].dScale);
        return n > 0 ? static_cast<std::size_t>(n) : 0;
    }
    if (table.mode == DataTableMode::Decimal && nRow < table.fileValues[c].size())
        return FormatValueCell(table.fileValues[c][nRow], pBuffer);
    return FormatSampleCell(table.values[c][nRow], table.mode, pBuffer);
}

std::size_t FormatValueCell(double dValue, char* pBuffer) {
    const bool bFloat = static_cast<double>(static_cast<float>(dValue)) == dValue;
    int n = 0;
    // Tries one digit more each time until the text reads back as the same value; 9 digits are
    // enough for any float and 17 for any double. The float nearest 0.1 thus prints as "0.1" after
    // one try, not as 0.100000001.
    for (int nDigits = 1; nDigits <= (bFloat ? 9 : 17); ++nDigits) {
        n = std::snprintf(pBuffer, kCellChars, "%.*g", nDigits, dValue);
        const double dBack = std::strtod(pBuffer, nullptr);
        if (bFloat ? static_cast<float>(dBack) == static_cast<float>(dValue) : dBack == dValue)
            break;
        // NaN equals nothing, itself included, so without this it would be formatted 17 times.
        if (!std::isfinite(dValue))
            break;
    }
    return static_cast<std::size_t>(std::max(n, 0));
}

std::string DataTableCellText(const DataTable& table, std::uint32_t nRow, int nColumn) {
    char abBuffer[kCellChars];
    const std::size_t n = FormatDataTableCell(table, nRow, nColumn, abBuffer);
    return std::string(abBuffer, n);
}

}  // namespace tremvik
