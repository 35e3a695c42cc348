// SPDX-License-Identifier: GPL-3.0-or-later
// Files as archives and data centres hold them: log records among the data, SEED volumes with
// control headers, records without blockette 1000, noise records and damaged records. Each is
// read by the field's own library too, and every sample it gives must sit at its time here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "LibmseedOracle.h"
#include "core/dsp/AmplitudeSpectrum.h"
#include "core/dsp/AmplitudeSpectrumText.h"
#include "core/formats/miniseed/MiniSeedChannels.h"
#include "core/formats/miniseed/MiniSeedRecord.h"
#include "core/inspect/DataTable.h"
#include "core/loading/LoadingPipeline.h"
#include "core/model/TremvikState.h"
#include "core/startup/RecordingSummary.h"
#include "core/startup/Startup.h"
#include "core/view/TraceSpan.h"
#include "support/FakeFrame.h"
#include "support/MiniSeedRecordBuilder.h"
#include "support/NativeFile.h"

using namespace tremvik;

namespace {

// What one run of our reader gives. When bOk is false, refusal holds the reason and the channel
// vectors stay empty; when it is true, each of the three vectors holds layout.nSamples values,
// including those of slots that the file does not use.
struct Loaded {
    bool bOk = false;
    MiniSeedLayout layout;
    MiniSeedRefusal refusal;
    std::array<std::vector<std::int32_t>, 3> channels;
};

// Reads one file the way the loader does, in two steps. PlanMiniSeed walks the records and works
// out the grid; its nSamples then sizes the buffers that DecodeMiniSeed writes into. Only the
// first file slot is set, so every test here puts all its channels into one byte vector. The slot
// is a view of the caller's bytes, which must stay unchanged until decoding is done.
Loaded Load(const std::vector<std::uint8_t>& file) {
    Loaded l;
    MiniSeedFiles files;
    files[0] = ByteView(file.data(), file.size());
    std::array<MiniSeedChannelInfo, 3> infos;
    l.bOk = PlanMiniSeed(files, {}, l.layout, infos, l.refusal);
    if (!l.bOk)
        return l;
    std::array<std::int32_t*, 3> out{};
    for (std::size_t k = 0; k < 3; ++k) {
        // All three slots get a zeroed buffer, also for a one-channel file, and the pointer is
        // taken after assign, because assign may move the storage.
        l.channels[k].assign(l.layout.nSamples, 0);
        out[k] = l.channels[k].data();
    }
    DecodeMiniSeed(files, l.layout, out);
    return l;
}

// Every sample the library reads, at the index its time gives on the loaded grid; the count
// of samples compared.
std::size_t ExpectSamplesAtTheirTimes(const Loaded& l,
                                      const std::vector<oracle::OracleFileRecord>& records) {
    // The count is returned because the loop alone proves little: an empty record list would
    // compare nothing and fail nothing. Callers therefore hold the count against the number of
    // samples they expect.
    std::size_t nCompared = 0;
    for (const oracle::OracleFileRecord& r : records) {
        const auto it = std::find(l.layout.aCode.begin(), l.layout.aCode.end(), r.strCode);
        EXPECT_NE(it, l.layout.aCode.end()) << r.strCode;
        // EXPECT_NE does not end the function, so an unknown channel code must be passed over
        // here, before the iterator is turned into an index past the last channel.
        if (it == l.layout.aCode.end())
            continue;
        const auto& channel = l.channels[static_cast<std::size_t>(it - l.layout.aCode.begin())];
        // Microseconds from the start of the grid become a sample index: a record 8 s in at 100
        // sps gives 8000000 * 100 / 1000000 = 800. The division drops the fraction, so a record
        // 0.375 s off a 1 sps grid still compares from index 0, which the shifted-channel test
        // relies on.
        const long long nFirst =
            (r.nStartUs - l.layout.nStartUs) * static_cast<long long>(l.layout.nRate) / 1000000;
        for (std::size_t i = 0; i < r.values.size(); ++i) {
            // A record that starts a sample or more before the grid has a negative nFirst, which
            // becomes a huge unsigned index. It fails the bound check on its first sample and the
            // loop stops, so the channel is not read outside its range.
            const std::size_t nAt = static_cast<std::size_t>(nFirst) + i;
            EXPECT_LT(nAt, channel.size());
            if (nAt >= channel.size())
                break;
            // The cast cuts off fractions, so this comparison suits integer encodings, whose
            // values a double holds exactly. The float test below compares its values itself.
            EXPECT_EQ(channel[nAt], static_cast<std::int32_t>(r.values[i]))
                << r.strCode << " sample " << nAt;
            ++nCompared;
        }
    }
    return nCompared;
}

// Cuts a file into copies of nLength bytes each, which a test can reorder or alter without
// touching the source. A shorter tail is dropped: 1200 bytes at 512 give two records and leave 176
// bytes out. nLength must not be 0, or the loop would not advance.
std::vector<std::vector<std::uint8_t>> Records(const std::vector<std::uint8_t>& file,
                                               std::size_t nLength) {
    std::vector<std::vector<std::uint8_t>> out;
    for (std::size_t at = 0; at + nLength <= file.size(); at += nLength)
        out.emplace_back(file.begin() + static_cast<std::ptrdiff_t>(at),
                         file.begin() + static_cast<std::ptrdiff_t>(at + nLength));
    return out;
}

// Both arguments must be different vectors, since insert may not take its range from the vector it
// grows.
void Append(std::vector<std::uint8_t>& file, const std::vector<std::uint8_t>& more) {
    file.insert(file.end(), more.begin(), more.end());
}

// Three channels of a minute at 100 sps, Steim2 in 512-byte records, with log records before
// them and between every fourth record.
TEST(MiniSeedArchiveFiles, LogRecordsFirstAndInTheMiddleArePassedOver) {
    oracle::PackOptions o;
    o.nRecordLength = 512;
    o.dSamplingRate = 100.0;
    o.nEncoding = 11;
    o.nByteOrder = 1;
    // Copied after the length, rate and byte order are set, so that the log records have the same
    // 512 bytes as the data records around them.
    oracle::PackOptions log = o;
    log.channel = "LOG";
    log.location = "";
    const std::vector<std::uint8_t> logRecord =
        oracle::PackText("2014-03-05 10:30:00 GPS lock regained, clock quality 90%", log);
    // The text must fit one record: the loop below adds one to nLogs for each copy it appends, and
    // the refusal text further down counts two records for two copies.
    ASSERT_EQ(logRecord.size(), 512u);

    std::vector<std::uint8_t> file = logRecord;
    std::uint32_t nLogs = 1;
    std::size_t nData = 0;
    for (const char* szChannel : {"HHZ", "HHN", "HHE"}) {
        o.channel = szChannel;
        const auto channel = oracle::Pack(oracle::QuietTrace(6000, 5), o);
        ASSERT_FALSE(channel.empty());
        for (const auto& record : Records(channel, 512)) {
            Append(file, record);
            // nData runs on over all three channels, so a log record follows every fourth data
            // record of the whole file, wherever a channel begins. The count in nLogs started at 1
            // for the record at the head of the file.
            if (++nData % 4 == 0) {
                Append(file, logRecord);
                ++nLogs;
            }
        }
    }
    const Loaded l = Load(file);
    ASSERT_TRUE(l.bOk) << l.refusal.strReason;
    EXPECT_EQ(l.layout.aCode[0], "XX.ST1.00.HHZ");
    EXPECT_EQ(l.layout.aCode[1], "XX.ST1.00.HHN");
    EXPECT_EQ(l.layout.aCode[2], "XX.ST1.00.HHE");
    EXPECT_EQ(l.layout.nSamples, 6000u);
    EXPECT_EQ(l.layout.nSkipped, nLogs);
    EXPECT_TRUE(l.layout.gaps.empty());
    EXPECT_TRUE(l.layout.warnings.empty()) << l.layout.warnings.front();
    // Three channels of 6000 samples. The library's list leaves text records out, so the total
    // holds only if no log record displaced or replaced a data sample.
    EXPECT_EQ(ExpectSamplesAtTheirTimes(l, oracle::ReadFileRecords(file)), 18000u);

    // Only log records: refused with that reason.
    std::vector<std::uint8_t> onlyLog = logRecord;
    Append(onlyLog, logRecord);
    const Loaded none = Load(onlyLog);
    EXPECT_FALSE(none.bOk);
    EXPECT_EQ(none.refusal.strReason,
              "no waveform records, only 2 records of log text, opaque data or noise");

    // --info counts them.
    TempFolder dir;
    TremvikState state;
    FakeFrame frame;
    std::string text;
    ASSERT_TRUE(SummariseFiles(state, frame, {dir.Write("log.mseed", file)}, {}, text))
        << (frame.reasons.empty() ? "" : frame.reasons.front());
    EXPECT_NE(
        text.find("Skipped\t" + std::to_string(nLogs) + " records (log text, opaque, noise)\n"),
        std::string::npos)
        << text;
    // A skipped log record takes no time on the grid, so the summary must not list a gap where one
    // stood.
    EXPECT_EQ(text.find("Gap"), std::string::npos) << text;
}

// One channel of 36000 samples at 10 sps in 512-byte Steim1 records; one record damaged in the
// middle costs that record only, with a warning naming its bytes.
TEST(MiniSeedArchiveFiles, ADamagedRecordIsSkippedNotTheRestOfTheFile) {
    oracle::PackOptions o;
    o.nRecordLength = 512;
    o.dSamplingRate = 10.0;
    const std::vector<std::uint8_t> good = oracle::Pack(oracle::RandomWalk(36000, 9), o);
    ASSERT_FALSE(good.empty());
    struct Row {
        const char* szName;
        // A plain function pointer is enough because the lambdas in the rows capture nothing; nAt
        // is the byte offset at which the damaged record begins.
        void (*damage)(std::vector<std::uint8_t>&, std::size_t nAt);
    };
    // Offset 2 lies within the six-digit sequence number that opens a record. Offset 20 is where
    // the start time begins, and four bytes of 0xFF make both its year and its day of year 65535,
    // in either byte order.
    const Row rows[] = {
        {"bad sequence number", [](auto& b, std::size_t at) { b[at + 2] = 'X'; }},
        {"damaged start date", [](auto& b, std::size_t at) { std::fill_n(&b[at + 20], 4, 0xFF); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.szName);
        // Each row damages a fresh copy; otherwise the second row would carry the first row's
        // damage as well.
        std::vector<std::uint8_t> file = good;
        // Offset 5120 counts from zero while the warning counts records from one: ten whole
        // records come before it, and its last byte is 5120 + 511 = 5631.
        const std::size_t nAt = 10 * 512;  // record 11
        row.damage(file, nAt);
        const Loaded l = Load(file);
        ASSERT_TRUE(l.bOk) << l.refusal.strReason;
        ASSERT_FALSE(l.layout.warnings.empty());
        // rfind with position 0 returns 0 only when the warning starts with this text, so whatever
        // follows it in the message may change freely.
        EXPECT_EQ(
            l.layout.warnings[0].rfind("bytes 5120 to 5631 skipped: record 11 does not parse", 0),
            0u)
            << l.layout.warnings[0];
        const auto records = oracle::ReadFileRecords(file);
        std::size_t nOracle = 0;
        for (const auto& r : records) nOracle += r.values.size();
        // The library must lose samples to the damage too, otherwise the gap check below would
        // expect a gap of zero samples.
        EXPECT_LT(nOracle, 36000u);
        EXPECT_EQ(ExpectSamplesAtTheirTimes(l, records), nOracle);
        ASSERT_EQ(l.layout.gaps.size(), 1u);
        // The damaged record has good records on both sides, so the grid keeps its full length and
        // the missing samples form a single gap: what the library read and what the gap covers add
        // up to the 36000 written.
        EXPECT_EQ(l.layout.gaps[0].nCount, 36000u - nOracle);
    }
}

constexpr std::size_t kVolumeRecord = 512;

// The control headers of a one-station volume: volume, dictionary (one Steim2 entry, code 1)
// and station with one channel using it.
std::vector<std::uint8_t> VolumeHeaders() {
    // The blockette texts are made of fixed-width fields, with a tilde ending those of variable
    // length, so an edit must keep each field's width. The last argument numbers the three records
    // 1 to 3, which makes the first data record after them the fourth record of the file.
    std::vector<std::uint8_t> file =
        MakeSeedControlRecord('V',
                              SeedBlockette(10,
                                            " 2.409"
                                            "2014,064,10:30:00.0000~2014,064,11:00:00.0000~~~~") +
                                  SeedBlockette(11, "001ST1  000003"),
                              kVolumeRecord, 1);
    Append(file, MakeSeedControlRecord(
                     'A',
                     SeedBlockette(30,
                                   "Steim2 Integer Compression Format~0001050"
                                   "14F1 P4 W4 D C2 R1 P8 W4 D C2~P0 W4 N15 S2,0,1~T0 X W4~"
                                   "T1 Y4 W1 D C2~T2 W4 I D2~K0 X D30~K1 N0 D30 C2~"
                                   "K2 Y2 D15 C2~K3 Y3 D10 C2~T3 W4 I D2~K0 Y5 D6 C2~"
                                   "K1 Y6 D5 C2~K2 X D2 Y7 D4 C2~K3 X D30~"),
                     kVolumeRecord, 2));
    // In the channel's blockette the 0001 right after the dip of -90.0 is the code of the
    // dictionary entry above. Through this link the reader learns that the data are Steim2 when
    // the records do not say so themselves.
    Append(file, MakeSeedControlRecord(
                     'S',
                     SeedBlockette(50,
                                   "ST1  +64.000000-020.000000  100.00001000Vik station~"
                                   "0013210102014,064~~NXX") +
                         SeedBlockette(52,
                                       "00HHZ0000001Velocity~003004+64.000000-020.000000"
                                       "  100.0  0.0  0.0-90.00001091.0000E+020.0000E+00"
                                       "0000CG~2014,064~~N"),
                     kVolumeRecord, 3));
    return file;
}

// Big-endian Steim2 records of 100 samples each, 512 bytes, as a volume holds them.
std::vector<std::uint8_t> Steim2Records(std::size_t nRecords, bool bWith1000) {
    // bBigEndian and nByteOrder are set together, so that blockette 1000 states the order in which
    // the record is really written. The exponent 9 gives the record length as 2 to the power 9,
    // 512 bytes.
    MiniSeedRecordFields s;
    s.bBigEndian = true;
    s.nByteOrder = 1;
    s.nEncoding = 11;
    s.nExponent = 9;
    s.nSamples = 100;
    std::vector<std::uint8_t> file;
    for (std::size_t r = 0; r < nRecords; ++r) {
        std::vector<std::int32_t> samples(100);
        // The index r * 100 + i runs on from record to record, so the values form one trace:
        // multiples of 3 between -50 and 58 that repeat every 37 samples. Sample 0 of the second
        // record is (100 % 37) * 3 - 50 = 28. A record placed at the wrong time therefore shows up
        // as wrong values.
        for (std::size_t i = 0; i < 100; ++i)
            samples[i] = static_cast<std::int32_t>((r * 100 + i) % 37) * 3 - 50;
        auto record = MakeMiniSeedDataRecord(s, EncodeSteim2(true, samples, 7));
        // Without its blockettes the record states neither its length nor its encoding, and the
        // reader has to find both elsewhere.
        if (!bWith1000)
            RemoveBlockettes(record);
        Append(file, record);
        // Moved on only after the record is built, so that the first record keeps the start in s
        // and each later one begins where the one before it ends.
        AdvanceStart(s, 100);
    }
    return file;
}

TEST(MiniSeedArchiveFiles, SeedVolumesNoiseRecordsAndRecordsWithoutBlockette1000) {
    struct Row {
        const char* szName;
        std::vector<std::uint8_t> file;
        int nFallback;  // what the library is told to assume without blockette 1000
        std::uint32_t nSamples, nSkipped, nControl;
        const char* warning;  // the start of the one warning, or nothing
    };
    std::vector<std::uint8_t> volume = VolumeHeaders();
    Append(volume, Steim2Records(6, true));
    std::vector<std::uint8_t> volumeWithout1000 = VolumeHeaders();
    Append(volumeWithout1000, Steim2Records(6, false));
    // A noise record is a sequence number followed by blanks: the whole record is filled with
    // spaces first and then its first six bytes are overwritten.
    std::vector<std::uint8_t> noiseFirst(512, ' ');
    std::copy_n("000001", 6, noiseFirst.begin());
    Append(noiseFirst, Steim2Records(6, true));
    // Steim1 records without blockette 1000 and no volume: Steim1 is assumed.
    std::vector<std::uint8_t> bare;
    // The loop takes each record by value because RemoveBlockettes changes it. The 2400 samples
    // make six records, the number the expected warning names.
    for (auto record : Records(MakeMiniSeedChannel(MiniSeedRecordFields{}, 2400, 0), 512)) {
        RemoveBlockettes(record);
        Append(bare, record);
    }
    // Each Steim2 file holds 6 * 100 = 600 samples. The volume without blockette 1000 needs a
    // fallback of 11, so that the library decodes Steim2, while our reader gets no such hint and
    // must take the encoding from the dictionary. Its warning names record 4 because three control
    // headers come first.
    const std::vector<Row> rows = {
        {"a SEED volume", volume, 10, 600, 0, 3, nullptr},
        {"a SEED volume without blockette 1000", volumeWithout1000, 11, 600, 0, 3,
         "6 records without blockette 1000 (the first is record 4): each takes its length from "
         "where the next record starts, its encoding Steim2 from the volume's data format "
         "dictionary"},
        {"a noise record first", noiseFirst, 10, 600, 1, 0, nullptr},
        {"records without blockette 1000", bare, 10, 2400, 0, 0,
         "6 records without blockette 1000 (the first is record 1): each takes its length from "
         "where the next record starts; their encoding is not stated, Steim1 is assumed"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.szName);
        // Recognition has to work from the head of the file, which in these rows may be a control
        // header, a noise record or a bare data record.
        EXPECT_TRUE(LooksLikeMiniSeedRecord(row.file.data(), row.file.size()));
        const Loaded l = Load(row.file);
        ASSERT_TRUE(l.bOk) << l.refusal.strReason;
        EXPECT_EQ(l.layout.nChannels, 1u);
        EXPECT_EQ(l.layout.nSamples, row.nSamples);
        EXPECT_EQ(l.layout.nSkipped, row.nSkipped);
        EXPECT_EQ(l.layout.nControlHeaders, row.nControl);
        if (row.warning) {
            ASSERT_EQ(l.layout.warnings.size(), 1u);
            EXPECT_EQ(l.layout.warnings[0], row.warning);
        } else {
            EXPECT_TRUE(l.layout.warnings.empty()) << l.layout.warnings.front();
        }
        const auto records = oracle::ReadFileRecords(row.file, row.nFallback);
        ASSERT_FALSE(records.empty());
        // Comparing against nSamples rather than a plain total shows that every place on the grid
        // was checked, with none left as filler.
        EXPECT_EQ(ExpectSamplesAtTheirTimes(l, records), l.layout.nSamples);
    }
}

// A .0001 s field of 10000: one second more, carried as the library carries it, with a
// warning.
TEST(MiniSeedArchiveFiles, ATenThousandthsFieldOf10000IsCarriedIntoTheSeconds) {
    std::vector<std::uint8_t> file = MakeMiniSeedChannel(MiniSeedRecordFields{}, 1200, 0);
    // Record 2 starts at 10:30:04.0000; written as 10:30:03 and 10000 ten-thousandths.
    file[512 + 26] = 3;
    // Seconds 3 plus 10000 * 0.0001 s make 10:30:04, the record's true start. Both fields are
    // changed together, so the time is the same and only its notation differs.
    PutLe16(file, 512 + 28, 10000);
    const Loaded l = Load(file);
    ASSERT_TRUE(l.bOk) << l.refusal.strReason;
    EXPECT_EQ(l.layout.nSamples, 1200u);
    // Were the field not carried, record 2 would start at 10:30:03, overlap record 1 by 100
    // samples and leave a gap of the same size before record 3.
    EXPECT_TRUE(l.layout.gaps.empty());
    EXPECT_TRUE(l.layout.overlaps.empty());
    ASSERT_EQ(l.layout.warnings.size(), 1u);
    EXPECT_EQ(l.layout.warnings[0],
              "1 records with a .0001 s field of 10000 or more (the first is record 2): carried "
              "into the seconds");
    const auto records = oracle::ReadFileRecords(file);
    ASSERT_EQ(records.size(), 3u);
    // The library must carry the field as well: 400 samples at 100 sps are 4 s, or 4000000
    // microseconds.
    EXPECT_EQ(records[1].nStartUs - records[0].nStartUs, 4000000);
    EXPECT_EQ(ExpectSamplesAtTheirTimes(l, records), 1200u);
}

// Day files whose records span far more time than they hold samples: their gaps are filled
// and listed, every sample at its time.
TEST(MiniSeedArchiveFiles, ADayWithALongOutageAndADayOfThreeTriggersOpen) {
    struct Piece {
        int nHour, nMinute;
        std::size_t nSamples;
    };
    struct Row {
        const char* szName;
        std::vector<Piece> pieces;
        std::size_t nGaps;
    };
    constexpr int kRate = 20;
    const std::vector<Row> rows = {
        {"a 14-hour outage", {{0, 0, 5 * 3600 * kRate}, {19, 0, 5 * 3600 * kRate}}, 1},
        {"three triggers", {{3, 0, 120 * kRate}, {11, 20, 120 * kRate}, {22, 58, 120 * kRate}}, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.szName);
        std::vector<std::uint8_t> file;
        for (const Piece& piece : row.pieces) {
            oracle::PackOptions o;
            o.nRecordLength = 512;
            o.dSamplingRate = kRate;
            o.nEncoding = 11;
            o.nHour = piece.nHour, o.nMinute = piece.nMinute, o.nSecond = 0;
            const auto part = oracle::Pack(oracle::QuietTrace(piece.nSamples, 3), o);
            ASSERT_FALSE(part.empty());
            Append(file, part);
        }
        const Loaded l = Load(file);
        ASSERT_TRUE(l.bOk) << l.refusal.strReason;
        EXPECT_EQ(l.layout.gaps.size(), row.nGaps);
        const Piece& first = row.pieces.front();
        const Piece& last = row.pieces.back();
        // The span runs from the start of the first piece to the end of the last. For the outage
        // it is 19 * 60 * 60 * 20 + 360000 = 1728000 samples, a full day; for the triggers 1198 *
        // 60 * 20 + 2400 = 1440000, of which only 7200 are held.
        const std::size_t nSpan =
            static_cast<std::size_t>(
                ((last.nHour - first.nHour) * 60 + last.nMinute - first.nMinute) * 60 * kRate) +
            last.nSamples;
        EXPECT_EQ(l.layout.nSamples, nSpan);
        std::size_t nHeld = 0;
        for (const Piece& piece : row.pieces) nHeld += piece.nSamples;
        EXPECT_EQ(ExpectSamplesAtTheirTimes(l, oracle::ReadFileRecords(file)), nHeld);
    }
}

}  // namespace

namespace {

// Velocities in m/s of a few micrometres per second, as FLOAT32, with NaN and an infinity in
// the middle: counted in 1e-12, shown true to scale, the file's own values kept.
TEST(MiniSeedArchiveFiles, FloatVelocitiesAreTrueToScaleAndNaNIsAGap) {
    std::vector<double> velocities(18000);
    for (std::size_t i = 0; i < velocities.size(); ++i)
        velocities[i] = 3e-6 * std::sin(static_cast<double>(i) * 0.013) *
                        std::exp(-static_cast<double>(i) / 9000.0);
    // At 100 sps, index 5000 is 50 s after 10:30:00 and the two samples last 0.020 s; index 9000
    // is 90 s in and lasts 0.010 s. The infinity is expected under the same NaN heading in the
    // summary.
    velocities[5000] = std::nan("");
    velocities[5001] = std::nan("");
    velocities[9000] = -INFINITY;
    oracle::PackOptions o;
    o.nRecordLength = 512;
    o.dSamplingRate = 100.0;
    o.nEncoding = 4;
    const std::vector<std::uint8_t> file = oracle::PackFloats(velocities, o);
    ASSERT_FALSE(file.empty());

    TempFolder dir;
    const std::string path = dir.Write("velocity.mseed", file);
    TremvikState state;
    state.nScreenWidth = 1280;
    FakeFrame frame;
    std::string text;
    ASSERT_TRUE(SummariseFiles(state, frame, {path}, {}, text));
    EXPECT_NE(text.find("NaN\t1\t2014-03-05T10:30:50.000Z\t0.020\n"), std::string::npos) << text;
    EXPECT_NE(text.find("NaN\t1\t2014-03-05T10:31:30.000Z\t0.010\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Scale\t1\t1e-12 per count"), std::string::npos) << text;

    TremvikState opened;
    opened.nScreenWidth = 1280;
    FakeFrame window;
    ASSERT_TRUE(OpenCommandLineFiles(opened, window, {path}));
    EXPECT_EQ(opened.aUnits[0].dPerCount, 1e-12);
    const auto records = oracle::ReadFileRecords(file);
    std::vector<double> expected;
    // The expected values come from the written file, not from velocities, because storing them as
    // FLOAT32 has already rounded them.
    for (const auto& r : records) expected.insert(expected.end(), r.values.begin(), r.values.end());
    ASSERT_EQ(expected.size(), 18000u);
    const std::vector<double>& own = opened.buffers.values[0];
    ASSERT_EQ(own.size(), 18000u);
    int nMostCounts = 0;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const std::int32_t n = opened.buffers.loaded[0][i];
        nMostCounts = std::max(nMostCounts, std::abs(n));
        // Tested before the rounding below, since converting a NaN or an infinity to an integer is
        // undefined. Index i - 1 exists because the first such sample is 5000, and sample 5001 is
        // held against 5000, so a run repeats the last finite sample before it.
        if (!std::isfinite(expected[i])) {
            EXPECT_FALSE(std::isfinite(own[i])) << i;
            EXPECT_EQ(n, opened.buffers.loaded[0][i - 1]) << "a NaN is filled like a gap, " << i;
            continue;
        }
        EXPECT_EQ(own[i], expected[i]) << i;
        EXPECT_EQ(n, static_cast<std::int32_t>(std::round(expected[i] / 1e-12))) << i;
    }
    // The largest velocity is just under 3e-6 m/s, which at 1e-12 per count is nearly 3000000
    // counts. The bounds catch a scale too coarse to show the shape as well as one that lets
    // counts pass 8388608, which is 2 to the power 23.
    EXPECT_GT(nMostCounts, 1000000);
    EXPECT_LE(nMostCounts, 8388608);
    // The neighbours 5000 and 5001 form one filled stretch and 9000 another.
    EXPECT_EQ(opened.filled.size(), 2u);

    // The data table lists the file's values with the digits that read back as the same float.
    const DataTable table = TakeDataTable(opened, DataTableMode::Decimal, {100, 102});
    for (std::uint32_t r = 0; r < 2; ++r) {
        const std::string cell = DataTableCellText(table, r, 1);
        // Both sides are narrowed to float: the cell has just enough digits to bring back the same
        // float, not the same double.
        EXPECT_EQ(static_cast<float>(std::strtod(cell.c_str(), nullptr)),
                  static_cast<float>(expected[100 + r]))
            << cell;
        EXPECT_NE(cell.find('e'), std::string::npos) << cell;
    }
    // The amplitude text gives the value, not counts.
    opened.view.bCounts = true;
    const std::string amplitude = AmplitudeText(opened.view);
    EXPECT_NE(amplitude.find("e-"), std::string::npos) << amplitude;
    EXPECT_EQ(amplitude.find("counts"), std::string::npos) << amplitude;

    // So does the spectrum: its peak is of the order of the velocities, not of counts.
    SpectrumWindowState spectrum;
    ReadSpectrumTitles(spectrum, opened.Recording().aChannelCode);
    ComputeSpectrumValues(spectrum, opened, {0, 4096, 4096});
    const std::string peak = SpectrumPeakText(spectrum);
    // The number stands after the last comma and space of the peak text; strtod stops at the first
    // character that does not belong to it, so a unit may follow.
    const double dPeak = std::strtod(peak.substr(peak.rfind(", ") + 2).c_str(), nullptr);
    EXPECT_GT(dPeak, 1e-7) << peak;
    EXPECT_LT(dPeak, 1e-2) << peak;
    EXPECT_EQ(peak.find("counts"), std::string::npos) << peak;
}

}  // namespace

namespace {

// A 1 sps channel whose samples lie 0.375 s after the grid of the others: drawn at the nearest
// sample, 0.375 s early, and said so.
TEST(MiniSeedArchiveFiles, AChannelOffTheGridIsReportedWithItsShift) {
    std::vector<std::uint8_t> file;
    for (const char* szChannel : {"LHZ", "LHN", "LHE"}) {
        oracle::PackOptions o;
        o.nRecordLength = 512;
        o.dSamplingRate = 1.0;
        o.channel = szChannel;
        // The third letter of the channel code picks out LHE alone. 375000 us is a whole number of
        // 100 us steps, so the record header holds it without blockette 1001.
        o.nMicroseconds = szChannel[2] == 'E' ? 375000 : 0;
        Append(file, oracle::Pack(oracle::QuietTrace(600, 4), o));
    }
    const Loaded l = Load(file);
    ASSERT_TRUE(l.bOk) << l.refusal.strReason;
    ASSERT_EQ(l.layout.shifts.size(), 1u);
    EXPECT_EQ(l.layout.shifts[0].nChannel, 3u);
    // The sign tells the direction: negative means drawn earlier than recorded. Channels are
    // numbered from 1 here, so the third is 3 and not 2.
    EXPECT_EQ(l.layout.shifts[0].nUs, -375000);
    EXPECT_EQ(ShiftedChannelsText(l.layout),
              "Channel 3 is drawn 0.375 s early: its samples are not on channel 1's grid.");
    EXPECT_TRUE(l.layout.gaps.empty()) << "no one-sample gaps instead of the shift";
    EXPECT_EQ(ExpectSamplesAtTheirTimes(l, oracle::ReadFileRecords(file)), 1800u);

    TempFolder dir;
    TremvikState state;
    FakeFrame frame;
    std::string text;
    ASSERT_TRUE(SummariseFiles(state, frame, {dir.Write("shift.mseed", file)}, {}, text));
    EXPECT_NE(text.find("Shift\tXX.ST1.00.LHE\t-0.375000\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("Gap"), std::string::npos) << text;
}

}  // namespace

namespace {

// A second stretch of other data that repeats the last 2 s of the first: the first record's
// samples are kept, and the stretch is drawn in its own band.
TEST(MiniSeedArchiveFiles, AnOverlapWithDifferentDataKeepsTheFirstAndIsShown) {
    oracle::PackOptions o;
    o.nRecordLength = 512;
    o.dSamplingRate = 100.0;
    const std::vector<std::int32_t> first = oracle::QuietTrace(1000, 1);
    std::vector<std::int32_t> second = oracle::QuietTrace(300, 2);
    // The offset makes the repeated stretch clearly different from the first, so the values show
    // which record was kept.
    for (auto& v : second) v += 5000;
    std::vector<std::uint8_t> file = oracle::Pack(first, o);
    // At 100 sps, 8 s is sample 800, so the second stretch covers samples 800 to 1099. Of these,
    // 800 to 999 were already held by the first, which gives 200 overlapping samples and a total
    // of 1100.
    o.nSecond = 8;  // sample 800
    Append(file, oracle::Pack(second, o));
    const Loaded l = Load(file);
    ASSERT_TRUE(l.bOk) << l.refusal.strReason;
    ASSERT_EQ(l.layout.overlaps.size(), 1u);
    EXPECT_EQ(l.layout.overlaps[0].nFirst, 800u);
    EXPECT_EQ(l.layout.overlaps[0].nCount, 200u);
    ASSERT_EQ(l.layout.nSamples, 1100u);
    std::vector<std::int32_t> expected = first;
    // The first 200 samples of the second stretch fall on the overlap and are dropped; the rest
    // continues from sample 1000.
    expected.insert(expected.end(), second.begin() + 200, second.end());
    EXPECT_EQ(l.channels[0], expected);

    TempFolder dir;
    TremvikState state;
    // The screen size and strip heights are set by hand before opening, as no real window supplies
    // them and the column functions below need a visible span to work on.
    state.nScreenWidth = 1280;
    state.nScreenHeight = 800;
    for (auto& strip : state.view.aStrip) strip.nHeight = 200;
    FakeFrame frame;
    ASSERT_TRUE(OpenCommandLineFiles(state, frame, {dir.Write("overlap.mseed", file)}));
    ASSERT_EQ(state.overlapped.size(), 1u);
    EXPECT_EQ(state.overlapped[0].nFirst, 800u);
    const TraceSpan span = VisibleTraceSpan(state);
    ASSERT_FALSE(span.Empty());
    EXPECT_FALSE(OverlapColumns(state, span, 0).empty());
    // An overlap has real samples throughout, so the same view must not mark any column as filled.
    EXPECT_TRUE(FilledColumns(state, span, 0).empty());
    EXPECT_EQ(StretchLegendText(false, true), "violet: overlap, first record shown");
}

}  // namespace
