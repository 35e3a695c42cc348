// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/formats/ByteView.h"
#include "core/formats/miniseed/MiniSeedRecord.h"

namespace tremvik {

// What walking one file's records found besides its waveform records.
struct MiniSeedWalk {
    std::uint32_t nSkipped = 0;         // log text, opaque, records of 0 samples, noise
    std::uint32_t nControlHeaders = 0;  // volume, abbreviation, station and time-span records
    std::uint32_t nWaveform = 0;        // records handed on
    // Why the first record that was not handed on failed: the file's reason when none was.
    std::string strFirstFault;
    RefusalKind firstFaultKind = RefusalKind::None;
};

// One waveform record: its header (length and encoding known), its offset and its number in
// the file (from 1). False refuses the file; the walk stops.
using MiniSeedRecordSink =
    std::function<bool(const MiniSeedRecordHeader& h, std::size_t nOffset, std::uint32_t nRecord)>;

// Walks the records of a file in file order. Records that hold no waveform data (text, opaque,
// 0 samples, noise) are counted and passed over, as are a SEED volume's control headers; a
// data record without blockette 1000 takes its length from where the next record header
// starts (or the file's end) and its encoding from the volume's dictionary, else Steim1; a
// record that does not parse is skipped to the next record that does (at the next multiple of
// the record length, else by searching at 128-byte steps), with a warning that names the
// bytes. Warnings start with strWhere ("file 2, " or empty). False: the sink refused.
bool WalkMiniSeedRecords(const ByteView& file, const std::string& strWhere, MiniSeedWalk& walk,
                         std::vector<std::string>& warnings, const MiniSeedRecordSink& sink);

// The encoding a data format dictionary entry (blockette 30) describes: its family, decoder
// keys and name; 0 when the reader has no decoder for it.
std::uint8_t EncodingOfDictionaryEntry(int nFamily, const std::string& keys,
                                       const std::string& name);

}  // namespace tremvik
