// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>
#include <string>

namespace tremvik {

struct SavedPicks;

// One QuakeML 1.2 document (basic event description): one event with a pick for each of P,
// S and the end of the coda ("END").
std::string QuakeMlOfPicks(const SavedPicks& picks);
// The same with one event element per entry, in their order.
std::string QuakeMlOfEvents(std::span<const SavedPicks> events);

// The HYPO71 phase line of the station (empty without a P or an S pick), newline-terminated.
std::string Hypo71PhaseLines(const SavedPicks& picks);

// The QuakeML words of the phase code's characters; null when the character gives none.
const char* OnsetOf(char chArrival);
const char* PolarityOf(char chFirstMotion);

}  // namespace tremvik
