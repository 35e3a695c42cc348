// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>
#include <string_view>

namespace tremvik {

// One row of Help > "Keys and Mouse": what to press and what it does.
struct KeyHelpRow {
    std::string_view keys;
    std::string_view action;
};

// Every key and mouse action of the main window, in the order the dialog lists them.
std::span<const KeyHelpRow> KeysAndMouseRows();

}  // namespace tremvik
