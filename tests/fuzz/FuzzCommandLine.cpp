// SPDX-License-Identifier: GPL-3.0-or-later
// Parses a fuzzed argument list (NUL-separated) as every form of the command line, and as the
// companion's eleven positions; then places the positions' picks on a recording and shifts its
// start, as the start-up does. The recording's rate, sample offset and length come from the
// input's first ten bytes.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/formats/eventfile/EventFile.h"
#include "core/model/TremvikState.h"
#include "core/picking/Picks.h"
#include "core/startup/CommandLine.h"
#include "support/FakeFrame.h"

using namespace tremvik;

namespace {

template <class T>
T Take(const std::uint8_t* pData, std::size_t nSize, std::size_t nAt) {
    T value{};
    if (nAt + sizeof value <= nSize)
        std::memcpy(&value, pData + nAt, sizeof value);
    return value;
}

void PlacePicks(const std::uint8_t* pData, std::size_t nSize,
                const std::vector<std::string>& positions) {
    TremvikState state;
    FakeFrame frame;
    RecordingInfo& rec = state.Recording();
    rec.nSampleOffset = Take<std::int32_t>(pData, nSize, 0);
    rec.nSamplingRate = Take<std::uint16_t>(pData, nSize, 4);
    rec.nSamples = Take<std::uint32_t>(pData, nSize, 6);
    rec.start = InstantOf({2014, 3, 17, 23, 59, 59, 0});
    state.bRecordingLoaded = true;
    ShiftStartBySampleOffset(rec);
    ApplyCommandLinePicks(state, frame, CommandLinePicksFromArgs(positions));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize) {
    std::vector<std::string> args(1);
    for (std::size_t i = 0; i < nSize; ++i) {
        if (pData[i] == 0)
            args.emplace_back();
        else
            args.back().push_back(static_cast<char>(pData[i]));
    }
    const CommandLineOptions options = ParseCommandLine(args);
    if (options.form == RunForm::Companion) {
        ParseCompanionPositions(options.companionArgs);
        PlacePicks(pData, nSize, options.companionArgs);
    }
    ParseCompanionPositions(args);
    PlacePicks(pData, nSize, args);
    return 0;
}
