// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/base/TimeWindow.h"

namespace tremvik {

// An SDS archive keeps one file per stream and day: ROOT/YEAR/NET/STA/CHA.D/
// NET.STA.LOC.CHA.D.YEAR.DOY (the day of the year with three digits).

// The day file of a stream NET.STA.LOC.CHA; empty when the code does not have four parts.
std::string SdsDayFilePath(const std::string& root, const std::string& code, int nYear,
                           int nDayOfYear);

// NET.STA.LOC.CHA and the day of a day file's name; false when the name is not one.
bool ParseSdsDayFileName(const std::string& name, std::string& code, int& nYear, int& nDayOfYear);

// One day file of a window.
struct SdsDayFile {
    std::string path;
    std::string code;       // NET.STA.LOC.CHA
    std::int64_t nDay = 0;  // days since 1970
    // The day before the window: its last record may reach past midnight into the window.
    bool bDayBefore = false;
};

// The streams the archive holds for the day that contains t, sorted.
std::vector<std::string> SdsStreamsOfDay(const std::string& root, Instant t);

// The day files of the streams that match one of the patterns (? and * as for --channels)
// on the days the window touches and the day before, in day order, then by code.
std::vector<SdsDayFile> SdsDayFilesOfWindow(const std::string& root,
                                            const std::vector<std::string>& patterns,
                                            const TimeWindow& window);

}  // namespace tremvik
