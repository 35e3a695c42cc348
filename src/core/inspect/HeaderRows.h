// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/model/EarthDataHeader.h"
#include "core/model/MiniSeedChannelInfo.h"
#include "core/model/NativeHeader.h"

namespace tremvik {

struct TremvikState;

// One line of the header view: the field's name and its value text (": ..." or empty).
struct HeaderRow {
    std::string strField;
    std::string strValue;
    bool operator==(const HeaderRow&) const = default;
};

struct HeaderColumn {
    const char* title;
    int nWidth;  // pixels
};
inline constexpr std::array<HeaderColumn, 2> kHeaderColumns = {{{"Field", 150}, {"Value", 200}}};

std::vector<HeaderRow> NativeHeaderRows(const NativeHeader& h);
std::vector<HeaderRow> EarthDataHeaderRows(const EarthDataHeader& h);
// A channel 1 that was not chosen has no header to show: its rows keep empty values.
std::vector<HeaderRow> MiniSeedHeaderRows(const MiniSeedChannelInfo& h, bool bChosen);

// The rows of the loaded recording's kind; none before the first load, for ASCII recordings
// and for kinds the program cannot read.
std::vector<HeaderRow> HeaderRowsOf(const TremvikState& state);

}  // namespace tremvik
