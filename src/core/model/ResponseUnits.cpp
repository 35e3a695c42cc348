// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/model/ResponseUnits.h"

#include <array>
#include <string>

namespace tremvik {

namespace {

// Interprets unit names that files spell in different ways. Both public functions first drop
// blanks and raise ASCII letters to capitals here, so case and spacing never matter. One then
// splits the name into a metric length and a time part to get the motion and its scale to metres;
// the other just compares two names.
std::string Canonical(std::string_view unit) {
    std::string s;
    for (char c : unit) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r')
            continue;
        s += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    }
    // Spellings files use for the same unit.
    if (s == "COUNT" || s == "DIGITALCOUNTS" || s == "DU")
        s = "COUNTS";
    else if (s == "VOLT" || s == "VOLTS")
        s = "V";
    return s;
}

}  // namespace

std::optional<GroundUnit> ParseGroundUnit(std::string_view szUnit) {
    const std::string s = Canonical(szUnit);
    struct Prefix {
        std::string_view szLength;
        double dScale;
    };
    static constexpr std::array<Prefix, 5> kLengths = {
        {{"M", 1.0}, {"CM", 1e-2}, {"MM", 1e-3}, {"UM", 1e-6}, {"NM", 1e-9}}};
    struct Tail {
        std::string_view szTail;
        GroundMotion motion;
    };
    static constexpr std::array<Tail, 11> kTails = {{{"", GroundMotion::Displacement},
                                                     {"/S", GroundMotion::Velocity},
                                                     {"/SEC", GroundMotion::Velocity},
                                                     {"/S**2", GroundMotion::Acceleration},
                                                     {"/S^2", GroundMotion::Acceleration},
                                                     {"/S2", GroundMotion::Acceleration},
                                                     {"/S/S", GroundMotion::Acceleration},
                                                     {"/SEC**2", GroundMotion::Acceleration},
                                                     {"/SEC^2", GroundMotion::Acceleration},
                                                     {"/SEC2", GroundMotion::Acceleration},
                                                     {"/SEC/SEC", GroundMotion::Acceleration}}};
    // The lengths must add up, so prefix and tail together cover the whole name. For "mm/s", "M"
    // with "/S" makes 3 of 4 characters and is passed over, though start and end both fit; "MM"
    // with "/S" then gives velocity at 1e-3.
    for (const Prefix& p : kLengths)
        for (const Tail& t : kTails)
            if (s.size() == p.szLength.size() + t.szTail.size() && s.starts_with(p.szLength) &&
                s.ends_with(t.szTail))
                return GroundUnit{t.motion, p.dScale};
    // Names that are no ground motion, such as COUNTS or V, and an empty name end here.
    return std::nullopt;
}

bool SameStageUnits(std::string_view a, std::string_view b) {
    // "count" equals "Counts", but "m/s" and "m/sec" differ here, although ParseGroundUnit reads
    // both as velocity.
    return Canonical(a) == Canonical(b);
}

}  // namespace tremvik
