// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/inspect/DataTable.h"

namespace tremvik {

struct TremvikState;
class InspectFrame;

// View > "Header" and the toolbar's "Header": a further "Header" window with the rows of the
// loaded file's header. Nothing happens before the first load.
void ShowHeaderView(TremvikState& state, InspectFrame& frame);

// View > "Data Table" > "DEC" and "HEX": a further "Data" window listing the working samples of
// the recording, or of the selection. Nothing happens before the first load.
void ShowDataTableView(TremvikState& state, InspectFrame& frame, DataTableMode mode);

}  // namespace tremvik
