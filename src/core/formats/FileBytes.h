// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "core/model/RecordingInfo.h"

namespace tremvik {

// Bytes of the slot's file that may be read: never more than the array holds.
inline std::size_t FileBytesLength(const RecordingInfo& slot) {
    return std::min<std::size_t>(slot.nFileLength, slot.fileBytes.size());
}

}  // namespace tremvik
