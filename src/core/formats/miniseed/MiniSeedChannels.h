// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/base/TimeWindow.h"
#include "core/formats/ByteView.h"
#include "core/formats/ReadRefusal.h"
#include "core/model/HeaderRecords.h"
#include "core/model/MiniSeedChannelInfo.h"
#include "core/model/MiniSeedLayout.h"
#include "core/model/RecordingInfo.h"

namespace tremvik {

// Which channels of the files a load takes.
struct MiniSeedChoice {
    std::vector<std::string> patterns;      // codes with ? and *; empty: all (at most three)
    std::array<std::string, 3> aAppendTo;   // appending: the recording's codes, channel by channel
    std::array<double, 3> adAppendScale{};  // appending: the recording's scales (0: none)
    // One channel file per slot as the "Open Channels" dialog assigned them: channel k is slot
    // k's file. Otherwise the channels go in Z, N, E order.
    bool bKeepSlots = false;
    // Only the records whose samples reach into this time are planned (and decoded).
    std::optional<TimeWindow> window;
    bool Appending() const {
        return !aAppendTo[0].empty() || !aAppendTo[1].empty() || !aAppendTo[2].empty();
    }
};

// Why a plan failed; `channelsToChoose` lists the codes when there were more than three.
struct MiniSeedRefusal {
    RefusalKind kind = RefusalKind::None;
    std::string strReason;
    std::vector<std::string> channelsToChoose;
};

// The files of a load, slot by slot (an empty view: no file in that slot).
using MiniSeedFiles = std::array<ByteView, 3>;

// Reads every record header of the files, groups the records by NET.STA.LOC.CHA, chooses and
// orders the channels, checks their rates and span, and places each record at its true time.
// Every record is decoded once into scratch memory, so that a record that cannot be decoded
// is known (and left out with a warning) before the recording on screen is touched.
bool PlanMiniSeed(const MiniSeedFiles& files, const MiniSeedChoice& choice, MiniSeedLayout& layout,
                  std::array<MiniSeedChannelInfo, 3>& infos, MiniSeedRefusal& refusal);

// Decodes the planned records into out[k] (layout.nSamples entries each, for the layout's
// channels) and fills what the data do not cover.
// Where values[k] is given, the file's own values of channel k go there too (a filled
// stretch holds its count times the scale).
void DecodeMiniSeed(const MiniSeedFiles& files, const MiniSeedLayout& layout,
                    const std::array<std::int32_t*, 3>& out,
                    const std::array<double*, 3>& values = {});

// The file's own values of the floating-point channels of a planned load (the slots' files),
// layout.nSamples each; integer channels stay empty.
void ReadMiniSeedValues(const std::array<RecordingInfo, 3>& slots, const HeaderRecords& headers,
                        std::array<std::vector<double>, 3>& values);

// Whether a channel code matches a pattern of ? (one character) and * (any run).
bool MatchesChannelPattern(const std::string& pattern, const std::string& code);

// The channels' order: Z, N, E (or Z, 1, 2); codes whose last letter says nothing keep the
// order of their first appearance after those that do.
int ComponentRank(const std::string& code);

}  // namespace tremvik
