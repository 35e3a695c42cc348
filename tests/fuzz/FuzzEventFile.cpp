// SPDX-License-Identifier: GPL-3.0-or-later
// Takes a station block of a fuzzed event file as the recording.
// Input layout: bytes 0-3 = the station block number (little-endian, any sign), then the file.
#include <cstddef>
#include <cstdint>
#include <span>

#include "core/formats/eventfile/EventFile.h"
#include "core/loading/LoadEventFile.h"
#include "core/model/TremvikState.h"
#include "support/FakeFrame.h"

using namespace tremvik;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize) {
    if (nSize < 4)
        return 0;
    const std::uint32_t nBlock = std::uint32_t(pData[0]) | (std::uint32_t(pData[1]) << 8) |
                                 (std::uint32_t(pData[2]) << 16) | (std::uint32_t(pData[3]) << 24);
    TremvikState state;
    FakeFrame frame;
    state.Recording().nStationBlock = static_cast<std::int32_t>(nBlock);
    if (TakeEventBlock(state, frame, std::span<const std::uint8_t>(pData + 4, nSize - 4)))
        ShiftStartBySampleOffset(state.Recording());
    return 0;
}
