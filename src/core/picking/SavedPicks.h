// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/base/Instant.h"
#include "core/model/PhasePick.h"
#include "core/model/PickHistory.h"
#include "core/model/TraceUnits.h"

namespace tremvik {

struct RecordingInfo;
struct TremvikState;

// The station code written for a recording that names none.
inline constexpr const char* kNoStationCode = "XXXX";

// The codes of the stream a pick was made on; location and channel only where the recording
// has them.
struct StreamCodes {
    std::string network;
    std::string station;
    std::optional<std::string> location;
    std::optional<std::string> channel;
};

// One pick as it is written to a file.
struct SavedPick {
    Instant time;
    char chArrival = ' ', chFirstMotion = ' ', chWeight = ' ';
    StreamCodes codes;
    // Seconds before and after the time, for a pick snapped to the onset.
    std::optional<double> lowerUncertainty, upperUncertainty;
    std::string phaseHint;  // P, Pg, ..., S, ..., END
};

// The Wood-Anderson amplitude of the picks as written: genericAmplitude in m at magnification
// 1, its instant, the window searched as seconds from the S pick, its stream, and ML from it.
struct SavedAmplitude {
    double dGenericMetres = 0.0;
    Instant time;
    double dWindowBegin = 0.0, dWindowEnd = 0.0;  // seconds after the S pick
    StreamCodes codes;
    std::optional<double> localMagnitude;
};

// The store's values under "Software\Halvern\Tremvik\Picks".
struct PickFileSettings {
    std::string network = "XX";                                       // "Network"
    std::array<double, 5> aUncertainty = {0.05, 0.1, 0.2, 0.5, 1.0};  // "Weight0".."Weight4", ms
};
PickFileSettings ReadPickFileSettings();

// What the pick writers need: the recording's station (never empty) and start, the three
// picks, and who wrote them.
struct SavedPicks {
    std::string station = kNoStationCode;
    std::string network = PickFileSettings{}.network;
    Instant start;
    std::optional<SavedPick> p, s, coda;
    std::optional<SavedAmplitude> amplitude;  // with P and S and a Wood-Anderson amplitude
    std::optional<double> durationMagnitude;  // the estimate's size, with P, S and coda
    std::array<double, 5> aUncertainty = PickFileSettings{}.aUncertainty;
    std::string program = "Tremvik";
    std::string version;
    Instant creationTime;
};

// The codes of a recording's channel (channel 1's for a strip without a file): the file's own
// NET.STA.LOC.CHA, else the settings' network and the recording's station.
StreamCodes CodesOfChannel(const RecordingInfo& rec, const PickFileSettings& settings,
                           int nChannel);
// The station a pick file names for the recording: its own, else its channel files', else
// kNoStationCode.
std::string StationOfRecording(const RecordingInfo& rec, const PickFileSettings& settings);
// The codes a pick on the channel is saved with.
StreamCodes SavedCodesOf(const RecordingInfo& rec, const PickFileSettings& settings, int nChannel);

// The Wood-Anderson amplitude measured on each event's own picks, in the order of AllEvents;
// none for an event without one.
using EventAmplitudes = std::vector<std::optional<AmplitudeMeasurement>>;
// The current event's amplitude as the state keeps it for its marker; none for the others.
EventAmplitudes AmplitudeOfCurrentEvent(const TremvikState& state);

// The picks of the loaded recording, each at the instant of its sample.
SavedPicks SavedPicksOf(const TremvikState& state, const PickFileSettings& settings);
// One event's picks with the amplitude measured on them.
SavedPicks SavedPicksOfEvent(const TremvikState& state, const EventPicks& event,
                             const PickFileSettings& settings,
                             const std::optional<AmplitudeMeasurement>& amplitude);
// Each event of the recording that has a pick, in time order, each with its own amplitude.
std::vector<SavedPicks> SavedEventsOf(const TremvikState& state, const PickFileSettings& settings,
                                      const EventAmplitudes& amplitudes);

}  // namespace tremvik
