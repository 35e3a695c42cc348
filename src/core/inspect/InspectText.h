// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdio>
#include <optional>
#include <vector>

#include "core/inspect/DataTable.h"
#include "core/inspect/HeaderRows.h"

namespace tremvik {

struct TremvikState;

// The header and data windows as text for the command line: one line per row, cells
// separated by tabs, exactly the texts the windows show.
void WriteHeaderRows(const std::vector<HeaderRow>& rows, std::FILE* pOut);
void WriteDataTableRows(const DataTable& table, std::FILE* pOut);

// --from A --to B as a selection from A up to B (B not included), clamped to the recording;
// either end may be left out. Without both, the whole recording.
SampleRange CommandLineRange(const TremvikState& state, std::optional<long long> from,
                             std::optional<long long> to);

}  // namespace tremvik
