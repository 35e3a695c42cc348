// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/inspect/InspectText.h"

#include <algorithm>
#include <string>

#include "core/model/TremvikState.h"

namespace tremvik {

// Writes header rows and data table rows as tab-separated lines to an open stream, and turns
// optional command-line bounds into a sample range. Cell texts come from the same formatter the
// data table uses.
void WriteHeaderRows(const std::vector<HeaderRow>& rows, std::FILE* pOut) {
    for (const HeaderRow& row : rows) {
        std::fwrite(row.strField.data(), 1, row.strField.size(), pOut);
        std::fputc('\t', pOut);
        std::fwrite(row.strValue.data(), 1, row.strValue.size(), pOut);
        std::fputc('\n', pOut);
    }
}

void WriteDataTableRows(const DataTable& table, std::FILE* pOut) {
    std::string lines;
    lines.reserve(1 << 16);
    char abCell[kCellChars];
    for (std::uint32_t r = 0; r < table.nRows; ++r) {
        for (int c = 0; c < static_cast<int>(kDataTableColumns.size()); ++c) {
            if (c > 0)
                lines.push_back('\t');
            // The formatter runs before append is entered, so abCell is already filled when append
            // copies that many characters from it.
            lines.append(abCell, FormatDataTableCell(table, r, c, abCell));
        }
        lines.push_back('\n');
        // Output is gathered into blocks of about 64 KB instead of one write per cell; the write
        // after the loop sends the remainder.
        if (lines.size() >= (1 << 16) - 64) {
            std::fwrite(lines.data(), 1, lines.size(), pOut);
            lines.clear();
        }
    }
    std::fwrite(lines.data(), 1, lines.size(), pOut);
}

SampleRange CommandLineRange(const TremvikState& state, std::optional<long long> from,
                             std::optional<long long> to) {
    const std::uint32_t nSamples = state.bRecordingLoaded ? state.Recording().nSamples : 0;
    // Clamps before narrowing, so that a negative or huge number cannot wrap. With 1000 samples,
    // from 500 to 100 gives the empty range {100, 100}.
    auto clamp = [nSamples](long long n) {
        return static_cast<std::uint32_t>(std::clamp<long long>(n, 0, nSamples));
    };
    const std::uint32_t nEnd = to ? clamp(*to) : nSamples;
    const std::uint32_t nFirst = from ? clamp(*from) : 0;
    return {std::min(nFirst, nEnd), nEnd};
}

}  // namespace tremvik
