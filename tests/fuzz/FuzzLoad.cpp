// Feeds one file through the loading pipeline as the given file kind: header, sizing, decoding,
// storing and the first rescale, then appends the same bytes once more.
// Input layout: byte 0 = length L of a file name (mod 64), then L name bytes, then the file.
// The name matters to the ASCII reader, which takes the station from it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/TremvikState.h"
#include "recording/LoadingPipeline.h"
#include "support/FakeFrame.h"

#ifndef FUZZ_FILE_KIND
#error "FUZZ_FILE_KIND must name the file kind"
#endif

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    if (nSize == 0)
        return 0;
    const std::size_t nNameLength = std::min<std::size_t>(pData[0] % 64, nSize - 1);
    const std::string name(reinterpret_cast<const char*>(pData + 1), nNameLength);
    const std::uint8_t* pFile = pData + 1 + nNameLength;
    const std::size_t nFileLength = nSize - 1 - nNameLength;

    TremvikState state;
    FakeFrame frame;
    state.nFileKind = FUZZ_FILE_KIND;
    for (auto& slot : state.aSlot)
        slot.bNotChosen = 1;
    auto fill = [&](RecordingInfo& slot) {
        slot.szPath = "/fuzz/" + name;
        slot.bNotChosen = 0;
        slot.pFileBytes.assign(pFile, pFile + nFileLength);
        slot.nFileLength = static_cast<std::uint32_t>(nFileLength);
        slot.bFileRead = 1;
    };
    fill(state.aSlot[0]);
    if (LoadRecording(state, frame, LoadMode::Open)) {
        fill(state.aSlot[0]);
        LoadRecording(state, frame, LoadMode::Append);
    }
    return 0;
}
