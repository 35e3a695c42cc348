// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/loading/StationResponses.h"

#include <algorithm>
#include <cstdio>

#include "core/dsp/RefreshTraces.h"
#include "core/formats/stationxml/StationXmlReader.h"
#include "core/model/TremvikState.h"
#include "core/shell/ShellFrame.h"
#include "core/view/ViewFrame.h"

namespace tremvik {

// Gives the recording's channels their instrument responses and describes the outcome as text.
// Files are first merged into the inventory, which is then searched by channel code and start
// time, so reading has to come before attaching. Each channel ends with a response, a fault or
// neither, kept in the units state for the later text lines. An unreadable file is reported and
// skipped, so the remaining ones still load.
bool LoadStationResponses(TremvikState& state, ShellFrame& frame,
                          const std::vector<std::string>& paths) {
    bool bAny = false;
    for (const std::string& path : paths) {
        StationXmlResult r = ReadStationXmlFile(path);
        if (!r.bRead) {
            frame.ShowMessage(r.error + "; the traces stay in counts");
            continue;
        }
        MergeInventory(state.units.inventory, std::move(r.inventory));
        bAny = true;
    }
    return bAny;
}

std::string AttachResponsesTo(UnitsState& u, const std::array<std::string, 3>& codes,
                              std::size_t nChannels, std::int64_t nStartMicros) {
    std::string faults;
    // Runs over all three slots, even beyond nChannels, so that nothing from an earlier recording
    // survives in an unused one.
    for (std::size_t c = 0; c < 3; ++c) {
        u.aResponse[c].reset();
        u.aResponseCode[c].clear();
        u.aFault[c].clear();
        const std::string& code = codes[c];
        // Leaves response and fault both empty, so such a channel adds nothing to the faults or to
        // ResponseLines.
        if (c >= nChannels || u.inventory.networks.empty() || code.empty())
            continue;
        const ResponseMatch m = FindChannelResponse(u.inventory, code, nStartMicros);
        u.aResponseCode[c] = code;
        if (m.pChannel && m.pChannel->response) {
            u.aResponse[c] = *m.pChannel->response;
        } else {
            // A channel that matches but carries no response has no error text of its own, hence
            // the fallback.
            u.aFault[c] = m.error.empty() ? code + ": no response" : m.error;
            // The suffix goes into the returned text only; aFault stays without it, and
            // ResponseLines prints it that way.
            faults += (faults.empty() ? "" : "\n") + u.aFault[c] + "; shown in counts";
        }
    }
    return faults;
}

void AttachResponses(TremvikState& state, ShellFrame& frame, bool bReport) {
    const RecordingInfo& rec = state.Recording();
    const std::string faults =
        AttachResponsesTo(state.units, rec.aChannelCode, std::min<std::size_t>(rec.nChannels, 3),
                          rec.start.nMicroseconds);
    if (bReport && !faults.empty())
        frame.ShowMessage(faults);
}

void LoadResponsesAndRefresh(TremvikState& state, ViewFrame& frame,
                             const std::vector<std::string>& paths) {
    // Without a loaded recording the files still stay merged in the inventory, but nothing is
    // attached or refreshed.
    if (!LoadStationResponses(state, frame, paths) || !state.bRecordingLoaded)
        return;
    AttachResponses(state, frame, state.units.units == TraceUnits::Counts);
    RefreshTraces(state, frame);
}

std::string ResponseLines(const UnitsState& u) {
    std::string text;
    for (std::size_t c = 0; c < 3; ++c) {
        if (u.aResponse[c]) {
            const std::optional<InstrumentSensitivity>& s = u.aResponse[c]->sensitivity;
            char sz[160];
            // A value of 627000000 with COUNTS and M/S at 1 gives "6.27e+08 COUNTS/M/S at 1 Hz".
            // Text beyond 159 characters is cut off by snprintf.
            if (s)
                std::snprintf(sz, sizeof sz, "%.6g %s at %.6g Hz", s->dValue,
                              (s->outputUnits + "/" + s->inputUnits).c_str(), s->dFrequency);
            else
                std::snprintf(sz, sizeof sz, "no sensitivity");
            text += "Response\t" + u.aResponseCode[c] + "\t" + sz + "\n";
        } else if (!u.aFault[c].empty()) {
            text += "Warning\t" + u.aFault[c] + "\n";
        }
    }
    return text;
}

}  // namespace tremvik
