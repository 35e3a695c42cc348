// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <sstream>
#include <string>
#include <vector>

#include "core/inspect/SampleCsv.h"
#include "support/FakeFrame.h"
#include "support/ViewFixture.h"

using namespace tremvik;

namespace {

// start + n / rate in whole microseconds (rounded down), and its ISO text through the C
// library's own calendar.
std::string ExpectedTime(std::int64_t nStartUs, std::int64_t n, std::int64_t nRate) {
    const std::int64_t nUs = nStartUs + (n * 1'000'000) / nRate;
    const std::time_t nSeconds = static_cast<std::time_t>(nUs / 1'000'000);
    std::tm tm{};
    gmtime_r(&nSeconds, &tm);
    char sz[64];
    std::strftime(sz, sizeof sz, "%Y-%m-%dT%H:%M:%S", &tm);
    char szMicro[16];
    std::snprintf(szMicro, sizeof szMicro, ".%06dZ", static_cast<int>(nUs % 1'000'000));
    return std::string(sz) + szMicro;
}

std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    std::stringstream in(line);
    for (std::string f; std::getline(in, f, ',');) fields.push_back(f);
    if (!line.empty() && line.back() == ',')
        fields.emplace_back();
    return fields;
}

struct CsvCase {
    const char* name;
    std::uint8_t nKind;
    std::uint32_t nRate;
    std::int64_t nStartUs;
    std::int32_t nOffset;  // what the file's codes carry on top of the signed value
};

// Every line's time is start + n / rate, whatever the rate (3 per second does not divide a
// second), over midnight and New Year; the values are plain signed numbers.
TEST(SampleCsv, TimesAreStartPlusNOverRateAndValuesSigned) {
    const CsvCase cases[] = {
        {"native at 100 sps", FileKind::Native, 100, 1'388'534'399'000'000, kOffsetBinaryZero},
        {"MiniSEED at 3 sps", FileKind::MiniSeed, 3, 1'388'534'398'500'000, 0},
        {"ASCII at 1000 sps, a start in microseconds", FileKind::Ascii, 1000, 1'402'581'700'123'456,
         0},
    };
    for (const CsvCase& c : cases) {
        SCOPED_TRACE(c.name);
        TremvikState state;
        FakeFrame frame;
        const std::size_t n = 4000;
        std::vector<std::int32_t> a(n), b(n);
        for (std::size_t i = 0; i < n; ++i) {
            a[i] = c.nOffset + static_cast<std::int32_t>(i % 200) - 100;
            b[i] = c.nOffset - 35;
        }
        state.Recording().start = Instant{c.nStartUs};
        LoadSamples(state, frame, {a, b}, c.nRate);
        state.nFileKind = c.nKind;
        state.Recording().aChannelCode = {"XX.VIK01.00.HHZ", "", ""};
        EXPECT_EQ(SampleCsvHeader(state), "time,XX.VIK01.00.HHZ,channel 2");
        for (std::uint32_t k : {0u, 1u, 2u, 3u, 7u, 150u, 299u, 3999u}) {
            const std::vector<std::string> f = Fields(SampleCsvLine(state, k));
            ASSERT_EQ(f.size(), 3u);
            EXPECT_EQ(f[0], ExpectedTime(c.nStartUs, k, c.nRate)) << k;
            EXPECT_EQ(f[1], std::to_string(static_cast<int>(k % 200) - 100)) << k;
            EXPECT_EQ(f[2], "-35") << k;
        }
    }
}

TEST(SampleCsv, WritesTheHeaderAndTheRange) {
    TremvikState state;
    FakeFrame frame;
    state.Recording().start = InstantOf({2014, 3, 17, 10, 0, 0, 0});
    LoadSamples(state, frame, {{5, -6, 7, -8}, {1, 2, 3, 4}, {0, 0, 0, 0}}, 4);
    state.nFileKind = FileKind::MiniSeed;
    std::FILE* pFile = std::tmpfile();
    ASSERT_NE(pFile, nullptr);
    WriteSampleCsv(state, {1, 3}, pFile);
    std::rewind(pFile);
    char sz[512] = {};
    const std::size_t nRead = std::fread(sz, 1, sizeof sz - 1, pFile);
    std::fclose(pFile);
    EXPECT_EQ(std::string(sz, nRead),
              "time,channel 1,channel 2,channel 3\n"
              "2014-03-17T10:00:00.250000Z,-6,2,0\n"
              "2014-03-17T10:00:00.500000Z,7,3,0\n");
}

// A channel shown in a unit (--units) is written as its value in it, and says so in the
// header; the others stay counts.
TEST(SampleCsv, AChannelInAUnitIsWrittenAsItsValue) {
    TremvikState state;
    FakeFrame frame;
    state.Recording().start = InstantOf({2014, 3, 17, 10, 0, 0, 0});
    LoadSamples(state, frame, {{5, -6, 7, -8}, {1, 2, 3, 4}}, 4);
    state.nFileKind = FileKind::MiniSeed;
    state.units.aScale[0] = ChannelUnitScale{2.5e-9, "m/s"};
    EXPECT_EQ(SampleCsvHeader(state), "time,channel 1 (m/s),channel 2");
    EXPECT_EQ(SampleCsvLine(state, 1), "2014-03-17T10:00:00.250000Z,-1.500000e-08,2");
}

}  // namespace
