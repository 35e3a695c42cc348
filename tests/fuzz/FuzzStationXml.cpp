// SPDX-License-Identifier: GPL-3.0-or-later
// Reads a fuzzed StationXML file, then evaluates each usable response and looks it up.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/dsp/ResponseCorrection.h"
#include "core/dsp/ResponseEvaluation.h"
#include "core/formats/stationxml/StationXmlReader.h"

using namespace tremvik;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize) {
    const StationXmlResult r =
        ReadStationXml(std::string_view(reinterpret_cast<const char*>(pData), nSize), "fuzz.xml");
    for (const NetworkRecord& n : r.inventory.networks)
        for (const StationRecord& s : n.stations)
            for (const StationChannel& c : s.channels) {
                // The lookup uses the channel's own code and start time and comes before the
                // filter below, so channels without a usable response exercise it too.
                const ResponseMatch m =
                    FindChannelResponse(r.inventory, ChannelCode(c), c.nStartMicros);
                // The calls below dereference the response, so a channel without one must be
                // skipped.
                if (!c.response || !c.fault.empty() || !m.error.empty())
                    continue;
                // Zero is included as the edge case of the frequency range. Results are discarded,
                // because a run fails only by crashing or by a sanitizer report.
                for (double f : {0.0, 0.1, 1.0, 20.0}) (void)EvaluateResponse(*c.response, f);
                (void)SensitivityMismatch(*c.response);
                (void)DefaultPreFilter(*c.response, c.dSampleRate > 0 ? c.dSampleRate : 100.0,
                                       60.0);
            }
    return 0;
}
