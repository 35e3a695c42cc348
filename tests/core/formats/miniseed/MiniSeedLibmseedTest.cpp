// SPDX-License-Identifier: GPL-3.0-or-later
// Our Steim1 decoding against the field's own library, on files that library wrote.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/formats/miniseed/LibmseedOracle.h"
#include "core/formats/miniseed/MiniSeedChannels.h"
#include "core/formats/miniseed/MiniSeedRecord.h"
#include "support/MiniSeedRecordBuilder.h"

using namespace tremvik;

namespace {

// How many data words of each Steim1 code the file holds.
std::array<std::size_t, 4> CodeCounts(const std::vector<std::uint8_t>& file, std::size_t nRecord) {
    // Relies on the data of each record starting at byte 64 and on little-endian control words. An
    // incomplete record at the end of the file is not counted.
    std::array<std::size_t, 4> counts{};
    for (std::size_t r = 0; r + nRecord <= file.size(); r += nRecord)
        for (std::size_t f = r + 64; f + 64 <= r + nRecord; f += 64) {
            // The top byte is widened to unsigned before the shift; as a promoted int, a value of
            // 0x80 or more would run into the sign bit.
            const std::uint32_t c = file[f] | (file[f + 1] << 8) | (file[f + 2] << 16) |
                                    (static_cast<std::uint32_t>(file[f + 3]) << 24);
            // In a record's first frame words 1 and 2 are X0 and Xn, so counting starts at word 3
            // there and at word 1 in later frames. The code of word w sits at bit 30 - 2 * w: bit
            // 24 for word 3, bit 0 for word 15.
            for (int w = f == r + 64 ? 3 : 1; w < 16; ++w) ++counts[(c >> (30 - 2 * w)) & 3];
        }
    return counts;
}

// The signal is a plain function pointer, so the test can compare it with the generators and
// expect different word widths of each.
struct OracleCase {
    const char* name;
    int nRecordLength;
    std::vector<std::int32_t> (*signal)(std::size_t, std::uint32_t);
    std::size_t nSamples;
};

class MiniSeedAgainstLibmseed : public testing::TestWithParam<OracleCase> {};

// The library packs a generated signal and unpacks it again; our reader then plans and decodes the
// same bytes, and the two results are compared. The code counts come first, to show that the file
// really exercises the word widths in question.
TEST_P(MiniSeedAgainstLibmseed, SamplesEqualOneForOne) {
    const OracleCase& c = GetParam();
    const std::vector<std::int32_t> input = c.signal(c.nSamples, 20140305);
    oracle::PackOptions options;
    options.nRecordLength = c.nRecordLength;
    const std::vector<std::uint8_t> file = oracle::PackSteim1(input, options);
    ASSERT_FALSE(file.empty());
    // Whole records only, so CodeCounts, which steps by the record length, reaches the end of the
    // file.
    ASSERT_EQ(file.size() % static_cast<std::size_t>(c.nRecordLength), 0u);

    const auto counts = CodeCounts(file, static_cast<std::size_t>(c.nRecordLength));
    // The bound leaves out the case of a single sample, which cannot produce all three widths.
    if (c.signal == oracle::RandomWalk && c.nSamples > 1000) {
        EXPECT_GT(counts[1], 0u) << "words of four 8-bit differences";
        EXPECT_GT(counts[2], 0u) << "words of two 16-bit differences";
        EXPECT_GT(counts[3], 0u) << "words of one 32-bit difference";
    }
    // A code 3 word holds one difference, so more than nSamples / 2 such words means that over
    // half of the differences take 32 bits.
    if (c.signal == oracle::FullRangeJumps) {
        EXPECT_GT(counts[3], c.nSamples / 2) << "mostly 32-bit differences";
    }

    const std::vector<std::int32_t> expected = oracle::Unpack(file, c.nRecordLength);
    ASSERT_EQ(expected, input);  // the oracle round-trips

    MiniSeedRecordHeader header;
    std::string reason;
    // The whole file is passed, but the header describes its first record. Apart from the record
    // length, the values expected below come from the defaults of PackOptions.
    ASSERT_TRUE(ParseMiniSeedRecord(file.data(), file.size(), header, reason)) << reason;
    EXPECT_EQ(header.nRecordLength, static_cast<std::uint32_t>(c.nRecordLength));
    EXPECT_EQ(SeedSamplingRate(header.nRateFactor, header.nRateMultiplier), 1000.0);
    EXPECT_EQ(header.rawStation, "ST1  ");
    EXPECT_EQ(header.nYear, 2014);
    std::uint8_t nMonth = 0, nDay = 0;
    MonthAndDayOfYear(header.nYear, header.nDayOfYear, nMonth, nDay);
    // 5 March 2014 is day 31 + 28 + 5 = 64 of the year.
    EXPECT_EQ(nDay, 5);
    EXPECT_EQ(nMonth, 3);

    // One file and an empty choice: the file has a single channel, so the second and third output
    // pointers stay null.
    MiniSeedFiles files;
    files[0] = ByteView(file.data(), file.size());
    MiniSeedLayout layout;
    std::array<MiniSeedChannelInfo, 3> infos;
    MiniSeedRefusal refusal;
    // Planning has to succeed before decoding, since it fills the layout that sizes the buffer and
    // steers DecodeMiniSeed.
    ASSERT_TRUE(PlanMiniSeed(files, {}, layout, infos, refusal));
    // Also keeps expected[i] within bounds in the loop below.
    ASSERT_EQ(layout.nSamples, expected.size());
    std::vector<std::int32_t> raw(layout.nSamples);
    DecodeMiniSeed(files, layout, {raw.data(), nullptr, nullptr});
    const std::size_t n = raw.size();
    // Counted by hand so that a failure prints one line and not up to 200000 samples. The counter
    // goes up only where the values differ, and nFirst is set when it was still 0: differences at
    // 10 and 12 give a count of 2 and a first of 10.
    std::size_t nMismatches = 0, nFirst = 0;
    for (std::size_t i = 0; i < n; ++i)
        if (raw[i] != expected[i] && nMismatches++ == 0)
            nFirst = i;
    EXPECT_EQ(nMismatches, 0u) << "first at " << nFirst;
}

// The record length decides how often decoding starts afresh from a new X0: after 64 bytes of
// header, 4096 bytes leave room for 63 frames, 512 for 7 and 256 for 3. Running the same signal at
// two lengths tests the joins between records as well as the long runs within them.
INSTANTIATE_TEST_SUITE_P(Cases, MiniSeedAgainstLibmseed,
                         testing::Values(OracleCase{.name = "RandomWalk4096",
                                                    .nRecordLength = 4096,
                                                    .signal = oracle::RandomWalk,
                                                    .nSamples = 200000},
                                         OracleCase{.name = "RandomWalk512",
                                                    .nRecordLength = 512,
                                                    .signal = oracle::RandomWalk,
                                                    .nSamples = 200000},
                                         OracleCase{.name = "FullRangeJumps4096",
                                                    .nRecordLength = 4096,
                                                    .signal = oracle::FullRangeJumps,
                                                    .nSamples = 50000},
                                         OracleCase{.name = "FullRangeJumps512",
                                                    .nRecordLength = 512,
                                                    .signal = oracle::FullRangeJumps,
                                                    .nSamples = 50000},
                                         OracleCase{.name = "QuietTrace4096",
                                                    .nRecordLength = 4096,
                                                    .signal = oracle::QuietTrace,
                                                    .nSamples = 100000},
                                         OracleCase{.name = "QuietTrace512",
                                                    .nRecordLength = 512,
                                                    .signal = oracle::QuietTrace,
                                                    .nSamples = 100000},
                                         OracleCase{.name = "OneSample",
                                                    .nRecordLength = 512,
                                                    .signal = oracle::RandomWalk,
                                                    .nSamples = 1},
                                         OracleCase{.name = "Record256",
                                                    .nRecordLength = 256,
                                                    .signal = oracle::RandomWalk,
                                                    .nSamples = 5000}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
