// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/startup/MagnitudeSummary.h"

#include <cstdio>

#include "core/base/PrintfNumber.h"
#include "core/commands/LocalMagnitudeOfPicks.h"
#include "core/model/TremvikState.h"
#include "core/picking/MeasureLocalMagnitude.h"
#include "core/shell/ShellFrame.h"
#include "core/startup/CommandLineOptions.h"

namespace tremvik {

namespace {

// Converts the two pick instants to sample indexes of the loaded recording, has the local
// magnitude measured from them and writes the result as tab-separated lines. The text is assigned
// only once a magnitude exists, so a false return leaves the caller's string as it was.
std::string TwoDecimals(double d) {
    return PrintfNumber("%.2f", d);
}

}  // namespace

bool SummariseLocalMagnitude(const CommandLineOptions& options, TremvikState& state,
                             ShellFrame& frame, std::string& text) {
    if (!state.bRecordingLoaded || !options.pickP || !options.pickS)
        return false;
    const RecordingInfo& rec = state.Recording();
    // Both indexes count from the same start at the same rate, so they share one sample axis.
    const std::int64_t nP = SampleAtInstant(rec.start, *options.pickP, rec.nSamplingRate);
    const std::int64_t nS = SampleAtInstant(rec.start, *options.pickS, rec.nSamplingRate);
    std::vector<std::string> messages;
    const LocalMagnitudeMeasurement m =
        LocalMagnitudeOfPicks(state, nP, nS, std::nullopt, messages);
    // Shown before the result is checked, so these messages appear whether or not a magnitude came
    // out.
    for (const std::string& message : messages) frame.ShowMessage(message);
    if (!m.magnitude) {
        frame.ShowMessage(m.error);
        return false;
    }
    text = "Amplitude\t" + TwoDecimals(m.dAmplitudeNm) + "\n";
    text += "Time\t" + IsoText(m.time) + "\n";
    text += "Distance\t" + TwoDecimals(m.dDistanceKm) + "\n";
    text += "ML\t" + TwoDecimals(*m.magnitude) + "\n";
    return true;
}

}  // namespace tremvik
