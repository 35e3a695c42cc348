// SPDX-License-Identifier: GPL-3.0-or-later
// Every encoding, word order and record length the reader takes, and files of several
// channels with gaps, overlaps and later starts, against the field's own library: the same
// samples one for one, each at the time the library gives it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "LibmseedOracle.h"
#include "core/formats/miniseed/MiniSeedChannels.h"
#include "core/formats/miniseed/MiniSeedRecord.h"
#include "core/startup/RecordingSummary.h"
#include "core/startup/Startup.h"
#include "support/PipelineFixture.h"

using namespace tremvik;

namespace {

// When bOk is false, refusal tells why and channels stay empty. When it is true, all three arrays
// hold layout.nSamples values, including the arrays of channels the file does not have.
struct Loaded {
    bool bOk = false;
    MiniSeedLayout layout;
    MiniSeedRefusal refusal;
    std::array<std::vector<std::int32_t>, 3> channels;
};

// Runs the reader's two steps as one call: the plan works out channels, start and length from the
// files, and the decode then fills arrays of that length. The file sits in slot 0 and the other
// two slots stay empty. With no patterns the plan gets no choice of channels.
Loaded Load(const std::vector<std::uint8_t>& file, std::vector<std::string> patterns = {}) {
    Loaded l;
    MiniSeedFiles files;
    // The view points into the caller's vector without copying, so the file must outlive both the
    // plan and the decode below.
    files[0] = ByteView(file.data(), file.size());
    MiniSeedChoice choice;
    choice.patterns = std::move(patterns);
    std::array<MiniSeedChannelInfo, 3> infos;
    l.bOk = PlanMiniSeed(files, choice, l.layout, infos, l.refusal);
    if (!l.bOk)
        return l;
    std::array<std::int32_t*, 3> out{};
    for (std::size_t k = 0; k < 3; ++k) {
        // The sizes come from the plan, so this cannot be done earlier. The pointer is taken after
        // the assign because the assign allocates the storage it points to.
        l.channels[k].assign(l.layout.nSamples, 0);
        out[k] = l.channels[k].data();
    }
    DecodeMiniSeed(files, l.layout, out);
    return l;
}

// Differences small enough for Steim2's 30 bits, in runs of every size class.
std::vector<std::int32_t> Steim2Walk(std::size_t n, std::uint32_t nSeed) {
    // A fixed seed gives the same engine output on each run, so a failing case can be repeated.
    std::mt19937 rng(nSeed);
    std::uniform_int_distribution<int> kind(0, 9);
    std::uniform_int_distribution<std::int32_t> tiny(-8, 7), small(-512, 511),
        medium(-16384, 16383), large(-500000000, 500000000);
    std::vector<std::int32_t> out(n);
    std::int64_t v = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const int k = kind(rng);
        // Of the ten kinds, 0 to 2 give differences of 4 bits, 3 to 5 of 10 bits, 6 to 8 of 15
        // bits, and 9 a large one. The large limit of 500000000 stays below 2^29 = 536870912, the
        // bound of a signed 30-bit difference.
        std::int32_t d = k < 3 ? tiny(rng) : k < 6 ? small(rng) : k < 9 ? medium(rng) : large(rng);
        // Turning the step around keeps the walk within 1000000000 either way: at v = 900000000 a
        // step of 300000000 would reach 1200000000, so it becomes -300000000 and v goes to
        // 600000000. The size of the difference stays the same, so it still fits 30 bits.
        if (v + d > 1000000000 || v + d < -1000000000)
            d = -d;
        v += d;
        out[i] = static_cast<std::int32_t>(v);
    }
    return out;
}

// Each value is drawn on its own from the full 16-bit range, so neighbours may differ by as much
// as 65535. That suits the plain 16-bit encoding, which stores values and not differences.
std::vector<std::int32_t> Int16Walk(std::size_t n, std::uint32_t nSeed) {
    std::mt19937 rng(nSeed);
    std::uniform_int_distribution<std::int32_t> any(-32768, 32767);
    std::vector<std::int32_t> out(n);
    for (auto& v : out) v = any(rng);
    // Both ends of the range are set by hand so that they occur whatever the seed. This needs n to
    // be at least 2.
    out[0] = -32768;
    out[1] = 32767;
    return out;
}

// Values with halves (ties away from zero), large ones that saturate, and negatives.
std::vector<double> FloatSignal(std::size_t n, bool bDouble) {
    std::vector<double> out(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i);
        // Each seventh sample gets 0.5 on top of the sine, the others 0, 0.25 or 0.5 by i % 3.
        // Sample 0 is 0 + 0.5, and the step below turns it into -0.5 - 0.5 = -1.0.
        out[i] =
            1000.0 * std::sin(t * 0.01) + (i % 7 == 0 ? 0.5 : 0.25 * static_cast<double>(i % 3));
        if (i % 11 == 0)
            out[i] = -out[i] - 0.5;
    }
    // These two lie beyond the 32-bit integer range and outweigh the sine of about 1000, so they
    // alone decide the power of ten for the whole channel. The fixed positions 3 to 6 need n to be
    // at least 7.
    out[3] = bDouble ? 3.0e9 : 3.0e9f;
    out[4] = bDouble ? -3.0e9 : -3.0e9f;
    out[5] = 2.5;
    out[6] = -2.5;
    return out;
}

// One combination to test. nEncoding is the miniSEED encoding code, nByteOrder is 1 for big-endian
// and 0 for little-endian, and nRecordLength is in bytes. The name is only pointed to, so its text
// must live as long as the tests do.
struct VariantCase {
    const char* name;
    int nEncoding;
    int nByteOrder;
    int nRecordLength;
};

// GoogleTest finds this by argument-dependent lookup and uses it to show the parameter in its
// messages. Without it the struct would be printed as raw bytes.
void PrintTo(const VariantCase& c, std::ostream* os) {
    *os << c.name;
}

// Builds the full product of 6 encodings, 2 word orders and 2 record lengths, which is 24 cases.
std::vector<VariantCase> AllVariants() {
    std::vector<VariantCase> cases;
    static const struct {
        const char* name;
        int n;
    } kEncodings[] = {{"Steim1", 10}, {"Steim2", 11}, {"Int16", 1},
                      {"Int32", 3},   {"Float32", 4}, {"Float64", 5}};
    // The cases keep c_str() pointers into these strings, so the vector is static and must not
    // reallocate: moving a short string moves its characters too. The 24 names fit the 64 reserved
    // below; a list that grows past 64 needs a larger reserve.
    static std::vector<std::string> names;
    names.reserve(64);
    for (const auto& e : kEncodings)
        for (int nOrder : {0, 1})
            for (int nLength : {512, 4096}) {
                // The name also becomes part of the test's name, where GoogleTest takes only
                // letters, digits and underscores, for example Steim1BigEndian512.
                names.push_back(std::string(e.name) + (nOrder ? "BigEndian" : "LittleEndian") +
                                std::to_string(nLength));
                cases.push_back({.name = names.back().c_str(),
                                 .nEncoding = e.n,
                                 .nByteOrder = nOrder,
                                 .nRecordLength = nLength});
            }
    return cases;
}

// Joins the samples in record order and ignores channel codes and start times, so the result
// stands for a channel only if the file holds a single one without gaps or overlaps.
std::vector<std::int32_t> Concatenated(const std::vector<oracle::OracleRecord>& records) {
    std::vector<std::int32_t> all;
    for (const auto& r : records) all.insert(all.end(), r.samples.begin(), r.samples.end());
    return all;
}

// The smallest power of ten s with dMaxAbs / s <= 2^23, by trying them in turn.
double PowerOfTenFor(double dMaxAbs) {
    // Going upwards, the first hit is the smallest power. For 3.0e9, e = 2 still gives 30000000,
    // above 8388608, while e = 3 gives 3000000, so the scale is 1000. An all-zero channel passes
    // at the first e and gets 1.0 instead of 1e-40.
    for (int e = -40; e < 40; ++e)
        if (dMaxAbs / std::pow(10.0, e) <= 8388608.0)
            return dMaxAbs > 0.0 ? std::pow(10.0, e) : 1.0;
    // Reached when even 10^39 is too small a divisor, or when the maximum is not a number.
    return 1.0;
}

// The counts a file's samples become as the library reads them: integers as they are,
// floating-point values divided by the channel's power of ten and rounded (ties away from 0).
std::vector<std::int32_t> ExpectedCounts(const std::vector<std::uint8_t>& file, bool bFloat) {
    if (!bFloat)
        return Concatenated(oracle::UnpackRecords(file));
    std::vector<double> all;
    for (const auto& r : oracle::ReadFileRecords(file))
        all.insert(all.end(), r.values.begin(), r.values.end());
    // The largest magnitude of the whole file sets one scale for all its records, so the values
    // must be gathered before the first one can be converted. Once divided, no value exceeds 2^23
    // in size, which makes the cast to 32 bits fit.
    double dMax = 0.0;
    for (double v : all) dMax = std::max(dMax, std::fabs(v));
    const double dScale = PowerOfTenFor(dMax);
    std::vector<std::int32_t> counts;
    for (double v : all) counts.push_back(static_cast<std::int32_t>(std::round(v / dScale)));
    return counts;
}

// Both tests below run once for each of the 24 combinations.
class MiniSeedVariant : public testing::TestWithParam<VariantCase> {};

// Packs one channel with the library, reads it back with both the library and the reader, and
// compares codes, rate, start and every count.
TEST_P(MiniSeedVariant, SamplesAndStartEqualTheLibrarys) {
    const VariantCase& c = GetParam();
    oracle::PackOptions o;
    o.nEncoding = c.nEncoding;
    o.nByteOrder = c.nByteOrder;
    o.nRecordLength = c.nRecordLength;
    o.dSamplingRate = 100.0;
    // A start on a whole millisecond, so the ISO text with its three decimals shows it completely.
    o.nHour = 14, o.nMinute = 20, o.nSecond = 0, o.nMicroseconds = 125000;
    const std::size_t n = 20000;
    std::vector<std::uint8_t> file;
    // The signal has to fit the encoding: floating-point values for 4 and 5, 16-bit values for 1,
    // and differences within 30 bits for 11. Steim1 and 32-bit integers share the library helper's
    // random walk.
    if (c.nEncoding == 4 || c.nEncoding == 5)
        file = oracle::PackFloats(FloatSignal(n, c.nEncoding == 5), o);
    else if (c.nEncoding == 1)
        file = oracle::Pack(Int16Walk(n, 7), o);
    else if (c.nEncoding == 11)
        file = oracle::Pack(Steim2Walk(n, 11), o);
    else
        file = oracle::Pack(oracle::RandomWalk(n, 5), o);
    ASSERT_FALSE(file.empty());
    const auto records = oracle::UnpackRecords(file);
    ASSERT_FALSE(records.empty());
    const bool bFloat = c.nEncoding == 4 || c.nEncoding == 5;
    const std::vector<std::int32_t> expected = ExpectedCounts(file, bFloat);
    // The comparison further down indexes both arrays up to n, so their lengths are asserted
    // first.
    ASSERT_EQ(expected.size(), n);

    const Loaded l = Load(file);
    ASSERT_TRUE(l.bOk) << l.refusal.strReason;
    // The streamed text is evaluated only when the check fails, that is when there is at least one
    // warning, so front() has an element to return.
    EXPECT_TRUE(l.layout.warnings.empty()) << l.layout.warnings.front();
    EXPECT_EQ(l.layout.nChannels, 1u) << "a file of one channel is one channel";
    // The options above set no codes, so these are the defaults of PackOptions.
    EXPECT_EQ(l.layout.aCode[0], "XX.ST1.00.HHZ");
    EXPECT_EQ(l.layout.nRate, 100u);
    EXPECT_EQ(l.layout.nStartUs, records.front().nStartUs);
    EXPECT_EQ(IsoTimeText(l.layout.nStartUs), "2014-03-05T14:20:00.125Z");
    EXPECT_EQ(IsoTimeText(l.layout.nStartUs), oracle::OracleIsoTime(records.front().nStartUs));
    EXPECT_TRUE(l.layout.gaps.empty());
    EXPECT_TRUE(l.layout.overlaps.empty());
    EXPECT_EQ(l.layout.bFloat, c.nEncoding == 4 || c.nEncoding == 5);
    ASSERT_EQ(l.channels[0].size(), n);
    // Comparing to a bool keeps a mismatch from printing 20000 numbers. The lambda runs only on
    // failure and reports the index of the first sample that differs.
    EXPECT_TRUE(l.channels[0] == expected) << "first difference at " << [&] {
        std::size_t i = 0;
        while (i < n && l.channels[0][i] == expected[i]) ++i;
        return i;
    }();
}

// The same files, one per channel and all three in one, as the command line opens them:
// the samples the data table lists and the start `--info` prints are the library's.
TEST_P(MiniSeedVariant, ThroughThePipelineOneFilePerChannelAndAllInOne) {
    // Writes three channels to disk, then takes them through the summary and the opening of files
    // twice: as three files and as one.
    const VariantCase& c = GetParam();
    TempFolder dir;
    std::vector<std::vector<std::uint8_t>> parts;
    std::vector<std::string> paths;
    for (const char* szChannel : {"HHZ", "HHN", "HHE"}) {
        oracle::PackOptions o;
        o.channel = szChannel;
        o.nEncoding = c.nEncoding;
        o.nByteOrder = c.nByteOrder;
        o.nRecordLength = c.nRecordLength;
        o.dSamplingRate = 200.0;
        // The start lies about two seconds before midnight and the 3000 samples at 200 Hz last 15
        // s, so the recording runs into the next day.
        o.nHour = 23, o.nMinute = 59, o.nSecond = 58, o.nMicroseconds = 987654;
        // The channels get 3000, 3007 and 3014 samples, since parts grows by one each round.
        // Lengths that differ show up a channel put in another's place.
        const std::size_t n = 3000 + 7 * parts.size();
        parts.push_back(c.nEncoding == 4 || c.nEncoding == 5
                            ? oracle::PackFloats(FloatSignal(n, c.nEncoding == 5), o)
                        : c.nEncoding == 1  ? oracle::Pack(Int16Walk(n, 3), o)
                        : c.nEncoding == 11 ? oracle::Pack(Steim2Walk(n, 3), o)
                                            : oracle::Pack(oracle::RandomWalk(n, 3), o));
        ASSERT_FALSE(parts.back().empty());
        paths.push_back(dir.Write(std::string(szChannel) + ".mseed", parts.back()));
    }
    std::vector<std::uint8_t> all;
    // The channels follow one another whole in this file and are not interleaved by time.
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    const std::string allPath = dir.Write("all.mseed", all);

    for (const std::vector<std::string>& files : {paths, std::vector<std::string>{allPath}}) {
        SCOPED_TRACE(files.size() == 1 ? "all in one file" : "one file per channel");
        // A fresh state and frame for each way of opening keep the first round's recording and
        // messages out of the second.
        TremvikState state;
        state.nScreenWidth = 1280;
        FakeFrame frame;
        std::string text;
        ASSERT_TRUE(SummariseFiles(state, frame, files, {}, text))
            << (frame.reasons.empty() ? "" : frame.reasons.front());
        const auto records = oracle::UnpackRecords(parts[0]);
        // Cuts the text at the end of the Start line, so the first two lines must match exactly
        // and nothing may stand before them. If Start is absent the whole text is compared, and
        // the check fails.
        EXPECT_EQ(text.substr(0, text.find('\n', text.find("Start"))),
                  "Kind\tMiniSEED\nStart\t" + oracle::OracleIsoTime(records.front().nStartUs));
        // 987654 microseconds print as .987: the text drops the remaining digits, where rounding
        // would give .988.
        EXPECT_NE(text.find("Start\t2014-03-05T23:59:58.987Z"), std::string::npos) << text;

        ASSERT_TRUE(OpenCommandLineFiles(state, frame, files))
            << (frame.messages.empty() ? "" : frame.messages.front());
        const RecordingInfo& rec = state.Recording();
        // The printed start stops at milliseconds, so the stored number is checked as well to
        // prove that the last three digits survive.
        EXPECT_EQ(rec.start.nMicroseconds, records.front().nStartUs) << "to the microsecond";
        EXPECT_EQ(rec.nChannels, 3);
        for (std::size_t k = 0; k < 3; ++k) {
            // Slot k is compared with parts[k], which works because the parts were packed in the
            // order Z, N, E.
            const std::vector<std::int32_t> expected =
                ExpectedCounts(parts[k], c.nEncoding == 4 || c.nEncoding == 5);
            const auto& w = state.buffers.loaded[k];
            // A loaded channel may be longer than its own samples, as the three lengths differ, so
            // only the first expected.size() values are compared.
            ASSERT_GE(w.size(), expected.size());
            EXPECT_TRUE(std::equal(expected.begin(), expected.end(), w.begin())) << "channel " << k;
        }
    }
}

// The last argument names each instance after its case, so a failure names the combination instead
// of a number.
INSTANTIATE_TEST_SUITE_P(AllEncodings, MiniSeedVariant, testing::ValuesIn(AllVariants()),
                         [](const auto& info) { return std::string(info.param.name); });

// The time of every sample the library gives, k / rate after its record's start, mapped to the
// sample index of our channel: the two must hold the same value.
void ExpectEverySampleAtItsTime(const std::vector<oracle::OracleRecord>& records, const Loaded& l) {
    std::size_t nChecked = 0;
    // Holds the channel and sample index pairs already met. The first record to reach an index
    // claims it, so the caller must pass the records in time order.
    std::map<std::pair<std::size_t, std::uint64_t>, bool> seen;
    for (const auto& r : records) {
        const auto it = std::find(l.layout.aCode.begin(), l.layout.aCode.end(), r.strCode);
        ASSERT_NE(it, l.layout.aCode.end()) << r.strCode;
        const auto k = static_cast<std::size_t>(it - l.layout.aCode.begin());
        for (std::size_t j = 0; j < r.samples.size(); ++j) {
            const double dUs = static_cast<double>(r.nStartUs - l.layout.nStartUs) +
                               static_cast<double>(j) * 1e6 / r.dRate;
            // Rounding absorbs the small error of the division. At 100 Hz, sample 2 of a record
            // starting 0.37 s after the layout lies at 390000 microseconds, which gives index 39.
            // A time before the layout's start would turn into a huge unsigned index and fail the
            // bound check below.
            const auto nIndex = static_cast<std::uint64_t>(std::llround(dUs * r.dRate / 1e6));
            // An overlap keeps what came first in time.
            if (!seen.emplace(std::make_pair(k, nIndex), true).second)
                continue;
            ASSERT_LT(nIndex, l.channels[k].size());
            ASSERT_EQ(l.channels[k][nIndex], r.samples[j])
                << r.strCode << " sample " << j << " of the record at " << r.nStartUs;
            ++nChecked;
        }
    }
    // Without this, an empty list of records would pass with nothing compared.
    EXPECT_GT(nChecked, 0u);
}

// Records of several channels interleaved in time order, as a data centre delivers one file.
std::vector<std::uint8_t> Interleaved(const std::vector<std::vector<std::uint8_t>>& parts) {
    std::vector<std::pair<long long, std::vector<std::uint8_t>>> records;
    for (const auto& part : parts) {
        std::size_t nAt = 0;
        // The loop only needs one round per record. The library's entry supplies the start time,
        // while the bytes are cut from the part itself, so both must run in the same order.
        for (const auto& r : oracle::UnpackRecords(part)) {
            (void)r;
            // The byte at offset 54 holds the record length as a power of two: 9 gives 512 and 12
            // gives 4096. Reading it for each record allows channels with different lengths in one
            // file.
            const std::size_t nLength = std::size_t{1} << part[nAt + 54];
            records.push_back({r.nStartUs, std::vector<std::uint8_t>(
                                               part.begin() + nAt, part.begin() + nAt + nLength)});
            nAt += nLength;
        }
    }
    // A stable sort keeps records with equal start times in the order of the parts, so the caller
    // decides which channel comes first in the file.
    std::stable_sort(records.begin(), records.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::uint8_t> file;
    for (const auto& r : records) file.insert(file.end(), r.second.begin(), r.second.end());
    return file;
}

// Options for one channel of station VIK01 at 100 Hz, big-endian, starting at 14:20 plus the given
// second and microseconds. Day 163 of 2023 is 12 June. The defaults are Steim2 and records of 512
// bytes.
oracle::PackOptions Channel(const char* szChannel, int nSecond, int nUs, int nEncoding = 11,
                            int nLength = 512) {
    oracle::PackOptions o;
    o.station = "VIK01";
    o.channel = szChannel;
    o.nYear = 2023, o.nDayOfYear = 163, o.nHour = 14, o.nMinute = 20;
    o.nSecond = nSecond, o.nMicroseconds = nUs;
    o.dSamplingRate = 100.0;
    o.nEncoding = nEncoding;
    o.nByteOrder = 1;
    o.nRecordLength = nLength;
    return o;
}

TEST(MiniSeedChannelsAgainstLibmseed, OneFileOfThreeChannelsWithAGapAnOverlapAndALaterStart) {
    // E first in the file, Z starting 0.37 s after the others, N with a 5 s gap, E with a 2 s
    // overlap and a record length of its own.
    const auto z = oracle::Pack(Steim2Walk(6000, 1), Channel("HHZ", 0, 495000));
    // The first 3000 samples last 30 s and end at 30.125 s, and the second piece starts at 35.125
    // s, which leaves 500 samples missing.
    auto n = oracle::Pack(Steim2Walk(3000, 2), Channel("HHN", 0, 125000));
    const auto n2 = oracle::Pack(Steim2Walk(2500, 3), Channel("HHN", 35, 125000));
    n.insert(n.end(), n2.begin(), n2.end());
    auto e = oracle::Pack(Steim2Walk(3000, 4), Channel("HHE", 0, 125000, 10, 4096));
    // The first piece of E runs to 30.125 s, so this one, from 28.125 s, repeats 2 s with other
    // values. It also changes the encoding from Steim1 to 32-bit integers within the channel.
    const auto e2 = oracle::Pack(Steim2Walk(3200, 5), Channel("HHE", 28, 125000, 3, 4096));
    e.insert(e.end(), e2.begin(), e2.end());
    // E is passed first, so at the shared start of 0.125 s its record leads the file. The reader's
    // Z, N, E order therefore cannot come from the file.
    const auto file = Interleaved({e, n, z});
    const auto records = oracle::UnpackRecords(file);
    ASSERT_FALSE(records.empty());

    const Loaded l = Load(file);
    ASSERT_TRUE(l.bOk) << l.refusal.strReason;
    EXPECT_EQ(l.layout.nChannels, 3u);
    EXPECT_EQ(l.layout.aCode[0], "XX.VIK01.00.HHZ") << "Z, N, E whatever the file's order";
    EXPECT_EQ(l.layout.aCode[1], "XX.VIK01.00.HHN");
    EXPECT_EQ(l.layout.aCode[2], "XX.VIK01.00.HHE");
    EXPECT_EQ(IsoTimeText(l.layout.nStartUs), "2023-06-12T14:20:00.125Z");
    // Z from 0.495 s, N to 30.125 s and from 35.125 s, E 28.125 to 30.125 s twice.
    EXPECT_EQ(l.layout.nSamples, 6037u);
    ExpectEverySampleAtItsTime(records, l);

    // Z's later start, N's gap, and N and E filled to Z's end.
    ASSERT_EQ(l.layout.gaps.size(), 4u);
    // Channels in gaps and overlaps count from 1, while aCode and channels are indexed from 0.
    EXPECT_EQ(l.layout.gaps[0].nChannel, 1u);
    EXPECT_EQ(l.layout.gaps[0].nFirst, 0u);
    // Z starts at 0.495 s and the layout at 0.125 s; the 0.37 s between them are 37 samples at 100
    // Hz.
    EXPECT_EQ(l.layout.gaps[0].nCount, 37u);
    EXPECT_EQ(l.layout.gaps[1].nChannel, 2u);
    EXPECT_EQ(IsoTimeText(l.layout.gaps[1].nStartUs), "2023-06-12T14:20:30.125Z");
    EXPECT_EQ(l.layout.gaps[1].nCount, 500u);
    EXPECT_EQ(l.layout.gaps[2].nChannel, 2u);
    // N covers 3000 + 500 + 2500 = 6000 places, so its fill begins at index 6000. Z ends at 37 +
    // 6000 = 6037, which sets the common length.
    EXPECT_EQ(l.layout.gaps[2].nFirst, 6000u);
    EXPECT_EQ(l.layout.gaps[3].nChannel, 3u);
    // E also ends at 6000, as its second piece starts at index 2800 and has 3200 samples. Its
    // overlap leaves no gap, so the fill at the end is its only entry.
    EXPECT_EQ(l.layout.gaps[3].nCount, 37u);
    // The filled stretches hold the neighbouring value, never zeros out of nowhere.
    EXPECT_EQ(l.channels[0][0], l.channels[0][37]);
    // Index 2999 is the last real sample before N's gap and 3000 the first filled one.
    EXPECT_EQ(l.channels[1][3000], l.channels[1][2999]);
    ASSERT_EQ(l.layout.overlaps.size(), 1u);
    EXPECT_EQ(l.layout.overlaps[0].nChannel, 3u);
    EXPECT_EQ(IsoTimeText(l.layout.overlaps[0].nStartUs), "2023-06-12T14:20:28.125Z");
    // From 28.125 s to 30.125 s are 2 s, or 200 samples at 100 Hz.
    EXPECT_EQ(l.layout.overlaps[0].nCount, 200u);
}

// Packs a plain file for each row, writes the correction into the headers by hand, and expects
// reader and library to arrive at the same start.
TEST(MiniSeedChannelsAgainstLibmseed, TimeCorrectionAndMicrosecondsReachTheStart) {
    struct Row {
        const char* name;
        int nUs;
        std::int32_t nCorrection;  // 0.0001 s
        bool bApplied;             // bit 1 of the activity flags
        const char* szStart;
    };
    for (const Row& row : {
             Row{.name = "blockette 1001",
            .nUs = 125050,
            .nCorrection = 0,
            .bApplied = false,
            .szStart = "2023-06-12T14:20:00.125Z"},
             Row{.name = "correction to apply",
             .nUs = 0,
             .nCorrection = 1234,
             .bApplied = false,
             .szStart = "2023-06-12T14:20:00.123Z"},
             Row{.name = "negative correction",
             .nUs = 125000,
             .nCorrection = -2000,
             .bApplied = false,
             .szStart = "2023-06-12T14:19:59.925Z"},
             Row{.name = "correction already applied",
             .nUs = 0,
             .nCorrection = 1234,
             .bApplied = true,
             .szStart = "2023-06-12T14:20:00.000Z"},
         }) {
        SCOPED_TRACE(row.name);
        auto file = oracle::Pack(Steim2Walk(3000, 9), Channel("HHZ", 0, row.nUs));
        // Each record carries its own start and correction, so every header is changed. The step
        // of 512 is the record length that Channel gives by default.
        for (std::size_t at = 0; at < file.size(); at += 512) {
            // As an unsigned number a negative correction keeps its two's complement bits: -2000
            // becomes 0xFFFFF830 and is written as FF FF F8 30.
            const auto u = static_cast<std::uint32_t>(row.nCorrection);
            for (int i = 0; i < 4; ++i)  // big-endian header
                file[at + 40 + i] = static_cast<std::uint8_t>(u >> (24 - 8 * i));
            file[at + 36] = static_cast<std::uint8_t>(row.bApplied ? 0x02 : 0x00);
        }
        // Unpacked only after the change, so the library sees the same corrected headers as the
        // reader.
        const auto records = oracle::UnpackRecords(file);
        ASSERT_FALSE(records.empty());
        const Loaded l = Load(file);
        ASSERT_TRUE(l.bOk) << l.refusal.strReason;
        // This compares whole microseconds, which the text below cannot: 125050 and 125000 both
        // print as .125.
        EXPECT_EQ(l.layout.nStartUs, records.front().nStartUs);
        // A correction of 1234 is 0.1234 s and prints as .123. One of -2000 takes 0.2 s from 0.125
        // s and moves the start into the previous minute, to 59.925. When the flag says it is
        // already applied, 1234 changes nothing.
        EXPECT_EQ(IsoTimeText(l.layout.nStartUs), row.szStart);
        EXPECT_EQ(oracle::OracleIsoTime(records.front().nStartUs), row.szStart);
        ExpectEverySampleAtItsTime(records, l);
    }
}

TEST(MiniSeedChannelsAgainstLibmseed, MoreThanThreeChannelsAreChosenByCode) {
    std::vector<std::vector<std::uint8_t>> parts;
    for (const char* szChannel : {"HHZ", "HHN", "HHE", "BHZ", "BHN", "BHE"})
        parts.push_back(oracle::Pack(Steim2Walk(1000, 3), Channel(szChannel, 0, 0)));
    const auto file = Interleaved(parts);
    // With six channels and no patterns the plan refuses, and offers the codes to choose from
    // instead of picking three itself.
    Loaded l = Load(file);
    ASSERT_FALSE(l.bOk);
    EXPECT_EQ(l.refusal.channelsToChoose.size(), 6u);
    EXPECT_NE(l.refusal.strReason.find("XX.VIK01.00.BHE"), std::string::npos)
        << l.refusal.strReason;

    // The question mark stands for one character, so this picks the three BH channels. They still
    // come out in the order Z, N, E.
    l = Load(file, {"XX.VIK01.00.BH?"});
    ASSERT_TRUE(l.bOk) << l.refusal.strReason;
    EXPECT_EQ(l.layout.aCode[0], "XX.VIK01.00.BHZ");
    EXPECT_EQ(l.layout.aCode[2], "XX.VIK01.00.BHE");
    // The check asserts that each record's code is in the layout, so it gets only the three chosen
    // parts and not the whole file.
    ExpectEverySampleAtItsTime(oracle::UnpackRecords(Interleaved({parts[3], parts[4], parts[5]})),
                               l);

    // The star stands for a run of characters, and a channel is taken if it matches one of the
    // patterns. Here each pattern finds one channel.
    l = Load(file, {"*.HHZ", "*BHN"});
    ASSERT_TRUE(l.bOk);
    EXPECT_EQ(l.layout.nChannels, 2u);
    EXPECT_EQ(l.layout.aCode[1], "XX.VIK01.00.BHN");
    // Patterns that match no channel lead to a refusal, not to an empty recording.
    EXPECT_FALSE(Load(file, {"XX.OTHER.*"}).bOk);
}

}  // namespace
