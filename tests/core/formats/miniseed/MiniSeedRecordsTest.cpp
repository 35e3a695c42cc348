// SPDX-License-Identifier: GPL-3.0-or-later
// Records built byte by byte: every encoding and word order, blockette chains as the standard
// allows them, and the damaged records the reader must refuse or leave out with its reason.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/formats/FormatDetection.h"
#include "core/formats/miniseed/MiniSeedChannels.h"
#include "core/formats/miniseed/MiniSeedRecord.h"
#include "support/MiniSeedRecordBuilder.h"

using namespace tremvik;

namespace {

// Writes records into memory, often spoils chosen bytes, and compares what the reader returns with
// exact samples, reasons and refusal kinds. Most tests set up fields, encode samples to match,
// join both into a record and pass the file through the helper that plans first and decodes only
// if the plan succeeds; this struct carries the outcome. The tests with several files or a choice
// of channels call the planner themselves, since the helper takes one file and no choice. The last
// tests compare the quick format detectors with the full reader.
struct Read {
    bool bOk = false;
    MiniSeedLayout layout;
    MiniSeedRefusal refusal;
    std::vector<std::int32_t> samples;  // channel 1
};

// Plans with an empty choice. After a refusal the samples stay empty and the refusal tells why;
// after a success the layout also holds the warnings and gaps the tests look at.
Read ReadFile(const std::vector<std::uint8_t>& file) {
    Read r;
    MiniSeedFiles files;
    files[0] = ByteView(file.data(), file.size());
    std::array<MiniSeedChannelInfo, 3> infos;
    r.bOk = PlanMiniSeed(files, {}, r.layout, infos, r.refusal);
    if (r.bOk) {
        // The buffer needs its full size before decoding, because DecodeMiniSeed gets a bare
        // pointer and the layout.
        r.samples.assign(r.layout.nSamples, 0);
        DecodeMiniSeed(files, r.layout, {r.samples.data(), nullptr, nullptr});
    }
    return r;
}

// Sets the byte order the record is written in together with the one its blockette 1000 states, so
// the two agree. The default exponent 9 makes a record of 2^9 = 512 bytes, which after 64 bytes of
// header leaves room for seven Steim frames.
MiniSeedRecordFields RecordFields(std::uint8_t nEncoding, bool bBig, std::uint16_t nSamples,
                                  std::int8_t nExponent = 9) {
    MiniSeedRecordFields s;
    s.nEncoding = nEncoding;
    s.bBigEndian = bBig;
    s.nByteOrder = bBig ? 1 : 0;
    s.nSamples = nSamples;
    s.nExponent = nExponent;
    return s;
}

TEST(MiniSeedRecords, UncompressedEncodingsInBothWordOrders) {
    struct Row {
        const char* name;
        std::uint8_t nEncoding;
        std::vector<double> input;
        std::vector<std::int32_t> expected;
    };
    // The float rows in numbers: 1e10 in steps of 1e3 would be 10000000 counts, above 2^23 =
    // 8388608, so the step is 1e4; 25000 is then 2.5 and becomes 3, 4900 is 0.49 and becomes 0,
    // -5100 becomes -1. For 3e9 the step is 1e3, which turns 2147483646.7 into 2147484. For 3e-6 a
    // step of 1e-12 gives 3000000 counts, while 1e-13 would give ten times that and too many. The
    // inputs are doubles, which hold every 32-bit integer exactly.
    const std::vector<Row> rows = {
        {.name = "INT16",
         .nEncoding = 1,
         .input = {0, 1, -1, 32767, -32768},
         .expected = {0, 1, -1, 32767, -32768}},
        {.name = "INT24",
         .nEncoding = 2,
         .input = {0, 1, -1, 8388607, -8388608, 123456},
         .expected = {0, 1, -1, 8388607, -8388608, 123456}},
        {.name = "INT32",
         .nEncoding = 3,
         .input = {0, -1, 2147483647.0, -2147483648.0},
         .expected = {0, -1, 2147483647, -2147483647 - 1}},
        // Counted in the smallest power of ten that keeps the largest within 2^23 counts,
        // the nearest count, ties away from zero: 1e10 in steps of 1e4, 3e9 of 1e3; a small
        // signal in steps of its own size.
        {.name = "FLOAT32",
         .nEncoding = 4,
         .input = {25000, -25000, 4900, -5100, 1e10, -1e10},
         .expected = {3, -3, 0, -1, 1000000, -1000000}},
        {.name = "FLOAT64",
         .nEncoding = 5,
         .input = {2500, -2500, 1500, 2147483646.7, -3e9},
         .expected = {3, -3, 2, 2147484, -3000000}},
        {.name = "FLOAT32 velocities",
         .nEncoding = 4,
         .input = {3e-6, -2e-12, 1e-12, 0},
         .expected = {3000000, -2, 1, 0}},
    };
    for (const Row& row : rows)
        for (bool bBig : {false, true}) {
            SCOPED_TRACE(std::string(row.name) + (bBig ? " big-endian" : " little-endian"));
            // The same bBig goes into the fields and the encoder; the header and the data must
            // agree on the order or the samples come out swapped.
            const MiniSeedRecordFields s =
                RecordFields(row.nEncoding, bBig, static_cast<std::uint16_t>(row.input.size()));
            const Read r =
                ReadFile(MakeMiniSeedDataRecord(s, EncodeSamples(row.nEncoding, bBig, row.input)));
            ASSERT_TRUE(r.bOk) << r.refusal.strReason;
            EXPECT_EQ(r.samples, row.expected);
            // Of the encodings in the table, 4 and 5 are the floating-point ones.
            EXPECT_EQ(r.layout.bFloat, row.nEncoding >= 4);
        }
}

TEST(MiniSeedRecords, Steim2InBothWordOrdersAndTheChecksOfItsConstants) {
    // Forty samples that step by 1 or -4 alternate with ten that jump by 90000 or more. The small
    // steps fit the 4-bit differences of Steim2 and the jumps need its 30-bit ones, so one record
    // mixes narrow and wide words.
    std::vector<std::int32_t> samples;
    for (int i = 0; i < 200; ++i)
        samples.push_back(i % 50 < 40 ? 1000 + i % 5 : 1000 + 90000 * (i % 3));
    for (bool bBig : {false, true}) {
        SCOPED_TRACE(bBig ? "big-endian" : "little-endian");
        MiniSeedRecordFields s = RecordFields(11, bBig, 200);
        auto record = MakeMiniSeedDataRecord(s, EncodeSteim2(bBig, samples, 7));
        Read r = ReadFile(record);
        ASSERT_TRUE(r.bOk) << r.refusal.strReason;
        EXPECT_EQ(r.samples, samples);
        EXPECT_TRUE(r.layout.warnings.empty());

        // A wrong reverse constant: the data are still shown, with a warning naming the record.
        record[64 + 8 + (bBig ? 3 : 0)] ^= 1;
        // The flipped byte is the low one of Xn, word 2 of the first frame, which comes first in
        // little-endian order and fourth in big-endian. The last sample, i = 199, is 1000 + 90000
        // * 1 = 91000, so Xn now claims 91001.
        r = ReadFile(record);
        ASSERT_TRUE(r.bOk);
        EXPECT_EQ(r.samples, samples);
        ASSERT_EQ(r.layout.warnings.size(), 1u);
        // rfind with position 0 can match only at the start, so this checks the beginning of the
        // warning and leaves the rest of its text open.
        EXPECT_EQ(r.layout.warnings[0].rfind("record 1: Steim2: the last sample", 0), 0u)
            << r.layout.warnings[0];
    }
}

// Blockette 100 first, blockette 1000 after it, the data at byte 128: read as the record says.
TEST(MiniSeedRecords, BlocketteChainAndBeginningOfDataOfEachRecord) {
    std::vector<std::int32_t> samples(200);
    for (int i = 0; i < 200; ++i) samples[i] = 5 * i - 300;
    MiniSeedRecordFields s = RecordFields(11, true, 200);
    // The data start at 128 to make room for the second blockette, which leaves 512 - 128 = 384
    // bytes, the six frames encoded below.
    s.nDataOffset = 128;
    s.nBlockettes = 2;
    auto record = MakeMiniSeedDataRecord(s, EncodeSteim2(true, samples, 6));
    // Blockette 100 (12 bytes) at 48 pointing to blockette 1000 at 64.
    Put16(record, 48, 100, true);
    // Bytes 50 and 51 hold the position of the next blockette, counted from the start of the
    // record.
    Put16(record, 50, 64, true);
    // Clears the rest of blockette 100, where the builder had put the encoding and record length
    // of its blockette 1000.
    std::fill(record.begin() + 52, record.begin() + 60, 0);
    Put16(record, 64, 1000, true);
    // A next position of 0 ends the chain.
    Put16(record, 66, 0, true);
    // Encoding 11 (Steim2), word order 1 (big-endian) and length exponent 9, as in the fields the
    // record was built from.
    record[68] = 11;
    record[69] = 1;
    record[70] = 9;
    record[71] = 0;
    // A second record of another length and encoding follows the first.
    MiniSeedRecordFields t = RecordFields(3, true, 100, 10);
    // Moves the start on by the 200 samples of the first record, so the second follows without a
    // break and the list of gaps must be empty.
    AdvanceStart(t, 200);
    std::vector<double> more;
    for (int i = 0; i < 100; ++i) more.push_back(-7 * i);
    const auto second = MakeMiniSeedDataRecord(t, EncodeSamples(3, true, more));
    std::vector<std::uint8_t> file = record;
    file.insert(file.end(), second.begin(), second.end());

    const Read r = ReadFile(file);
    ASSERT_TRUE(r.bOk) << r.refusal.strReason;
    // An ASSERT, because the lines below index up to sample 299.
    ASSERT_EQ(r.samples.size(), 300u);
    EXPECT_EQ(std::vector<std::int32_t>(r.samples.begin(), r.samples.begin() + 200), samples);
    // The last value of the second record: -7 * 99 = -693.
    EXPECT_EQ(r.samples[299], -693);
    EXPECT_TRUE(r.layout.gaps.empty());
}

TEST(MiniSeedRecords, DamagedRecordsAreRefusedOrLeftOutWithTheirReason) {
    std::vector<std::int32_t> samples(100, 3);
    const MiniSeedRecordFields good = RecordFields(11, true, 100);
    // A sound 512-byte record of seven frames; the rows below each spoil a copy of it.
    const auto goodRecord = MakeMiniSeedDataRecord(good, EncodeSteim2(true, samples, 7));
    struct Row {
        // Takes the vector itself, since one of the damages shortens it.
        const char* name;
        std::function<void(std::vector<std::uint8_t>&)> damage;
        const char* szReason;
        RefusalKind kind;
    };
    // The offsets are those of the fixed header and of the blockette at 48: sample count at 30,
    // rate factor at 32, rate multiplier at 34, first blockette at 46, then the blockette's type
    // at 48, its next position at 50, encoding at 52 and length exponent at 54. The looping chain
    // names byte 48 as its own successor. The row without blockette 1000 finds so few samples
    // because Steim1 takes a code 3 word as one difference, where Steim2 packs several into it.
    const std::vector<Row> rows = {
        {.name = "bad nibble",
         .damage =
             [](auto& b) { b[64 + 12] = 0xC0 | (b[64 + 12] & 0x3F); },  // word 3: code 3, nibble 3
         .szReason = "record 1: Steim2 frame 0: bad nibble; its samples are left out",
         .kind = RefusalKind::Damaged},
        {.name = "more samples than the frames hold",
         .damage = [](auto& b) { Put16(b, 30, 5000, true); },
         .szReason = "record 1: Steim2: the frames hold 100 samples, the header states 5000; its "
                     "samples are left out",
         .kind = RefusalKind::Damaged},
        {.name = "chain that loops",
         .damage = [](auto& b) { Put16(b, 50, 48, true); },
         .szReason = "record 1: blockette at byte 48 overlaps the one before it",
         .kind = RefusalKind::Damaged},
        {.name = "chain beyond the file",
         .damage = [](auto& b) { Put16(b, 46, 60000, true); },
         .szReason = "record 1: blockette at byte 60000 lies beyond the file",
         .kind = RefusalKind::Damaged},
        {.name = "record length out of range",
         .damage = [](auto& b) { b[54] = 40; },
         .szReason = "record 1: record length 2^40 is not supported",
         .kind = RefusalKind::Unsupported},
        {.name = "unsupported encoding",
         .damage = [](auto& b) { b[52] = 30; },
         .szReason = "record 1: encoding 30 (SRO) is not supported",
         .kind = RefusalKind::UnsupportedEncoding},
        // Read as Steim1, the encoding assumed without blockette 1000: these Steim2 frames
        // do not decode as such.
        {.name = "no blockette 1000",
         .damage = [](auto& b) { Put16(b, 48, 100, true); },
         .szReason = "record 1: Steim1: the frames hold 18 samples, the header states 100; its "
                     "samples are left out",
         .kind = RefusalKind::Damaged},
        {.name = "fractional rate",
         .damage =
             [](auto& b) {
                 // A negative factor is a period in seconds: -10 with multiplier 1 means one
                 // sample in ten seconds, a rate of 0.1. The cast stores -10 in two's complement.
                 Put16(b, 32, static_cast<std::uint16_t>(-10), true);
                 Put16(b, 34, 1, true);
             },
         .szReason = "the sampling rate 0.1 is not a whole number of samples per second from 1 "
                     "to 1000",
         .kind = RefusalKind::Unsupported},
        {.name = "cut in the record",
         .damage = [](auto& b) { b.resize(300); },
         .szReason = "record 1: cut off after 300 of its 512 bytes",
         .kind = RefusalKind::Damaged},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto record = goodRecord;
        row.damage(record);
        // With the spoiled record alone in the file there is nothing else to show, so the file as
        // a whole is refused with the reason of that record.
        const Read alone = ReadFile(record);
        EXPECT_FALSE(alone.bOk);
        EXPECT_EQ(alone.refusal.strReason, row.szReason);
        EXPECT_EQ(alone.refusal.kind, row.kind);
        // After a sound record, the damage costs only what it spoils.
        std::vector<std::uint8_t> file = goodRecord;
        file.insert(file.end(), record.begin(), record.end());
        const Read after = ReadFile(file);
        // Either outcome is allowed here, as some damage may still refuse the whole file. If it is
        // read, the 100 samples of the sound record must be there and begin with their value 3.
        if (after.bOk) {
            EXPECT_GE(after.samples.size(), 100u);
            EXPECT_EQ(after.samples[0], 3);
        }
    }
}

TEST(MiniSeedRecords, ChannelsAtOtherRatesAndSpansTheDataDoNotJustifyAreRefused) {
    std::vector<std::uint8_t> file = MakeMiniSeedChannel({}, 400, 0);
    MiniSeedRecordFields other;
    // Another channel name makes this a second channel beside HHZ, and only the rate sets it apart
    // from one that could be shown with it.
    other.channel = "HHN";
    other.nFactor = 200;
    const auto n = MakeMiniSeedChannel(other, 400, 0);
    file.insert(file.end(), n.begin(), n.end());
    Read r = ReadFile(file);
    EXPECT_FALSE(r.bOk);
    EXPECT_EQ(r.refusal.strReason,
              "the channels have different sampling rates: XX.ST1.00.HHZ 100, XX.ST1.00.HHN 200");
    EXPECT_EQ(r.refusal.kind, RefusalKind::Unsupported);

    // 400 samples, then 400 more a year later: no gap may ask for that much memory.
    file = MakeMiniSeedChannel({}, 400, 0);
    // Only the year changes, so the second stretch starts 365 days = 31536000 s after the first.
    // Its 400 samples at 100 per second add 4 s, which makes the 31536004 s in the reason; at that
    // rate the span would take over three thousand million samples.
    MiniSeedRecordFields later;
    later.nYear = 2015;
    const auto far = MakeMiniSeedChannel(later, 400, 0);
    file.insert(file.end(), far.begin(), far.end());
    r = ReadFile(file);
    EXPECT_FALSE(r.bOk);
    EXPECT_NE(
        r.refusal.strReason.find("the records span 31536004.000 s from 2014-03-05T10:30:00.000Z"),
        std::string::npos)
        << r.refusal.strReason;
    // A kind of its own: the records are readable, it is the span between them that is refused.
    EXPECT_EQ(r.refusal.kind, RefusalKind::TooLarge);
}

TEST(MiniSeedRecords, ChannelPatterns) {
    struct Row {
        const char* szPattern;
        const char* code;
        bool bMatch;
    };
    // The rows fix three rules. A star matches a run of characters, dots included, so *.HHZ covers
    // network, station and location; it also matches nothing, as for the empty location. A
    // question mark stands for one character. The pattern has to cover the whole code, so HHZ does
    // not match HHZZ.
    for (const Row& row : {
             Row{.szPattern = "XX.VIK01.00.HH?", .code = "XX.VIK01.00.HHZ", .bMatch = true},
             Row{.szPattern = "XX.VIK01.00.HH?", .code = "XX.VIK01.00.BHZ", .bMatch = false},
             Row{.szPattern = "*.HHZ", .code = "XX.VIK01.00.HHZ", .bMatch = true},
             Row{.szPattern = "*", .code = "XX.VIK01..HHZ", .bMatch = true},
             Row{.szPattern = "XX.*.*.HH?", .code = "XX.VIK01..HHE", .bMatch = true},
             Row{.szPattern = "XX.VIK01.00.HHZ", .code = "XX.VIK01.00.HHZ", .bMatch = true},
             Row{.szPattern = "XX.VIK01.00.HHZ", .code = "XX.VIK01.00.HHZZ", .bMatch = false},
         })
        EXPECT_EQ(MatchesChannelPattern(row.szPattern, row.code), row.bMatch)
            << row.szPattern << " " << row.code;
}

// Thousands of channels over two files: grouped by code, listed in the order each code first
// appears (file by file), every record with its channel.
TEST(MiniSeedRecords, ManyChannelsAreGroupedInTheOrderTheyFirstAppear) {
    // File A holds channels 0 to 2999 twice, file B channels 2000 to 3999 once, 4000 different
    // codes in all.
    constexpr std::size_t kInA = 3000, kInB = 2000;
    std::vector<std::size_t> a(kInA), aAgain(kInA), b(kInB);
    for (std::size_t i = 0; i < kInA; ++i) {
        // 7919 and 3000 have no common factor, so each number below 3000 comes up exactly once, in
        // the order 0, 1919, 838 and so on.
        a[i] = (i * 7919) % kInA;  // an order unlike the codes' own
        // The second round runs backwards, so the records of a channel lie at unrelated places in
        // the file.
        aAgain[i] = kInA - 1 - i;
    }
    // 13 and 2000 have no common factor either, so b takes each number from 2000 to 3999 once;
    // those below 3000 are in file A too.
    for (std::size_t i = 0; i < kInB; ++i) b[i] = kInA - 1000 + (i * 13) % kInB;  // 1000 shared
    // Each record 0.1 s long, the next of the same channel 0.1 s later.
    std::vector<std::uint8_t> fileA = MakeManyChannelFile(a, 0);
    // The second argument is the start in ten-thousandths of a second: 1000 is 0.1 s, and the 2000
    // of file B is 0.2 s.
    const std::vector<std::uint8_t> later = MakeManyChannelFile(aAgain, 1000);
    fileA.insert(fileA.end(), later.begin(), later.end());
    const std::vector<std::uint8_t> fileB = MakeManyChannelFile(b, 2000);
    MiniSeedFiles files;
    files[0] = ByteView(fileA.data(), fileA.size());
    files[1] = ByteView(fileB.data(), fileB.size());
    auto codeOf = [](std::size_t i) { return "XX." + ManyChannelStation(i) + ".00.HHZ"; };

    // File A lists its codes in the order of its first round; file B adds only the ones A does not
    // have, in B's own order.
    std::vector<std::string> expected;
    for (std::size_t i : a) expected.push_back(codeOf(i));
    for (std::size_t i : b)
        if (i >= kInA)
            expected.push_back(codeOf(i));
    MiniSeedLayout layout;
    std::array<MiniSeedChannelInfo, 3> infos;
    MiniSeedRefusal refusal;
    // Without a choice, more channels than the three slots is a refusal, and its list of codes is
    // what a caller can choose from.
    ASSERT_FALSE(PlanMiniSeed(files, {}, layout, infos, refusal));
    EXPECT_EQ(refusal.channelsToChoose, expected);

    // Three of them chosen: one of file A alone, one in both files, one of file B alone.
    struct Chosen {
        std::string code;
        std::size_t nRecords;
        std::uint32_t nFirstFile;
    };
    // a[5] is 5 * 7919 % 3000 = 595, below 2000 and so in file A alone, with two records. 2990 is
    // in both files, two records in A and one in B. 3500 is in B alone, whose index is 1.
    std::vector<Chosen> chosen = {
        {codeOf(a[5]), 2, 0}, {codeOf(kInA - 10), 3, 0}, {codeOf(kInA + 500), 1, 1}};
    MiniSeedChoice choice;
    for (const Chosen& c : chosen) choice.patterns.push_back(c.code);
    // The position in the expected list; each chosen code occurs there, so the search does not run
    // to the end.
    const auto rank = [&](const Chosen& c) {
        return std::find(expected.begin(), expected.end(), c.code) - expected.begin();
    };
    // The plan fills its slots by first appearance and not in the order the patterns were given,
    // so the expectations are put in that order first.
    std::sort(chosen.begin(), chosen.end(),
              [&](const Chosen& x, const Chosen& y) { return rank(x) < rank(y); });
    ASSERT_TRUE(PlanMiniSeed(files, choice, layout, infos, refusal)) << refusal.strReason;
    for (std::size_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(chosen[k].code);
        EXPECT_EQ(layout.aCode[k], chosen[k].code);
        // An ASSERT, since front() and the loop below need the records to be there.
        ASSERT_EQ(layout.aRecords[k].size(), chosen[k].nRecords);
        EXPECT_EQ(layout.aRecords[k].front().nFile, chosen[k].nFirstFile);
        // Starts of 0, 0.1 and 0.2 s lie 100000 microseconds apart, across the two files as well.
        // A channel with one record has no pair to compare.
        for (std::size_t r = 1; r < chosen[k].nRecords; ++r)
            EXPECT_EQ(layout.aRecords[k][r].nStartUs - layout.aRecords[k][r - 1].nStartUs, 100000);
    }
}

// The detector takes what has a data record's fixed header: quality D, R, Q, M or a blank, in
// either byte order; the reader then decides, and a record without blockette 1000 is read as
// Steim1, which these INT32 samples are not.
TEST(MiniSeedRecords, DetectorAndReaderAcceptTheSameRecords) {
    struct Row {
        char cQuality;
        bool bBig;
        std::uint16_t nBlockette;
        bool bAccepted;
        // Takes the value of bAccepted unless a row sets it, so it has to be declared after it.
        // Only the row in which detector and reader differ spells it out.
        bool bDetected = bAccepted;
    };
    for (const Row& row :
         {Row{.cQuality = 'D', .bBig = false, .nBlockette = 1000, .bAccepted = true},
          Row{.cQuality = 'M', .bBig = true, .nBlockette = 1000, .bAccepted = true},
          Row{.cQuality = ' ', .bBig = true, .nBlockette = 1000, .bAccepted = true},
          Row{.cQuality = 'Q', .bBig = false, .nBlockette = 1000, .bAccepted = true},
          Row{.cQuality = 'V', .bBig = true, .nBlockette = 1000, .bAccepted = false},
          Row{.cQuality = 'D',
          .bBig = true,
          .nBlockette = 100,
          .bAccepted = false,
          .bDetected = true}}) {
        SCOPED_TRACE(std::string(1, row.cQuality) + (row.bBig ? " big" : " little"));
        MiniSeedRecordFields s = RecordFields(3, row.bBig, 10);
        s.cQuality = row.cQuality;
        // With type 100 the fixed header stays as it was, which is enough for the detector, but
        // the reader no longer finds an encoding stated.
        s.nBlocketteType = row.nBlockette;
        const auto record =
            MakeMiniSeedDataRecord(s, EncodeSamples(3, row.bBig, std::vector<double>(10, 4)));
        EXPECT_EQ(LooksLikeMiniSeedRecord(record.data(), record.size()), row.bDetected);
        EXPECT_EQ(ReadFile(record).bOk, row.bAccepted);
    }
}

// A file is refused from its first bytes only when they settle the detector's verdict: a
// blockette chain that leads past them leaves it to the whole file.
TEST(MiniSeedRecords, FirstBytesRuleOutOnlyWhatTheDetectorRefusesWhole) {
    // An 8192-byte record whose blockette 1000 sits at byte 5000, past the probed bytes.
    MiniSeedRecordFields s = RecordFields(3, false, 0, 13);
    std::vector<std::uint8_t> farChain = MakeMiniSeedRecord(s, {});
    // Moves the 8 bytes of blockette 1000 from 48 to 5000, clears the old place, then points the
    // header's first-blockette field at byte 46 to the new one. The copy has to come before the
    // clearing.
    std::copy_n(farChain.begin() + 48, 8, farChain.begin() + 5000);
    std::fill_n(farChain.begin() + 48, 8, std::uint8_t{0});
    PutLe16(farChain, 46, 5000);
    // The detector must accept the record as a whole; otherwise ruling it out from its first bytes
    // would be no mistake and the rows below would prove nothing.
    ASSERT_TRUE(LooksLikeMiniSeed(farChain.data(), farChain.size()));
    const std::vector<std::uint8_t> zeros(kProbeBytes, 0);
    const std::vector<std::uint8_t> plain = MakeMiniSeedRecord(RecordFields(3, false, 0), {});
    struct Row {
        const char* szName;
        const std::vector<std::uint8_t>* pBytes;
        // nHave is how many bytes the check may look at, nFileLength how long the file is said to
        // be. When they are equal, nothing more can follow.
        std::size_t nHave;
        std::uint64_t nFileLength;
        bool bRuledOut;
    };
    // Only the long run of zeros is ruled out: a full fixed header is there and is not that of a
    // data record. Twenty zeros of a longer file are fewer than the 48 bytes of that header, so
    // they settle nothing. 2500 << 20 is 2621440000, more than an int holds, hence the ull suffix.
    for (const Row& row : {
             Row{.szName = "a record",
            .pBytes = &plain,
            .nHave = plain.size(),
            .nFileLength = 1u << 30,
            .bRuledOut = false},
             Row{.szName = "zeros of a long file",
             .pBytes = &zeros,
             .nHave = zeros.size(),
             .nFileLength = 2500ull << 20,
             .bRuledOut = true},
             Row{.szName = "a chain past the probe",
             .pBytes = &farChain,
             .nHave = kProbeBytes,
             .nFileLength = farChain.size(),
             .bRuledOut = false},
             Row{.szName = "the same record whole",
             .pBytes = &farChain,
             .nHave = farChain.size(),
             .nFileLength = farChain.size(),
             .bRuledOut = false},
             // A data record's header: the reader says why the cut record is refused.
             Row{.szName = "a chain past the end of a cut file",
             .pBytes = &farChain,
             .nHave = kProbeBytes,
             .nFileLength = kProbeBytes,
             .bRuledOut = false},
             Row{.szName = "less than a fixed header of a longer file",
             .pBytes = &zeros,
             .nHave = 20,
             .nFileLength = 1000,
             .bRuledOut = false},
         }) {
        EXPECT_EQ(FirstBytesRuleOutMiniSeed(row.pBytes->data(), row.nHave, row.nFileLength),
                  row.bRuledOut)
            << row.szName;
    }
}

}  // namespace
