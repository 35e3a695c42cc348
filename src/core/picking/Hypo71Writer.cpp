// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdio>
#include <string>

#include "core/picking/PickFileWriters.h"
#include "core/picking/SavedPicks.h"

namespace tremvik {

namespace {

// Times on a card are in hundredths of a second: the F5.2 fields' own unit.
constexpr long long kHundredthsPerMinute = 6000;
constexpr long long kHundredthsPerHour = 60 * kHundredthsPerMinute;
constexpr long long kMaxSecondsField = 9999;  // 99.99 s
constexpr std::size_t kLineColumns = 75;

// Writes text into the line from column nFirst (1-based).
void Put(std::string& line, std::size_t nFirst, std::string_view text) {
    line.replace(nFirst - 1, text.size(), text);
}

char Valid(char ch, std::string_view allowed) {
    return allowed.find(ch) != std::string_view::npos ? ch : ' ';
}

// Remark, phase, first motion and weight: anything HYPO71 does not know becomes a blank.
std::string Remark(const SavedPick& pick, char chPhase) {
    return {Valid(pick.chArrival, "IE"), chPhase, Valid(pick.chFirstMotion, "UD+-N"),
            Valid(pick.chWeight, "01234")};
}

// The shown millisecond rounded to the hundredth, before any minute is chosen from it.
long long Hundredths(Instant t) {
    return FloorDiv(MillisecondsOf(t) + 5, 10);
}

std::string Seconds(long long nHundredths) {
    char szText[16];
    std::snprintf(szText, sizeof szText, "%2lld.%02lld", nHundredths / 100, nHundredths % 100);
    return szText;
}

// A card for the station: columns 1-4, and the date, hour and minute (columns 10-19) of the
// reference minute; the minute may exceed 59 when counted from the hour of another card.
std::string Card(const std::string& station, long long nHourStart, long long nMinute) {
    std::string line(kLineColumns, ' ');
    Put(line, 1, station);
    const CalendarTime t = CalendarOf(Instant{nHourStart * 10'000});
    char szText[32];
    std::snprintf(szText, sizeof szText, "%02d%02d%02d%02d%02lld", t.nYear % 100, t.nMonth, t.nDay,
                  t.nHour, nMinute);
    Put(line, 10, szText);
    return line;
}

// No P on the card: no remark, weight 4 (not used) and no seconds, which HYPO71 would
// otherwise read as an unweighted P at the start of the minute.
void NoP(std::string& line) {
    Put(line, 8, "4");
}

void PutS(std::string& line, const SavedPick& s, long long nSeconds) {
    Put(line, 32, Seconds(nSeconds));
    Put(line, 37, Remark(s, 'S'));
}

std::string Finished(std::string line) {
    line.erase(line.find_last_not_of(' ') + 1);
    return line + "\n";
}

// Columns 1-4: never blank, which HYPO71 takes for the end of the phase list.
std::string StationColumns(const std::string& szStation) {
    std::string station = szStation.substr(0, 4);
    for (char& ch : station)
        if (static_cast<unsigned char>(ch) < 0x20 || static_cast<unsigned char>(ch) > 0x7E)
            ch = ' ';
    if (station.find_first_not_of(' ') == std::string::npos)
        station = kNoStationCode;
    return station;
}

}  // namespace

std::string Hypo71PhaseLines(const SavedPicks& picks) {
    const SavedPick* pReference = picks.p ? &*picks.p : picks.s ? &*picks.s : nullptr;
    if (!pReference)
        return {};
    const std::string station = StationColumns(picks.station);

    // S and the coda count from the reference's minute, chosen after rounding.
    const long long nRef = Hundredths(pReference->time);
    const long long nMinute = FloorDiv(nRef, kHundredthsPerMinute) * kHundredthsPerMinute;
    const long long nHour = FloorDiv(nRef, kHundredthsPerHour) * kHundredthsPerHour;
    std::string line = Card(station, nHour, (nMinute - nHour) / kHundredthsPerMinute);
    std::string extra;
    if (picks.p) {
        Put(line, 5, Remark(*picks.p, 'P'));
        Put(line, 20, Seconds(nRef - nMinute));
    } else {
        NoP(line);
    }
    if (picks.s) {
        const long long nS = Hundredths(picks.s->time);
        if (nS - nMinute >= 0 && nS - nMinute <= kMaxSecondsField) {
            PutS(line, *picks.s, nS - nMinute);
        } else if (nS >= nHour) {
            // A card of its own, with the first card's date and hour: HYPO71 drops a card
            // whose date and hour differ, and takes 60 x minute + seconds.
            const long long nSMinute = (nS - nHour) / kHundredthsPerMinute;
            if (nSMinute <= 99) {
                std::string sCard = Card(station, nHour, nSMinute);
                NoP(sCard);
                PutS(sCard, *picks.s, nS - nHour - nSMinute * kHundredthsPerMinute);
                extra = Finished(sCard);
            }
        }
    }
    if (picks.p && picks.coda) {
        const long long nMs = MillisecondsOf(picks.coda->time) - MillisecondsOf(picks.p->time);
        const long long nSeconds = FloorDiv(nMs + 500, 1000);
        if (nMs >= 0 && nSeconds <= 9999) {
            char szText[16];
            std::snprintf(szText, sizeof szText, "%4lld.", nSeconds);
            Put(line, 71, szText);
        }
    }
    return Finished(line) + extra;
}

}  // namespace tremvik
