// SPDX-License-Identifier: GPL-3.0-or-later
// Windows of an SDS archive written by the field's own library: within a day, across midnight
// and across a year end, every sample the library reads from the day files at its true time.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "LibmseedOracle.h"
#include "core/base/TimeWindow.h"
#include "core/commands/FileCommands.h"
#include "core/formats/sds/DayFileRange.h"
#include "core/formats/sds/SdsArchive.h"
#include "core/loading/LoadingPipeline.h"
#include "core/loading/OpenArchive.h"
#include "core/model/TremvikState.h"
#include "core/startup/CommandLineOptions.h"
#include "core/startup/RecordingSummary.h"
#include "support/FakeFrame.h"
#include "support/MemoryStore.h"
#include "support/SdsArchiveFixture.h"

using namespace tremvik;

namespace {

// Opens time windows of a small SDS archive and compares them with what the oracle reads from the
// same day files. Each suite derived from SdsArchiveOracle shares one archive that its tests only
// read, while the fault tests damage one of their own. At turns typed times into the window
// limits, and OpenArchiveWindow or a command fills a TremvikState, with FakeFrame collecting the
// messages. Further tests take single steps alone: listing streams, choosing day files and reading
// a range of one file. The codes stand in the order Z, N, E, in which the channels must come out.
const std::vector<std::string> kCodes = {"XX.VIK01.00.HHZ", "XX.VIK01.00.HHN", "XX.VIK01.00.HHE"};
// Year and day of year: 2025 has 365 days, so the first pair is 31 December and the three days run
// on without a gap across the year end.
const std::vector<std::pair<int, int>> kDays = {{2025, 365}, {2026, 1}, {2026, 2}};

// Reads the file whole and in binary, so offsets into the result are offsets in the file. A file
// that cannot be opened gives an empty vector.
std::vector<std::uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The text must be a valid time, because the result is dereferenced without a check.
Instant At(const char* szText) {
    return *InstantFromTypedText(szText);
}

class SdsArchiveOracle : public ::testing::Test {
protected:
    // GoogleTest runs this once before the first test of a suite, and again for each derived
    // suite, so the days are not written anew for every test. Tests must leave the shared archive
    // as it is, since later ones of the suite read the same files.
    static void SetUpTestSuite() {
        s_pArchive = new SdsArchiveFixture;
        s_pArchive->codes = kCodes;
        s_pArchive->WriteDays(kDays);
        // A station of its own on one day, which the stream codes below leave out.
        s_pArchive->WriteDay("XX.VIK02.00.HHZ", 2026, 1, 99);
    }
    static void TearDownTestSuite() {
        delete s_pArchive;
        // The next suite that inherits this fixture sets the pointer again in its own set-up.
        s_pArchive = nullptr;
    }
    static SdsArchiveFixture* s_pArchive;
};
SdsArchiveFixture* SdsArchiveOracle::s_pArchive = nullptr;

struct WindowCase {
    const char* szName;
    const char* szStart;
    const char* szEnd;
};

class SdsArchiveWindows : public SdsArchiveOracle,
                          public ::testing::WithParamInterface<WindowCase> {};

// The check runs from the files to the recording: each sample the oracle finds inside the window
// must lie at the index its time gives. The final count then turns this round and shows that the
// files account for as many samples as the recording has.
TEST_P(SdsArchiveWindows, EverySampleOfTheLibraryAtItsTime) {
    const WindowCase& c = GetParam();
    const TimeWindow window{At(c.szStart), At(c.szEnd)};
    TremvikState state;
    FakeFrame frame;
    // The pattern matches the three components of VIK01 and leaves out VIK02, which also has a
    // file on 2026-01-01.
    ASSERT_TRUE(OpenArchiveWindow(state, frame, {s_pArchive->Root(), {"XX.VIK01.00.HH?"}, window}))
        << (frame.messages.empty() ? "" : frame.messages.back());
    // The streamed text is evaluated only when the check fails, so front() is reached only with a
    // message present.
    EXPECT_TRUE(frame.messages.empty()) << frame.messages.front();
    const RecordingInfo& rec = state.Recording();
    ASSERT_EQ(rec.nSamplingRate, 5u);
    ASSERT_EQ(rec.nChannels, 3u);
    EXPECT_EQ(rec.start, window.start);
    // At 5 samples a second the step is 200000 microseconds. A window of ten minutes thus holds
    // 600 * 5 = 3000 samples, and the one that starts at 23:50:00.4 and lasts 1199.6 s holds 5998.
    const std::int64_t nStep = kMicrosecondsPerSecond / 5;
    EXPECT_EQ(std::int64_t{rec.nSamples},
              (window.end.nMicroseconds - window.start.nMicroseconds) / nStep);
    EXPECT_EQ(rec.aChannelCode[0], "XX.VIK01.00.HHZ");
    EXPECT_EQ(rec.aChannelCode[1], "XX.VIK01.00.HHN");
    EXPECT_EQ(rec.aChannelCode[2], "XX.VIK01.00.HHE");

    std::size_t nCompared = 0;
    // All three days are read for every window, also those it does not touch; their samples are
    // passed over by the time check below.
    for (const auto& [nYear, nDayOfYear] : kDays)
        for (std::size_t k = 0; k < 3; ++k) {
            const std::string path =
                SdsDayFilePath(s_pArchive->Root(), rec.aChannelCode[k], nYear, nDayOfYear);
            for (const oracle::OracleFileRecord& r : oracle::ReadFileRecords(ReadBytes(path))) {
                ASSERT_EQ(r.strCode, rec.aChannelCode[k]);
                for (std::size_t i = 0; i < r.values.size(); ++i) {
                    const long long t = r.nStartUs + static_cast<long long>(i) * nStep;
                    // The window includes its start and excludes its end: a sample exactly at the
                    // end belongs to the next window. This agrees with the sample count expected
                    // above.
                    if (t < window.start.nMicroseconds || t >= window.end.nMicroseconds)
                        continue;
                    const long long nAt = (t - rec.start.nMicroseconds) / nStep;
                    // This must come before the buffer is read, as it keeps the index inside the
                    // recording.
                    ASSERT_LT(nAt, rec.nSamples);
                    ASSERT_EQ(state.buffers.loaded[k][static_cast<std::size_t>(nAt)],
                              static_cast<std::int32_t>(r.values[i]))
                        << rec.aChannelCode[k] << " at " << IsoText(Instant{t});
                    ++nCompared;
                }
            }
        }
    // Without this count a record absent from the oracle's list, or a wrong path that gives no
    // records, would pass with nothing compared.
    EXPECT_EQ(nCompared, 3u * rec.nSamples);
    EXPECT_TRUE(state.filled.empty());
}

// The start at 23:50:00.4 is two steps after the full minute, so it still falls on a sample, and
// the recording can begin exactly at the window start in every case.
INSTANTIATE_TEST_SUITE_P(
    Windows, SdsArchiveWindows,
    ::testing::Values(WindowCase{"WithinADay", "2026-01-01T10:00:00Z", "2026-01-01T10:10:00Z"},
                      WindowCase{"AcrossMidnight", "2026-01-01T23:55:00Z", "2026-01-02T00:05:00Z"},
                      WindowCase{"AcrossTheYearEnd", "2025-12-31T23:50:00.4Z",
                                 "2026-01-01T00:10:00Z"},
                      WindowCase{"FromMidnight", "2026-01-02T00:00:00Z", "2026-01-02T00:01:00Z"},
                      WindowCase{"ThreeWholeDays", "2025-12-31T00:00:00Z", "2026-01-03T00:00:00Z"}),
    [](const auto& info) { return std::string(info.param.szName); });

TEST_F(SdsArchiveOracle, InfoSummarisesTheWindowAsItOpens) {
    CommandLineOptions options;
    options.sdsRoot = s_pArchive->Root();
    options.streams = {"XX.VIK01.00.HHZ"};
    // Two minutes across midnight are 120 * 5 = 600 samples. The End line names the last sample
    // and not the window's end: 00:01:00 less one step of 0.2 s is 00:00:59.800.
    options.window = TimeWindow{At("2026-01-01T23:59:00Z"), At("2026-01-02T00:01:00Z")};
    TremvikState state;
    FakeFrame frame;
    std::string text;
    ASSERT_TRUE(SummariseSource(state, frame, options, text));
    EXPECT_NE(text.find("Start\t2026-01-01T23:59:00.000Z\n"), std::string::npos) << text;
    EXPECT_NE(text.find("End\t2026-01-02T00:00:59.800Z\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Samples\t600\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Channel 1\tXX.VIK01.00.HHZ\n"), std::string::npos) << text;
    // The archive holds three components of this station, so a second channel would show that the
    // stream filter was not applied.
    EXPECT_EQ(text.find("Channel 2"), std::string::npos) << text;
}

// The list comes out sorted by code, unlike the Z, N, E order of an opened recording. Only the day
// of the given time counts: noon on 1 January finds VIK02 too, midnight on 2 January finds three
// streams, and a day without files gives an empty list.
TEST_F(SdsArchiveOracle, StreamsOfADayAreWhatTheFolderHolds) {
    EXPECT_EQ(SdsStreamsOfDay(s_pArchive->Root(), At("2026-01-01T12:00:00Z")),
              (std::vector<std::string>{"XX.VIK01.00.HHE", "XX.VIK01.00.HHN", "XX.VIK01.00.HHZ",
                                        "XX.VIK02.00.HHZ"}));
    EXPECT_EQ(SdsStreamsOfDay(s_pArchive->Root(), At("2026-01-02T00:00:00Z")).size(), 3u);
    EXPECT_TRUE(SdsStreamsOfDay(s_pArchive->Root(), At("2026-01-05T00:00:00Z")).empty());
}

// A window inside day 001 still lists the file of the day before, first and marked with
// bDayBefore. The step back from 2026-001 leads to 2025.365, so the year changes in the folder as
// well as in the file name.
TEST_F(SdsArchiveOracle, OnlyTheDayFilesOfTheWindowAndTheDayBeforeAreListed) {
    const std::vector<SdsDayFile> files =
        SdsDayFilesOfWindow(s_pArchive->Root(), {"XX.VIK01.00.HHZ"},
                            {At("2026-01-01T10:00:00Z"), At("2026-01-01T11:00:00Z")});
    ASSERT_EQ(files.size(), 2u);
    EXPECT_TRUE(files[0].bDayBefore);
    EXPECT_NE(files[0].path.find("2025/XX/VIK01/HHZ.D/XX.VIK01.00.HHZ.D.2025.365"),
              std::string::npos);
    EXPECT_FALSE(files[1].bDayBefore);
    EXPECT_NE(files[1].path.find("2026/XX/VIK01/HHZ.D/XX.VIK01.00.HHZ.D.2026.001"),
              std::string::npos);
}

// Ten minutes of a day file are read as the few records that hold them.
TEST_F(SdsArchiveOracle, OnlyTheRecordsOfTheWindowAreReadFromADayFile) {
    const std::string path = SdsDayFilePath(s_pArchive->Root(), "XX.VIK01.00.HHZ", 2026, 1);
    const TimeWindow window{At("2026-01-01T10:00:00Z"), At("2026-01-01T10:10:00Z")};
    std::vector<std::uint8_t> bytes;
    std::string reason;
    ASSERT_TRUE(ReadDayFileRange(path, "XX.VIK01.00.HHZ", window, bytes, reason)) << reason;
    const std::size_t nWhole = ReadBytes(path).size();
    // Ten minutes are 1/144 of a day. The limit of 1/50 leaves room for whole records at both
    // ends, yet fails if a large part of the file is read.
    EXPECT_LT(bytes.size() * 50, nWhole) << bytes.size() << " of " << nWhole;
    const std::vector<oracle::OracleFileRecord> records = oracle::ReadFileRecords(bytes);
    ASSERT_FALSE(records.empty());
    // The first record may begin before the window but not after its start. The last must reach
    // the window's end and yet begin before it, so the records cover the window without one that
    // lies wholly behind it.
    EXPECT_LE(records.front().nStartUs, window.start.nMicroseconds);
    const oracle::OracleFileRecord& last = records.back();
    EXPECT_GE(last.nStartUs + static_cast<long long>(last.values.size()) * 200000,
              window.end.nMicroseconds);
    EXPECT_LT(last.nStartUs, window.end.nMicroseconds);
}

// A folder that is not there, a window without day files, a damaged day file.
struct ArchiveFault {
    const char* szName;
    const char* szRoot;  // under the archive; "-" the archive itself
    const char* szStream;
    const char* szStart;
    const char* szEnd;
    bool bOpens;
    const char* szMessage;  // in the message (or, when it opens, in the warnings)
};

class SdsArchiveFaults : public SdsArchiveOracle,
                         public ::testing::WithParamInterface<ArchiveFault> {};

TEST_P(SdsArchiveFaults, NameTheFolderOrFileAndTheReason) {
    const ArchiveFault& c = GetParam();
    // A copy of the archive whose day 2026-001 of HHZ has a damaged record in its middle.
    SdsArchiveFixture damaged;
    damaged.codes = {"XX.VIK01.00.HHZ"};
    const std::string path = damaged.WriteDay("XX.VIK01.00.HHZ", 2026, 1, 5);
    {
        std::vector<std::uint8_t> bytes = ReadBytes(path);
        // The file keeps its length and only 48 bytes from offset 51200 change, so the records
        // behind the damage stay where they were. The file must be longer than that offset plus
        // 48.
        std::fill_n(bytes.begin() + 512 * 100, 48, std::uint8_t{0xEE});
        // The stream is a temporary, closed at the end of this statement, so the changed file is
        // complete before the archive is opened.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
    const std::string root =
        std::string(c.szRoot) == "-" ? damaged.Root() : damaged.Root() + "/" + c.szRoot;
    TremvikState state;
    FakeFrame frame;
    const bool bOpened =
        OpenArchiveWindow(state, frame, {root, {c.szStream}, {At(c.szStart), At(c.szEnd)}});
    EXPECT_EQ(bOpened, c.bOpens);
    // Each case gives exactly one message, whether the archive opens or not. Problems of single
    // files go into the reasons beside it and do not become messages of their own.
    ASSERT_EQ(frame.messages.size(), 1u);
    if (c.bOpens) {
        EXPECT_EQ(frame.messages[0], kReadWithWarnings);
        ASSERT_EQ(frame.reasons.size(), 1u);
        EXPECT_NE(frame.reasons[0].find(path), std::string::npos) << frame.reasons[0];
        EXPECT_NE(frame.reasons[0].find(c.szMessage), std::string::npos) << frame.reasons[0];
    } else {
        EXPECT_NE(frame.messages[0].find("Cannot open the archive \"" + root + "\""),
                  std::string::npos)
            << frame.messages[0];
        EXPECT_NE(frame.messages[0].find(c.szMessage), std::string::npos) << frame.messages[0];
        EXPECT_FALSE(state.bRecordingLoaded);
    }
}

// This archive holds only day 2026-001. OnlyTheDayBefore asks for 2 January, so the file of 1
// January is there as the day before, but it is not enough to open the window. The damaged file
// does open: the bad record is reported as skipped.
INSTANTIATE_TEST_SUITE_P(
    Faults, SdsArchiveFaults,
    ::testing::Values(
        ArchiveFault{"NoFolder", "missing", "XX.VIK01.00.HHZ", "2026-01-01T00:00:00Z",
                     "2026-01-01T01:00:00Z", false, "The folder does not exist."},
        ArchiveFault{"NoDayFileForTheWindow", "-", "XX.VIK01.00.HHZ", "2026-03-01T00:00:00Z",
                     "2026-03-01T01:00:00Z", false,
                     "It holds no day file of XX.VIK01.00.HHZ from 2026-03-01T00:00:00.000Z"},
        ArchiveFault{"OnlyTheDayBefore", "-", "XX.VIK01.00.HHZ", "2026-01-02T00:00:00Z",
                     "2026-01-02T01:00:00Z", false, "It holds no day file of XX.VIK01.00.HHZ"},
        ArchiveFault{"NoSuchStream", "-", "XX.VIK09.00.HHZ", "2026-01-01T00:00:00Z",
                     "2026-01-01T01:00:00Z", false, "It holds no day file of XX.VIK09.00.HHZ"},
        ArchiveFault{"DamagedDayFileReadAsFarAsSound", "-", "XX.VIK01.00.HHZ",
                     "2026-01-01T00:00:00Z", "2026-01-02T00:00:00Z", true, "skipped"}),
    [](const auto& info) { return std::string(info.param.szName); });

// File > Open Archive... offers the folder it opened last, and opens what the dialog gives.
TEST_F(SdsArchiveOracle, OpenArchiveRemembersTheFolder) {
    ScopedMemoryStore store;
    TremvikState state;
    FakeFrame frame;
    frame.bArchiveOpen = true;
    // Ten seconds at 5 samples a second give the 50 samples expected below.
    frame.archiveChoice = {s_pArchive->Root(),
                           {"XX.VIK01.00.HHZ"},
                           {At("2026-01-02T00:00:00Z"), At("2026-01-02T00:00:10Z")}};
    OpenArchiveCommand(state, frame);
    ASSERT_TRUE(state.bRecordingLoaded) << (frame.messages.empty() ? "" : frame.messages[0]);
    EXPECT_EQ(state.Recording().nSamples, 50u);
    // The second dialog is cancelled. It serves to record which folder is offered after a
    // successful opening, and the recording must outlast it.
    frame.bArchiveOpen = false;
    OpenArchiveCommand(state, frame);
    EXPECT_EQ(frame.archiveFoldersOffered, (std::vector<std::string>{"", s_pArchive->Root()}));
    EXPECT_EQ(state.Recording().nSamples, 50u) << "a cancelled dialog changes nothing";
}

}  // namespace
