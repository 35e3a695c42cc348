// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace tremvik {

enum class Phase { P = 0, S = 1, Coda = 2 };

// One mark on the recording: P arrival, S arrival or end of the coda.
struct PhasePick {
    bool bSet = false;
    int nSample = -1;           // index into the loaded arrays; every time is derived from it
    std::uint8_t nChannel = 0;  // strip it was placed on (0..2), for the saved pick's codes
    // Snapped to the onset: the samples before and after it where the onset may as well lie.
    bool bSnapped = false;
    int nLowerSamples = 0;
    int nUpperSamples = 0;
    std::string phaseName;  // P or S only: Pg, Pn, ...; empty: the plain P or S
    bool operator==(const PhasePick&) const = default;
};

// What the description dialog edits; kept by the main window so the opener can read it back.
struct PhaseDescription {
    int nDescribedPhase = 1;  // 1 P, 2 S
    char chArrival = ' ';
    char chFirstMotion = ' ';
    char chWeight = ' ';
    std::string phaseName = "P";  // one of PhaseNamesFor(nDescribedPhase)
    bool bDescriptionConfirmed = false;
};

struct PhasePicks {
    std::array<PhasePick, 3> aPick;  // indexed by Phase
    double dIntervalSP = 0.0;
    double dIntervalPCoda = 0.0;
    PhaseDescription description;
    PhasePick& operator[](Phase ph) { return aPick[static_cast<int>(ph)]; }
    const PhasePick& operator[](Phase ph) const { return aPick[static_cast<int>(ph)]; }
};

}  // namespace tremvik
