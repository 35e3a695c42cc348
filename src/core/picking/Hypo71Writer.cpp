#include <cstdio>
#include <string>

#include "core/picking/PickFileWriters.h"
#include "core/picking/SavedPicks.h"

namespace tremvik {

namespace {

constexpr long long kMsPerMinute = 60'000;
constexpr std::size_t kLineColumns = 75;

long long FloorDiv(long long a, long long b) {
    return a / b - (a % b != 0 && (a < 0) != (b < 0));
}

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

// F5.2 seconds after the reference minute, rounded to the hundredth; empty when out of the
// field's range.
std::string Seconds(long long nMsAfterMinute) {
    const long long nHundredths = FloorDiv(nMsAfterMinute + 5, 10);
    if (nHundredths < 0 || nHundredths > 9999)
        return {};
    char szText[16];
    std::snprintf(szText, sizeof szText, "%2lld.%02lld", nHundredths / 100, nHundredths % 100);
    return szText;
}

}  // namespace

std::string Hypo71PhaseLines(const SavedPicks& picks) {
    const SavedPick* pReference = picks.p ? &*picks.p : picks.s ? &*picks.s : nullptr;
    if (!pReference)
        return {};
    std::string line(kLineColumns, ' ');
    std::string station = picks.szStation.substr(0, 4);
    for (char& ch : station)
        if (static_cast<unsigned char>(ch) < 0x20 || static_cast<unsigned char>(ch) > 0x7E)
            ch = ' ';
    Put(line, 1, station);

    // S and the coda count from the P's minute.
    const long long nMinute = FloorDiv(pReference->nTime, kMsPerMinute) * kMsPerMinute;
    const UtcFields t = UtcFieldsOf(nMinute);
    char szText[32];
    std::snprintf(szText, sizeof szText, "%02d%02d%02d%02d%02d", t.nYear % 100, t.nMonth, t.nDay,
                  t.nHour, t.nMinute);
    Put(line, 10, szText);
    if (picks.p) {
        Put(line, 5, Remark(*picks.p, 'P'));
        Put(line, 20, Seconds(picks.p->nTime - nMinute));
    }
    if (picks.s) {
        if (const std::string s = Seconds(picks.s->nTime - nMinute); !s.empty()) {
            Put(line, 32, s);
            Put(line, 37, Remark(*picks.s, 'S'));
        }
    }
    if (picks.p && picks.coda) {
        const long long nMs = picks.coda->nTime - picks.p->nTime;
        const long long nSeconds = FloorDiv(nMs + 500, 1000);
        if (nMs >= 0 && nSeconds <= 9999) {
            std::snprintf(szText, sizeof szText, "%4lld.", nSeconds);
            Put(line, 71, szText);
        }
    }
    line.erase(line.find_last_not_of(' ') + 1);
    return line + "\n";
}

}  // namespace tremvik
