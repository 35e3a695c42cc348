// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string_view>

namespace tremvik {

// The order of the motion: displacement 0, velocity 1, acceleration 2.
enum class GroundMotion { Displacement = 0, Velocity = 1, Acceleration = 2 };

struct GroundUnit {
    GroundMotion motion = GroundMotion::Velocity;
    double dToSi = 1.0;  // a value in the unit times this is in m, m/s or m/s²
};

// M, M/S, M/S**2 and their spellings (case-insensitive: M/SEC, M/S/S, M/S^2, M/S2, M/SEC**2;
// NM, MM, CM and UM in place of M). Nothing for any other unit.
std::optional<GroundUnit> ParseGroundUnit(std::string_view szUnit);

// Whether two stage units are the same: case-insensitive, blanks ignored, COUNT, COUNTS,
// DIGITAL COUNTS and DU alike, V, VOLT and VOLTS alike.
bool SameStageUnits(std::string_view a, std::string_view b);

}  // namespace tremvik
