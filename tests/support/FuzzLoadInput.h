// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/loading/LoadingPipeline.h"
#include "core/model/TremvikState.h"
#include "support/FakeFrame.h"

namespace tremvik {

// One input of the load fuzzers: byte 0 = length L of a file name (mod 64), then L name bytes,
// then the file. The name matters to the ASCII reader, which takes the station from it.
// Opens the file as the given kind and, when it loads, appends it once more.
struct FuzzLoadResult {
    bool bOpened = false;
    bool bAppended = false;
    std::size_t nMessages = 0;
};

inline FuzzLoadResult RunFuzzLoadInput(std::uint8_t nFileKind, const std::uint8_t* pData,
                                       std::size_t nSize) {
    FuzzLoadResult result;
    if (nSize == 0)
        return result;
    const std::size_t nNameLength = std::min<std::size_t>(pData[0] % 64, nSize - 1);
    const std::string name(reinterpret_cast<const char*>(pData + 1), nNameLength);
    const std::uint8_t* pFile = pData + 1 + nNameLength;
    const std::size_t nFileLength = nSize - 1 - nNameLength;

    TremvikState state;
    FakeFrame frame;
    state.nFileKind = nFileKind;
    for (auto& slot : state.aSlot) slot.bNotChosen = true;
    auto fill = [&](RecordingInfo& slot) {
        slot.path = "/fuzz/" + name;
        slot.bNotChosen = false;
        slot.fileBytes.assign(pFile, pFile + nFileLength);
        slot.nFileLength = static_cast<std::uint32_t>(nFileLength);
    };
    fill(state.aSlot[0]);
    result.bOpened = LoadRecording(state, frame, LoadMode::Open);
    if (result.bOpened) {
        fill(state.aSlot[0]);
        result.bAppended = LoadRecording(state, frame, LoadMode::Append);
    }
    result.nMessages = frame.messages.size();
    return result;
}

}  // namespace tremvik
