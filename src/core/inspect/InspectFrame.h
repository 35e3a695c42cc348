// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include "core/shell/ShellFrame.h"

namespace tremvik {

struct DataTable;
struct HeaderRow;

// What the header and data views need of the main window.
class InspectFrame : public virtual ShellFrame {
public:
    // A further modeless "Header" window listing the rows; earlier ones stay as they are.
    virtual void OpenHeaderWindow(const std::vector<HeaderRow>& rows) = 0;
    // A further modeless "Data" window listing the table.
    virtual void OpenDataWindow(DataTable table) = 0;
};

}  // namespace tremvik
