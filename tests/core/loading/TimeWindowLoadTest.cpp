// SPDX-License-Identifier: GPL-3.0-or-later
// --start and --end cut a file of any kind to a time: the samples from the start up to the
// end, each at its own time, the filled stretches moved with them.
#include "core/base/TimeWindow.h"
#include "core/startup/CommandLineOptions.h"
#include "core/startup/RecordingSummary.h"
#include "core/startup/Startup.h"
#include "support/MiniSeedRecordBuilder.h"
#include "support/PipelineFixture.h"

using namespace tremvik;

namespace {

Instant At(const char* szIso) {
    return *InstantFromTypedText(szIso);
}

// A native file of 1000 instants at 100 sps from 2014-03-05T10:30:15Z, sample i of channel ch
// 8388608 + i + 1000 ch.
TEST_F(PipelineTest, ANativeFileIsCutToTheWindow) {
    NativeFileFields fields;
    fields.nInstants = 1000;
    const std::string path = WriteNative("a.r01", fields);
    ASSERT_TRUE(
        OpenCommandLineFiles(state, frame, {path}, {},
                             TimeWindow{At("2014-03-05T10:30:17.005"), At("2014-03-05T10:30:20")}));
    EXPECT_TRUE(frame.messages.empty()) << frame.messages.front();
    const RecordingInfo& r = state.Recording();
    EXPECT_EQ(IsoText(r.start), "2014-03-05T10:30:17.010Z");  // the first sample not before
    EXPECT_EQ(r.nSamples, 299u);                              // 201 to 499
    EXPECT_EQ(r.nStartDay, 5);
    EXPECT_EQ(r.nStartYear, 14) << "a two-digit year stays two digits";
    for (int ch = 0; ch < 3; ++ch) {
        EXPECT_EQ(state.buffers.loaded[ch][0], 8388608 + 201 + 1000 * ch);
        EXPECT_EQ(state.buffers.loaded[ch][298], 8388608 + 499 + 1000 * ch);
    }
}

TEST_F(PipelineTest, AWindowWithoutSamplesIsRefusedAndKeepsTheRecording) {
    NativeFileFields fields;
    const std::string path = WriteNative("a.r01", fields);
    ASSERT_TRUE(OpenCommandLineFiles(state, frame, {path}));
    ASSERT_FALSE(OpenCommandLineFiles(state, frame, {path}, {},
                                      TimeWindow{At("2015-01-01T00:00:00"), At("2015-01-02")}));
    ASSERT_EQ(frame.reasons.size(), 1u);
    EXPECT_EQ(
        frame.reasons[0],
        "the file holds no samples from 2015-01-01T00:00:00.000Z to 2015-01-02T00:00:00.000Z");
    EXPECT_EQ(state.Recording().nSamples, 100u);
}

// A MiniSEED channel of 1000 samples at 100 sps from 2014-03-05T10:30:00Z with a gap of 2 s
// after sample 400: the window keeps its part of the gap, the records outside are never
// placed, and --info says the same as the load.
TEST_F(PipelineTest, AMiniSeedFileIsCutWithItsGap) {
    MiniSeedRecordFields s;
    std::vector<std::uint8_t> file = MakeMiniSeedChannel(s, 400, 0);
    s.nSecond = 6;  // 10:30:06, 2 s after the first record's end
    const std::vector<std::uint8_t> second = MakeMiniSeedChannel(s, 600, 400);
    file.insert(file.end(), second.begin(), second.end());
    const std::string path = dir.Write("a.mseed", file);
    const TimeWindow window{At("2014-03-05T10:30:03"), At("2014-03-05T10:30:07")};

    CommandLineOptions options;
    options.files = {path};
    options.window = window;
    std::string text;
    ASSERT_TRUE(SummariseSource(state, frame, options, text)) << frame.reasons.front();
    EXPECT_NE(text.find("Start\t2014-03-05T10:30:03.000Z\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Samples\t400\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Gap\t1\t2014-03-05T10:30:04.000Z\t2.000\n"), std::string::npos) << text;

    ASSERT_TRUE(OpenCommandLineFiles(state, frame, {path}, {}, window));
    const RecordingInfo& r = state.Recording();
    EXPECT_EQ(IsoText(r.start), "2014-03-05T10:30:03.000Z");
    ASSERT_EQ(r.nSamples, 400u);
    EXPECT_EQ(state.buffers.loaded[0][0], 300);
    EXPECT_EQ(state.buffers.loaded[0][99], 399);
    EXPECT_EQ(state.buffers.loaded[0][300], 400);  // 10:30:06
    EXPECT_EQ(state.buffers.loaded[0][399], 499);
    ASSERT_EQ(state.filled.size(), 1u);
    EXPECT_EQ(state.filled[0].nFirst, 100u);
    EXPECT_EQ(state.filled[0].nCount, 200u);
}

}  // namespace
