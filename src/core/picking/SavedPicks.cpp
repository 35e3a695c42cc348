// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/picking/SavedPicks.h"

#include "core/picking/Estimation.h"
#include "core/picking/LocalMagnitudeSettings.h"

#include <algorithm>
#include <cstdio>

#include "core/model/TremvikState.h"
#include "core/picking/Events.h"
#include "core/picking/PhaseDescription.h"
#include "core/picking/PickHandoff.h"
#include "core/picking/UndoPicks.h"
#include "core/shell/SettingsPaths.h"

namespace tremvik {

namespace {

// Turns the picks held in the state into the plain records that the pick file writers take. An
// event goes in as sample numbers and phase codes and comes out as instants, uncertainties in
// seconds and stream codes, with magnitudes where the picks allow them. Stream codes come from the
// channel's own name first, then from the settings and the recording. The settings are read from
// the store separately and passed in, so one set can serve all events of a file.
std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// NET.STA.LOC.CHA split at its dots; false unless it has all four parts.
bool SplitChannelCode(const std::string& code, StreamCodes& codes) {
    // Empty parts count, so "XX.ABC..HHZ" is accepted with an empty location. A fourth dot returns
    // before parts[4] could be touched, and the codes are left alone on failure.
    std::array<std::string, 4> parts;
    std::size_t nPart = 0;
    for (const char ch : code) {
        if (ch != '.')
            parts[nPart] += ch;
        else if (++nPart == parts.size())
            return false;
    }
    if (nPart != 3)
        return false;
    codes.network = parts[0];
    codes.station = parts[1];
    codes.location = parts[2];
    codes.channel = parts[3];
    return true;
}

}  // namespace

StreamCodes CodesOfChannel(const RecordingInfo& rec, const PickFileSettings& settings,
                           int nChannel) {
    StreamCodes codes;
    // A channel number outside 0 to 2, or a channel without a name, takes the name of the first
    // channel.
    const std::size_t k = nChannel >= 0 && nChannel < 3 && !rec.aChannelCode[nChannel].empty()
                              ? static_cast<std::size_t>(nChannel)
                              : 0;
    if (!SplitChannelCode(rec.aChannelCode[k], codes)) {
        codes = {};
        // A name that doesn't split gives the station alone; location and channel stay absent, so
        // the writer leaves them out.
        codes.station = rec.station;
    }
    if (codes.network.empty())
        codes.network = settings.network;
    if (codes.station.empty())
        codes.station = rec.station;
    return codes;
}

std::string StationOfRecording(const RecordingInfo& rec, const PickFileSettings& settings) {
    // The recording's station, else the one its channel files name, else a placeholder:
    // the writers' readers refuse an empty station.
    const StreamCodes first = CodesOfChannel(rec, settings, 0);
    return !rec.station.empty()     ? rec.station
           : !first.station.empty() ? first.station
                                    : std::string(kNoStationCode);
}

// CodesOfChannel can return an empty station when neither the channel nor the recording names one.
// This form fills it from StationOfRecording, which ends in a placeholder, so the station is never
// empty.
StreamCodes SavedCodesOf(const RecordingInfo& rec, const PickFileSettings& settings, int nChannel) {
    StreamCodes codes = CodesOfChannel(rec, settings, nChannel);
    if (codes.station.empty())
        codes.station = StationOfRecording(rec, settings);
    return codes;
}

PickFileSettings ReadPickFileSettings() {
    PickFileSettings settings;
    SettingsPaths reg;
    std::string network;
    // A missing or blank value keeps the default network code.
    if (reg.ReadText(RegKey::Picks, "Network", network)) {
        network = Trimmed(network);
        if (!network.empty())
            settings.network = network;
    }
    for (int w = 0; w < 5; ++w) {
        char szName[16];
        std::snprintf(szName, sizeof szName, "Weight%d", w);
        std::uint32_t nMs = 0;
        // The store holds whole milliseconds and the settings hold seconds: 80 becomes 0.08. A
        // weight that is not stored keeps its default.
        if (reg.ReadNumber(RegKey::Picks, szName, nMs))
            settings.aUncertainty[static_cast<std::size_t>(w)] = nMs / 1000.0;
    }
    return settings;
}

EventAmplitudes AmplitudeOfCurrentEvent(const TremvikState& state) {
    EventAmplitudes amplitudes(EventCount(state));
    // A current event number past the end lands on the last entry. EventCount must be at least 1
    // for the index to be valid.
    amplitudes[std::min(state.nCurrentEvent, amplitudes.size() - 1)] = state.units.amplitude;
    return amplitudes;
}

SavedPicks SavedPicksOf(const TremvikState& state, const PickFileSettings& settings) {
    return SavedPicksOfEvent(state, CurrentEventPicks(state), settings, state.units.amplitude);
}

std::vector<SavedPicks> SavedEventsOf(const TremvikState& state, const PickFileSettings& settings,
                                      const EventAmplitudes& amplitudes) {
    const std::vector<EventPicks> events = AllEvents(state);
    std::vector<SavedPicks> saved;
    // The rows may come in another order than AllEvents, so nEvent, not the position of the row,
    // finds both the picks and the amplitude.
    for (const EventRow& row : EventRows(state)) {
        // A list shorter than the events is allowed; the events beyond it are saved without an
        // amplitude.
        const std::optional<AmplitudeMeasurement> amplitude =
            row.nEvent < amplitudes.size() ? amplitudes[row.nEvent] : std::nullopt;
        SavedPicks picks = SavedPicksOfEvent(state, events[row.nEvent], settings, amplitude);
        if (picks.p || picks.s || picks.coda)
            saved.push_back(std::move(picks));
    }
    return saved;
}

// The picks are converted first, as the amplitude and the magnitude depend on which of them are
// set. The program, version and creation time keep their defaults here.
SavedPicks SavedPicksOfEvent(const TremvikState& state, const EventPicks& event,
                             const PickFileSettings& settings,
                             const std::optional<AmplitudeMeasurement>& amplitude) {
    const RecordingInfo& rec = state.Recording();
    SavedPicks saved;
    saved.aUncertainty = settings.aUncertainty;
    saved.start = rec.start;
    saved.station = StationOfRecording(rec, settings);
    saved.network = CodesOfChannel(rec, settings, 0).network;

    for (Phase phase : {Phase::P, Phase::S, Phase::Coda}) {
        const PhasePick& pick = event.aPick[static_cast<int>(phase)];
        if (!pick.bSet)
            continue;
        SavedPick out;
        out.time = InstantOfIndex(rec, pick.nSample);
        if (phase != Phase::Coda) {
            // The four blanks make positions 0, 2 and 3 exist even for an empty code. "IPU0" gives
            // arrival 'I', first motion 'U' and weight '0'; "EP" gives 'E' and two blanks. The
            // coda has no such code and keeps its blanks.
            const std::string code = (phase == Phase::P ? event.codeOfP : event.codeOfS) + "    ";
            out.chArrival = code[0];
            out.chFirstMotion = code[2];
            out.chWeight = code[3];
        }
        if (pick.bSnapped && rec.nSamplingRate > 0) {
            // Samples to seconds: 12 samples at 100 per second give 0.12. The cast keeps the
            // division from dropping the fraction.
            out.lowerUncertainty = static_cast<double>(pick.nLowerSamples) / rec.nSamplingRate;
            out.upperUncertainty = static_cast<double>(pick.nUpperSamples) / rec.nSamplingRate;
        }
        out.phaseHint = PhaseNameOf(pick, phase);
        out.codes = SavedCodesOf(rec, settings, pick.nChannel);
        (phase == Phase::P ? saved.p : phase == Phase::S ? saved.s : saved.coda) = out;
    }
    const auto& picks = event.aPick;
    constexpr auto kS = static_cast<std::size_t>(Phase::S);
    // The distance needs the S-P interval, and the window below is divided by the sampling rate.
    // Without these the picks are returned alone.
    if (!saved.p || !saved.s || rec.nSamplingRate == 0)
        return saved;
    const EstimationParameters params = LoadEstimationParameters();
    if (const std::optional<AmplitudeMeasurement>& a = amplitude) {
        SavedAmplitude out;
        // Nanometres to metres: 250 nm becomes 2.5e-7.
        out.dGenericMetres = a->dAmplitudeNm * 1e-9;
        out.time = InstantOfIndex(rec, a->nSample);
        out.dWindowBegin =
            static_cast<double>(a->nWindowBegin - picks[kS].nSample) / rec.nSamplingRate;
        // Counted from the S pick: an end at sample 6000 with S at 5000 and 100 samples per second
        // gives 10.0.
        out.dWindowEnd = static_cast<double>(a->nWindowEnd - picks[kS].nSample) / rec.nSamplingRate;
        out.codes = SavedCodesOf(rec, settings, static_cast<int>(a->nChannel));
        out.localMagnitude =
            LocalMagnitude(a->dAmplitudeNm, EstimatedDistanceKm(params, event.dIntervalSP),
                           LoadLocalMagnitudeSettings().constants);
        saved.amplitude = out;
    }
    if (saved.coda) {
        const EstimationResult r = Estimate(params, event.dIntervalSP, event.dIntervalPCoda);
        // The size is read back from the estimate's text, so it has the digits shown there; an
        // undefined estimate leaves the magnitude unset.
        if (r.sizeText != EstimationText::Undefined)
            saved.durationMagnitude = ParseLeadingNumber(r.sizeText);
    }
    return saved;
}

}  // namespace tremvik
