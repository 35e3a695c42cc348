// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/commands/LocalMagnitudeOfPicks.h"

#include "core/dsp/ApplyUnits.h"
#include "core/model/TremvikState.h"

namespace tremvik {

LocalMagnitudeMeasurement LocalMagnitudeOfPicks(const TremvikState& state, std::int64_t nPSample,
                                                std::int64_t nSSample,
                                                std::optional<std::int64_t> nCodaSample,
                                                std::vector<std::string>& messages) {
    bool bShownInCounts = true;
    for (const ChannelUnitScale& s : state.units.aScale) bShownInCounts &= s.InCounts();
    // `working` holds counts unless a unit is shown; then the recording as loaded.
    ConvertedChannels wa =
        ConvertChannels(state, TraceUnits::WoodAnderson,
                        bShownInCounts ? state.buffers.working : state.buffers.loaded);
    messages = std::move(wa.messages);
    return MeasureLocalMagnitude(state, wa.aCorrected, nPSample, nSSample, nCodaSample,
                                 LoadLocalMagnitudeSettings(), LoadEstimationParameters());
}

void MeasureAmplitudeOfPicks(TremvikState& state) {
    state.units.amplitude.reset();
    const PhasePicks& picks = state.picks;
    if (!state.bRecordingLoaded || picks[Phase::P].nSample < 0 || picks[Phase::S].nSample < 0)
        return;
    std::optional<std::int64_t> coda;
    if (picks[Phase::Coda].nSample >= 0)
        coda = picks[Phase::Coda].nSample;
    std::vector<std::string> messages;
    const LocalMagnitudeMeasurement m = LocalMagnitudeOfPicks(
        state, picks[Phase::P].nSample, picks[Phase::S].nSample, coda, messages);
    if (m.dAmplitudeNm > 0)
        state.units.amplitude =
            AmplitudeMeasurement{m.dAmplitudeNm, static_cast<std::int64_t>(m.peak.nSample),
                                 m.peak.nChannel, static_cast<std::int64_t>(m.peak.nWindowBegin),
                                 static_cast<std::int64_t>(m.peak.nWindowEnd)};
}

}  // namespace tremvik
