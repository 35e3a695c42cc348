// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <array>
#include <cstdio>

#include "core/loading/LoadingPipeline.h"
#include "core/shell/ShellFrame.h"

namespace tremvik {

namespace {

// Judges a recording's sampling rate, start date and time of day before a load goes on. They are
// tested in that order, and the first one out of range shows its message through the frame and
// returns false, so one call shows at most one message.
constexpr std::array<std::uint32_t, 17> kRates = {1,   5,   10,  20,  25,  50,  60,  100, 125,
                                                  150, 200, 250, 300, 400, 500, 750, 1000};

}  // namespace

bool CheckRecording(const RecordingInfo& info, int nHour, int nMinute, int nSecond,
                    ShellFrame& frame, bool bAnyWholeRate) {
    char szText[260];
    // PreviewLoad sets bAnyWholeRate for MiniSEED: a rate of 40 then passes, while for the other
    // kinds it is refused, as the table does not hold it.
    const bool bRateKnown =
        bAnyWholeRate ? info.nSamplingRate >= 1 && info.nSamplingRate <= 1000
                      : std::find(kRates.begin(), kRates.end(), info.nSamplingRate) != kRates.end();
    if (!bRateKnown) {
        std::snprintf(szText, sizeof szText,
                      "Invalid sampling rate (%d)!\r\nThe file may be corrupted!",
                      static_cast<int>(info.nSamplingRate));
        frame.ShowMessage(szText);
        return false;
    }
    if (info.nStartDay < 1 || info.nStartDay > 31 || info.nStartMonth < 1 ||
        info.nStartMonth > 12) {
        std::snprintf(szText, sizeof szText,
                      "Invalid date stamp %02d/%02d/%02d!\r\nThe file may be corrupted!",
                      info.nStartDay, info.nStartMonth, static_cast<int>(info.nStartYear));
        frame.ShowMessage(szText);
        return false;
    }
    // The time comes as arguments because an append passes the opened recording's own start time,
    // not the new file's.
    if (nHour < 0 || nHour > 23 || nMinute < 0 || nMinute > 59 || nSecond < 0 || nSecond > 59) {
        std::snprintf(szText, sizeof szText,
                      "Invalid time stamp %02d/%02d/%02d!\r\nThe file may be corrupted!", nHour,
                      nMinute, nSecond);
        frame.ShowMessage(szText);
        return false;
    }
    return true;
}

}  // namespace tremvik
