// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/model/StationInventory.h"

namespace tremvik {

// A file-level failure leaves bRead false with error as "FILE: fault". A channel whose
// response is faulty is kept, its fault in StationChannel::fault.
struct StationXmlResult {
    bool bRead = false;
    std::string error;
    StationInventory inventory;
};

// FDSN StationXML 1.0, 1.1 or 1.2; szFileName names the source in the messages.
StationXmlResult ReadStationXml(std::string_view text, const std::string& szFileName);
StationXmlResult ReadStationXmlFile(const std::filesystem::path& path);

// Appends the networks of `from` (a channel of several files keeps each file's spans).
void MergeInventory(StationInventory& into, StationInventory&& from);

// The channel of code "NET.STA.LOC.CHA" (an empty or "--" location alike) whose span holds
// nMicros, or the reason there is none usable: no such channel, no span holding the time, or
// the response's fault. pChannel points into the inventory.
struct ResponseMatch {
    const StationChannel* pChannel = nullptr;
    std::string error;
};
ResponseMatch FindChannelResponse(const StationInventory& inventory, std::string_view szCode,
                                  std::int64_t nMicros);

}  // namespace tremvik
