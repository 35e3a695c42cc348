// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "LibmseedOracle.h"
#include "core/formats/sds/SdsArchive.h"
#include "support/NativeFile.h"

namespace tremvik {

// An SDS archive written by the field's own library: whole days of Steim2 records of 512
// bytes, each stream's day with samples of its own.
struct SdsArchiveFixture {
    TempFolder folder;
    std::vector<std::string> codes;
    int nRate = 5;

    // Each day (year, day of year) in order, every code of `codes`.
    void WriteDays(const std::vector<std::pair<int, int>>& days) {
        std::uint32_t nSeed = 1;
        for (const auto& [nYear, nDayOfYear] : days)
            for (const std::string& code : codes) WriteDay(code, nYear, nDayOfYear, nSeed++);
    }

    std::string WriteDay(const std::string& code, int nYear, int nDayOfYear, std::uint32_t nSeed) {
        const std::string path = SdsDayFilePath(folder.Path().string(), code, nYear, nDayOfYear);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::vector<std::string> parts;
        for (std::size_t nAt = 0;;) {
            const std::size_t nDot = code.find('.', nAt);
            parts.push_back(code.substr(nAt, nDot == std::string::npos ? nDot : nDot - nAt));
            if (nDot == std::string::npos)
                break;
            nAt = nDot + 1;
        }
        oracle::PackOptions o;
        o.nRecordLength = 512;
        o.nEncoding = 11;
        o.dSamplingRate = nRate;
        o.network = parts[0].c_str();
        o.station = parts[1].c_str();
        o.location = parts[2].c_str();
        o.channel = parts[3].c_str();
        o.nYear = nYear;
        o.nDayOfYear = nDayOfYear;
        o.nHour = o.nMinute = o.nSecond = 0;
        const std::vector<std::uint8_t> bytes =
            oracle::Pack(oracle::QuietTrace(static_cast<std::size_t>(86400 * nRate), nSeed), o);
        if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
            std::fwrite(bytes.data(), 1, bytes.size(), f);
            std::fclose(f);
        }
        return path;
    }

    std::string Root() const { return folder.Path().string(); }
};

}  // namespace tremvik
