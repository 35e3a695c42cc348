#include "core/picking/SavedPicks.h"

#include <cstdio>

#include "core/model/TremvikState.h"
#include "core/picking/PickHandoff.h"
#include "core/shell/SettingsPaths.h"

namespace tremvik {

namespace {

constexpr long long kMsPerDay = 86'400'000;

// Days since 1970-01-01 of a Gregorian date (proleptic).
long long DaysFromCivil(long long y, unsigned m, unsigned d) {
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

void CivilFromDays(long long z, int& y, int& m, int& d) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(static_cast<long long>(yoe) + era * 400 + (m <= 2));
}

long long FloorDiv(long long a, long long b) {
    return a / b - (a % b != 0 && (a < 0) != (b < 0));
}

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// NET.STA.LOC.CHA split at its dots; false unless it has all four parts.
bool SplitChannelCode(const std::string& code, StreamCodes& codes) {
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
    codes.szNetwork = parts[0];
    codes.szStation = parts[1];
    codes.location = parts[2];
    codes.channel = parts[3];
    return true;
}

// The codes of the channel the pick was made on; channel 1's for a strip without a file.
StreamCodes CodesOf(const RecordingInfo& rec, const PickFileSettings& settings, int nChannel) {
    StreamCodes codes;
    const std::size_t k = nChannel >= 0 && nChannel < 3 && !rec.aChannelCode[nChannel].empty()
                              ? static_cast<std::size_t>(nChannel)
                              : 0;
    if (!SplitChannelCode(rec.aChannelCode[k], codes)) {
        codes = {};
        codes.szStation = rec.szStation;
    }
    if (codes.szNetwork.empty())
        codes.szNetwork = settings.szNetwork;
    if (codes.szStation.empty())
        codes.szStation = rec.szStation;
    return codes;
}

}  // namespace

UtcMs UtcMsOf(const UtcFields& t) {
    const long long nDays =
        DaysFromCivil(t.nYear, static_cast<unsigned>(t.nMonth), static_cast<unsigned>(t.nDay));
    return nDays * kMsPerDay + ((t.nHour * 60LL + t.nMinute) * 60 + t.nSecond) * 1000 +
           t.nMillisecond;
}

UtcFields UtcFieldsOf(UtcMs t) {
    UtcFields f;
    const long long nDays = FloorDiv(t, kMsPerDay);
    long long nMs = t - nDays * kMsPerDay;
    CivilFromDays(nDays, f.nYear, f.nMonth, f.nDay);
    f.nMillisecond = static_cast<int>(nMs % 1000);
    nMs /= 1000;
    f.nSecond = static_cast<int>(nMs % 60);
    nMs /= 60;
    f.nMinute = static_cast<int>(nMs % 60);
    f.nHour = static_cast<int>(nMs / 60);
    return f;
}

std::string UtcText(UtcMs t) {
    const UtcFields f = UtcFieldsOf(t);
    char szText[40];
    std::snprintf(szText, sizeof szText, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", f.nYear, f.nMonth,
                  f.nDay, f.nHour, f.nMinute, f.nSecond, f.nMillisecond);
    return szText;
}

PickFileSettings ReadPickFileSettings() {
    PickFileSettings settings;
    SettingsPaths reg;
    std::string network;
    if (reg.ReadText(RegKey::Picks, "Network", network)) {
        network = Trimmed(network);
        if (!network.empty())
            settings.szNetwork = network;
    }
    for (int w = 0; w < 5; ++w) {
        char szName[16];
        std::snprintf(szName, sizeof szName, "Weight%d", w);
        std::uint32_t nMs = 0;
        if (reg.ReadNumber(RegKey::Picks, szName, nMs))
            settings.aUncertainty[static_cast<std::size_t>(w)] = nMs / 1000.0;
    }
    return settings;
}

int FullYear(int nStoredYear) {
    return nStoredYear >= 0 && nStoredYear < 100 ? 2000 + nStoredYear : nStoredYear;
}

SavedPicks SavedPicksOf(const TremvikState& state, const PickFileSettings& settings) {
    const RecordingInfo& rec = state.Recording();
    SavedPicks saved;
    saved.szStation = rec.szStation;
    saved.aUncertainty = settings.aUncertainty;
    UtcFields start;
    start.nYear = FullYear(rec.nStartYear);
    start.nMonth = rec.nStartMonth;
    start.nDay = rec.nStartDay;
    start.nHour = rec.nStartHour;
    start.nMinute = rec.nStartMinute;
    start.nSecond = rec.nStartSecond;
    start.nMillisecond = rec.nStartMillisecond;
    saved.nStart = UtcMsOf(start);
    const long long nStartOfDay = saved.nStart - FloorDiv(saved.nStart, kMsPerDay) * kMsPerDay;

    for (Phase phase : {Phase::P, Phase::S, Phase::Coda}) {
        const PhasePick& pick = state.picks[phase];
        if (!pick.bSet)
            continue;
        SavedPick out;
        const long long nTimeOfDay =
            ((pick.nHour * 60LL + pick.nMinute) * 60 + pick.nSecond) * 1000 + pick.nMillisecond;
        // The day that puts the pick nearest the start: times of day carry no date.
        long long nDelta = nTimeOfDay - nStartOfDay;
        if (nDelta < -kMsPerDay / 2)
            nDelta += kMsPerDay;
        else if (nDelta > kMsPerDay / 2)
            nDelta -= kMsPerDay;
        out.nTime = saved.nStart + nDelta;
        if (phase != Phase::Coda) {
            const std::string code = PhaseCodeOf(state.handoff, phase) + "    ";
            out.chArrival = code[0];
            out.chFirstMotion = code[2];
            out.chWeight = code[3];
        }
        out.codes = CodesOf(rec, settings, pick.nChannel);
        (phase == Phase::P ? saved.p : phase == Phase::S ? saved.s : saved.coda) = out;
    }
    return saved;
}

}  // namespace tremvik
