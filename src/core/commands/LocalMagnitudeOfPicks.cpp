// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/commands/LocalMagnitudeOfPicks.h"

#include <algorithm>

#include "core/dsp/ApplyUnits.h"
#include "core/model/TremvikState.h"
#include "core/picking/Events.h"

namespace tremvik {

namespace {

// The channels on the Wood-Anderson trace, from the recording's counts.
ConvertedChannels WoodAndersonChannels(const TremvikState& state) {
    // One channel shown in a unit is enough to turn this false, and then all three are converted
    // from the loaded buffers; counts and converted values are never mixed.
    bool bShownInCounts = true;
    for (const ChannelUnitScale& s : state.units.aScale) bShownInCounts &= s.InCounts();
    // `working` holds counts unless a unit is shown; then the recording as loaded.
    return ConvertChannels(state, TraceUnits::WoodAnderson,
                           bShownInCounts ? state.buffers.working : state.buffers.loaded);
}

// The settings and estimation parameters are loaded anew on each call, so a changed setting takes
// effect at the next measurement.
LocalMagnitudeMeasurement Measure(const TremvikState& state,
                                  const std::array<LargePageVector<double>, 3>& aWoodAnderson,
                                  std::int64_t nPSample, std::int64_t nSSample,
                                  std::optional<std::int64_t> nCodaSample) {
    return MeasureLocalMagnitude(state, aWoodAnderson, nPSample, nSSample, nCodaSample,
                                 LoadLocalMagnitudeSettings(), LoadEstimationParameters());
}

// A negative sample number marks a pick that isn't set; sample 0 is a valid pick.
bool HasPAndS(const std::array<PhasePick, 3>& picks) {
    return picks[static_cast<int>(Phase::P)].nSample >= 0 &&
           picks[static_cast<int>(Phase::S)].nSample >= 0;
}

// Needs P and S to be set, which both callers check with HasPAndS. The coda is optional: a
// negative sample is passed on as nullopt, not as a position.
std::optional<AmplitudeMeasurement> AmplitudeOfPicks(
    const TremvikState& state, const std::array<LargePageVector<double>, 3>& aWoodAnderson,
    const std::array<PhasePick, 3>& picks) {
    const PhasePick& coda = picks[static_cast<int>(Phase::Coda)];
    const LocalMagnitudeMeasurement m =
        Measure(state, aWoodAnderson, picks[static_cast<int>(Phase::P)].nSample,
                picks[static_cast<int>(Phase::S)].nSample,
                coda.nSample >= 0 ? std::optional<std::int64_t>(coda.nSample) : std::nullopt);
    // An amplitude of zero or less counts as no measurement, so callers get an empty optional
    // instead of a zero reading.
    if (m.dAmplitudeNm <= 0)
        return std::nullopt;
    return AmplitudeMeasurement{m.dAmplitudeNm, static_cast<std::int64_t>(m.peak.nSample),
                                m.peak.nChannel, static_cast<std::int64_t>(m.peak.nWindowBegin),
                                static_cast<std::int64_t>(m.peak.nWindowEnd)};
}

}  // namespace

// Unlike the two functions below, this takes the sample numbers as given and checks neither them
// nor that a recording is loaded. The caller's messages are replaced, not appended to.
LocalMagnitudeMeasurement LocalMagnitudeOfPicks(const TremvikState& state, std::int64_t nPSample,
                                                std::int64_t nSSample,
                                                std::optional<std::int64_t> nCodaSample,
                                                std::vector<std::string>& messages) {
    ConvertedChannels wa = WoodAndersonChannels(state);
    messages = std::move(wa.messages);
    return Measure(state, wa.aCorrected, nPSample, nSSample, nCodaSample);
}

void MeasureAmplitudeOfPicks(TremvikState& state) {
    // Cleared before the checks, so that an early return leaves no amplitude from earlier picks
    // behind.
    state.units.amplitude.reset();
    if (!state.bRecordingLoaded || !HasPAndS(state.picks.aPick))
        return;
    state.units.amplitude =
        AmplitudeOfPicks(state, WoodAndersonChannels(state).aCorrected, state.picks.aPick);
}

// The result has one entry per event, in the order of AllEvents; an event lacking P or S keeps its
// default entry, so indexes still match.
EventAmplitudes MeasureAmplitudesOfEvents(TremvikState& state) {
    state.units.amplitude.reset();
    const std::vector<EventPicks> events = AllEvents(state);
    EventAmplitudes amplitudes(events.size());
    // With no event to measure, the conversion of whole channels is skipped. An empty event list
    // also returns here, since none_of is true for it.
    if (!state.bRecordingLoaded ||
        std::none_of(events.begin(), events.end(),
                     [](const EventPicks& e) { return HasPAndS(e.aPick); }))
        return amplitudes;
    // Converted once and shared by all events, as the traces don't depend on the picks.
    const ConvertedChannels wa = WoodAndersonChannels(state);
    for (std::size_t k = 0; k < events.size(); ++k)
        if (HasPAndS(events[k].aPick))
            amplitudes[k] = AmplitudeOfPicks(state, wa.aCorrected, events[k].aPick);
    // The list can't be empty here, so size() - 1 doesn't wrap. A current event beyond the end
    // falls back to the last one: 5 with three events reads entry 2.
    state.units.amplitude = amplitudes[std::min(state.nCurrentEvent, events.size() - 1)];
    return amplitudes;
}

}  // namespace tremvik
