// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/formats/sds/SdsArchive.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>

#include "core/formats/miniseed/MiniSeedChannels.h"

namespace tremvik {

namespace {

namespace fs = std::filesystem;

// Finds the day files of an archive laid out as year, network, station and channel folders, and
// converts between such paths and channel codes. Both public searches go through CollectYear,
// which walks one year's folders, drops those no pattern can match and then checks each file's
// name, day and full code. Days are counted as whole numbers, so that windows can cross the end of
// a year.
std::vector<std::string> SplitCode(const std::string& code) {
    std::vector<std::string> parts;
    std::size_t nAt = 0;
    for (;;) {
        const std::size_t nDot = code.find('.', nAt);
        // Empty parts are kept, so "NL.HGN..BHZ" gives four parts with the third one empty.
        parts.push_back(code.substr(nAt, nDot == std::string::npos ? nDot : nDot - nAt));
        if (nDot == std::string::npos)
            break;
        nAt = nDot + 1;
    }
    return parts;
}

// Rounds down, so that 1 microsecond before the zero instant falls on day -1 and not on day 0.
std::int64_t DayOf(Instant t) {
    return FloorDiv(t.nMicroseconds, kMicrosecondsPerDay);
}

int YearOfDay(std::int64_t nDay) {
    int nYear = 0, nMonth = 0, nDayOfMonth = 0;
    CivilFromDays(nDay, nYear, nMonth, nDayOfMonth);
    return nYear;
}

// Uses the error-code forms, so a missing or unreadable folder gives an empty list instead of an
// exception. Names are sorted because the order of a directory iterator is unspecified. An entry
// whose type can't be read is listed as a file.
std::vector<std::string> Entries(const fs::path& folder, bool bFolders) {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code ecType;
        const bool bFolder = it->is_directory(ecType);
        if (bFolder == bFolders)
            names.push_back(it->path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Whether a part of a pattern may match a folder's name: a part with * may match anything.
bool PartMayMatch(const std::vector<std::string>& pattern, std::size_t nPart,
                  const std::string& name) {
    // A pattern that does not have four parts can't be compared folder by folder, so it rules out
    // nothing here and is left to the test of the whole code.
    if (pattern.size() != 4)
        return true;
    return MatchesChannelPattern(pattern[nPart], name);
}

// Every day file of one year of the archive whose day lies in [nFirstDay, nLastDay] and whose
// code matches one of the patterns.
void CollectYear(const std::string& root, int nYear, std::int64_t nFirstDay, std::int64_t nLastDay,
                 const std::vector<std::string>& patterns, std::vector<SdsDayFile>& files) {
    std::vector<std::vector<std::string>> split;
    for (const std::string& p : patterns) split.push_back(SplitCode(p));
    auto anyMay = [&](std::size_t nPart, const std::string& name) {
        return patterns.empty() || std::any_of(split.begin(), split.end(), [&](const auto& s) {
                   return PartMayMatch(s, nPart, name);
               });
    };
    const fs::path yearFolder = fs::path(root) / std::to_string(nYear);
    for (const std::string& net : Entries(yearFolder, true)) {
        if (!anyMay(0, net))
            continue;
        for (const std::string& sta : Entries(yearFolder / net, true)) {
            if (!anyMay(1, sta))
                continue;
            for (const std::string& cha : Entries(yearFolder / net / sta, true)) {
                // The length test comes first, so that size() - 2 can't wrap and a name remains
                // before ".D". Part 2 has no folder of its own and is seen only in the file name.
                if (cha.size() < 3 || cha.compare(cha.size() - 2, 2, ".D") != 0 ||
                    !anyMay(3, cha.substr(0, cha.size() - 2)))
                    continue;
                const fs::path folder = yearFolder / net / sta / cha;
                for (const std::string& name : Entries(folder, false)) {
                    std::string code;
                    int nFileYear = 0, nDayOfYear = 0;
                    if (!ParseSdsDayFileName(name, code, nFileYear, nDayOfYear) ||
                        nFileYear != nYear)
                        continue;
                    // Days of the year count from 1: day 32 of 2024 is 1 January plus 31 days, 1
                    // February.
                    const std::int64_t nDay = DaysFromCivil(nYear, 1, 1) + nDayOfYear - 1;
                    if (nDay < nFirstDay || nDay > nLastDay)
                        continue;
                    // The folder tests may each be passed by a different pattern: with NL.HGN..BHZ
                    // and GE.APE..HHZ, the folder NL/HGN/HHZ.D gets this far. Here a single
                    // pattern has to match the whole code.
                    if (!patterns.empty() &&
                        std::none_of(patterns.begin(), patterns.end(), [&](const std::string& p) {
                            return MatchesChannelPattern(p, code);
                        }))
                        continue;
                    files.push_back({(folder / name).string(), code, nDay});
                }
            }
        }
    }
}

}  // namespace

// NL.HGN..BHZ on day 32 of 2024 gives 2024/NL/HGN/BHZ.D/NL.HGN..BHZ.D.2024.032 under the root. A
// code that does not have four parts gives an empty path.
std::string SdsDayFilePath(const std::string& root, const std::string& code, int nYear,
                           int nDayOfYear) {
    const std::vector<std::string> parts = SplitCode(code);
    if (parts.size() != 4)
        return {};
    char szDay[16];
    std::snprintf(szDay, sizeof szDay, "%03d", nDayOfYear);
    const std::string strYear = std::to_string(nYear);
    return (fs::path(root) / strYear / parts[0] / parts[1] / (parts[3] + ".D") /
            (code + ".D." + strYear + "." + szDay))
        .string();
}

bool ParseSdsDayFileName(const std::string& name, std::string& code, int& nYear, int& nDayOfYear) {
    const std::vector<std::string> parts = SplitCode(name);
    if (parts.size() != 7 || parts[4] != "D" || parts[5].size() != 4 || parts[6].size() != 3)
        return false;
    // With only digits left, and few of them, std::stoi below can't throw.
    for (const std::string* p : {&parts[5], &parts[6]})
        if (!std::all_of(p->begin(), p->end(), [](char c) { return c >= '0' && c <= '9'; }))
            return false;
    nYear = std::stoi(parts[5]);
    nDayOfYear = std::stoi(parts[6]);
    // The distance between two first days of January covers leap years: day 366 is accepted in
    // 2024 and refused in 2023.
    const int nDaysInYear =
        static_cast<int>(DaysFromCivil(nYear + 1, 1, 1) - DaysFromCivil(nYear, 1, 1));
    if (nDayOfYear < 1 || nDayOfYear > nDaysInYear)
        return false;
    code = parts[0] + "." + parts[1] + "." + parts[2] + "." + parts[3];
    return true;
}

std::vector<std::string> SdsStreamsOfDay(const std::string& root, Instant t) {
    std::vector<SdsDayFile> files;
    const std::int64_t nDay = DayOf(t);
    CollectYear(root, YearOfDay(nDay), nDay, nDay, {}, files);
    // The set sorts the codes and keeps each one once.
    std::set<std::string> codes;
    for (const SdsDayFile& f : files) codes.insert(f.code);
    return {codes.begin(), codes.end()};
}

std::vector<SdsDayFile> SdsDayFilesOfWindow(const std::string& root,
                                            const std::vector<std::string>& patterns,
                                            const TimeWindow& window) {
    std::vector<SdsDayFile> files;
    if (window.end <= window.start)
        return files;
    const std::int64_t nFirstDay = DayOf(window.start);
    // The window's end is exclusive, so one that ends at midnight does not take in the day that
    // begins there.
    const std::int64_t nLastDay = DayOf(Instant{window.end.nMicroseconds - 1});
    // The search starts one day early, and the files of that day are marked bDayBefore below. For
    // a window that starts on 1 January this walks the previous year's folder too.
    for (int nYear = YearOfDay(nFirstDay - 1); nYear <= YearOfDay(nLastDay); ++nYear)
        CollectYear(root, nYear, nFirstDay - 1, nLastDay, patterns, files);
    for (SdsDayFile& f : files) f.bDayBefore = f.nDay < nFirstDay;
    std::stable_sort(files.begin(), files.end(), [](const SdsDayFile& a, const SdsDayFile& b) {
        return a.nDay != b.nDay ? a.nDay < b.nDay : a.code < b.code;
    });
    return files;
}

}  // namespace tremvik
