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

// The C library's atoi on a field of nWidth characters (a NUL, or the field's end, ends the
// text): leading blanks skipped, an optional sign, digits until the first non-digit; no
// digit gives 0.
int AtoiField(const std::uint8_t* p, std::size_t nWidth);

}  // namespace tremvik
