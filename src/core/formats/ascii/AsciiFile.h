// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "core/model/AsciiHeader.h"
#include "core/model/RecordingInfo.h"
#include "core/model/SampleArray.h"

namespace tremvik {

// Reader of ASCII recordings named STATION_DDMMYY_hhmmss.ext: one line (CR LF or LF) per sampling
// instant, "number value1 [value2 [value3]]", ten minutes per file.
class AsciiFile {
public:
    // Takes station, date and time from the name and channels and rate from the last line.
    // False only when the last line gives no channel or more than three.
    bool ReadHeader(const RecordingInfo& info, AsciiHeader& header) const;
    // Decodes every line ended by CR LF into the first nChannels raw arrays, never past their
    // size. Returns the number of lines decoded.
    std::uint32_t ReadData(const RecordingInfo& info, const AsciiHeader& header,
                           std::array<SampleArray, 3>& raw) const;
};

// Whether a path's file name has the form STATION_DDMMYY_hhmmss.ext of ASCII recordings.
bool HasAsciiFileName(std::string_view path);
// The first bytes of a file (all of them for a short file) are lines of whole numbers: a sample
// number and one to three values, with blanks or tabs between them.
bool LooksLikeAsciiRecording(const std::uint8_t* pBytes, std::size_t nLength);
// Blank, tab, CR or LF.
bool IsLineSpace(char c);
// The values of a line, split at any run of blanks and tabs; the count of all of them (only
// the first five are kept).
std::size_t SplitValues(std::string_view line, std::array<std::string_view, 5>& aToken);

}  // namespace tremvik
