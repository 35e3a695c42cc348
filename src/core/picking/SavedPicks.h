// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <optional>
#include <string>

#include "core/base/Instant.h"
#include "core/model/PhasePick.h"

namespace tremvik {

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

// The picks of the loaded recording, each at the instant of its sample.
SavedPicks SavedPicksOf(const TremvikState& state, const PickFileSettings& settings);

}  // namespace tremvik
