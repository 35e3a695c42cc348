#pragma once

#include <array>
#include <optional>
#include <string>

#include "core/model/PhasePick.h"

namespace tremvik {

struct TremvikState;

// A moment in UTC, milliseconds since 1970-01-01.
using UtcMs = long long;

struct UtcFields {
    int nYear = 1970, nMonth = 1, nDay = 1, nHour = 0, nMinute = 0, nSecond = 0, nMillisecond = 0;
};
UtcMs UtcMsOf(const UtcFields& t);
UtcFields UtcFieldsOf(UtcMs t);
// "2014-03-17T10:30:27.250Z"
std::string UtcText(UtcMs t);

// The codes of the stream a pick was made on; location and channel only where the recording
// has them.
struct StreamCodes {
    std::string szNetwork;
    std::string szStation;
    std::optional<std::string> location;
    std::optional<std::string> channel;
};

// One pick as it is written to a file.
struct SavedPick {
    UtcMs nTime = 0;
    char chArrival = ' ', chFirstMotion = ' ', chWeight = ' ';
    StreamCodes codes;
};

// The store's values under "Software\Halvern\Tremvik\Picks".
struct PickFileSettings {
    std::string szNetwork = "XX";                                     // "Network"
    std::array<double, 5> aUncertainty = {0.05, 0.1, 0.2, 0.5, 1.0};  // "Weight0".."Weight4", ms
};
PickFileSettings ReadPickFileSettings();

// What the pick writers need: the recording's station and start, the three picks, and who
// wrote them.
struct SavedPicks {
    std::string szStation;
    UtcMs nStart = 0;
    std::optional<SavedPick> p, s, coda;
    std::array<double, 5> aUncertainty = PickFileSettings{}.aUncertainty;
    std::string szProgram = "Tremvik";
    std::string szVersion;
    UtcMs nCreationTime = 0;
};

// Full year of a stored year value: the recorders store two digits.
int FullYear(int nStoredYear);

// The picks of the loaded recording, dated from its start: a time of day before the start
// lies on the next day (a recording that runs past midnight).
SavedPicks SavedPicksOf(const TremvikState& state, const PickFileSettings& settings);

}  // namespace tremvik
