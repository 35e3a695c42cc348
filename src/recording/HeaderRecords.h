#pragma once

#include <array>

#include "formats/EarthDataHeader.h"
#include "formats/MiniSeedChannelInfo.h"
#include "recording/AsciiHeader.h"
#include "recording/NativeHeader.h"

// The header of the last file of each kind; every load makes them fresh.
struct HeaderRecords {
    NativeHeader native;
    EarthDataHeader earthData;
    AsciiHeader ascii;
    std::array<MiniSeedChannelInfo, 3> miniSeed;
};
