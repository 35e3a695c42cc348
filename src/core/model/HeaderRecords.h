// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>

#include "core/model/AsciiHeader.h"
#include "core/model/EarthDataHeader.h"
#include "core/model/MiniSeedChannelInfo.h"
#include "core/model/MiniSeedLayout.h"
#include "core/model/NativeHeader.h"

namespace tremvik {

// The header of the last file of each kind; every load makes them fresh.
struct HeaderRecords {
    NativeHeader native;
    EarthDataHeader earthData;
    AsciiHeader ascii;
    std::array<MiniSeedChannelInfo, 3> miniSeed;  // the first record of each channel
    MiniSeedLayout miniSeedLayout;                // every record's place; gaps and overlaps
    std::array<bool, 3> miniSeedSlotsUsed{};
};

}  // namespace tremvik
