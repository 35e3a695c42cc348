#pragma once

#include <cstdint>

#include "core/model/MiniSeedChannelInfo.h"
#include "core/model/RecordingInfo.h"
#include "core/model/SampleArray.h"

namespace tremvik {

// Reader of MiniSEED channel files: little-endian, Steim1-compressed data records with
// blockette 1000 at byte 48 and the data frames from byte 64.
class CMiniSeed {
public:
    virtual ~CMiniSeed() = default;

    // Decodes the first record's header. False: not a data record, outside the subset above,
    // a record length the reader does not take, or a file shorter than one record.
    bool ReadHeader(const RecordingInfo& info, MiniSeedChannelInfo& header) const;
    // Decodes every whole record into raw from index 0, never past raw's size.
    // Returns the number of samples written.
    std::uint32_t ReadData(const RecordingInfo& info, const MiniSeedChannelInfo& header,
                           SampleArray& raw) const;
};

}  // namespace tremvik
