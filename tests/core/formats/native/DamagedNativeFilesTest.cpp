// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/PipelineFixture.h"

#include <random>

using namespace tremvik;

namespace {

// The seed fixes the bytes, since the standard defines the output of this engine. Each draw gives
// one byte, its lowest 8 bits.
std::vector<std::uint8_t> RandomBytes(std::size_t n, unsigned seed) {
    std::mt19937 gen(seed);
    std::vector<std::uint8_t> b(n);
    for (auto& x : b) x = static_cast<std::uint8_t>(gen());
    return b;
}

// The undamaged file that the cases below start from, so each differs from a valid one only where
// it is changed.
std::vector<std::uint8_t> Good() {
    return MakeNativeFile(NativeFileFields{});
}

std::vector<std::uint8_t> GoodCutAt(std::size_t n) {
    auto b = Good();
    b.resize(n);
    return b;
}

// One damaged file and the message expected for it. The file is built by a function, so the work
// is done when the test runs and not when the cases are registered. The message must not be null,
// as the test reads its first character.
struct DamagedCase {
    const char* name;
    std::function<std::vector<std::uint8_t>()> make;
    // Exact message, or empty for "one of the pipeline's refusals".
    const char* message;
};

}  // namespace

// PipelineTest is already a test fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second test base.
class DamagedNativeFile : public PipelineTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedNativeFile, IsRefusedAndTheRecordingStaysAsItWas) {
    // A good recording is opened first, so there is something a refused file could spoil. The
    // snapshot is taken only once this load has shown no message.
    NativeFileFields first;
    first.station = "FIRST";
    first.nInstants = 200;
    Load(WriteNative("first.r01", first), LoadMode::Open);
    ASSERT_TRUE(frame.messages.empty());
    const Snapshot before = Take();

    const std::string path = dir.Write("damaged.r01", GetParam().make());
    // Both ways of loading must refuse the file, and the second runs on the state the first
    // refusal left.
    for (LoadMode mode : {LoadMode::Open, LoadMode::Append}) {
        // Clearing here lets the count below prove that each refusal shows exactly one message.
        frame.messages.clear();
        Load(path, mode);
        ASSERT_EQ(frame.messages.size(), 1u) << "mode " << int(mode);
        const std::string& shown = frame.messages[0];
        // An empty message means that the exact text is left open. The rfind from position 0 then
        // only asks whether the text begins with "Invalid ".
        if (*GetParam().message)
            EXPECT_EQ(shown, GetParam().message);
        else
            EXPECT_EQ(shown.rfind("Invalid ", 0), 0u) << shown;
        EXPECT_TRUE(Take() == before) << "mode " << int(mode);
        EXPECT_EQ(frame.caption, "[FIRST]");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedNativeFile,
    ::testing::Values(
        DamagedCase{.name = "Empty",
                    .make = [] { return std::vector<std::uint8_t>{}; },
                    .message = "Invalid file!"},
        DamagedCase{.name = "OneByte",
                    .make = [] { return std::vector<std::uint8_t>{'H'}; },
                    .message = "Invalid file!"},
        DamagedCase{
            .name = "MagicOnly", .make = [] { return GoodCutAt(8); }, .message = "Invalid file!"},
        DamagedCase{.name = "HeaderCutAt64",
                    .make = [] { return GoodCutAt(64); },
                    .message = "Invalid file!"},
        DamagedCase{.name = "HeaderCutAt127",
                    .make = [] { return GoodCutAt(127); },
                    .message = "Invalid file!"},
        DamagedCase{.name = "RandomBytes",
                    .make = [] { return RandomBytes(4096, 7); },
                    .message = "Invalid file!"},
        DamagedCase{.name = "ZeroChannels",
                    .make =
                        [] {
                            auto b = Good();
                            // Byte 65 of the header holds the number of channels. A file needs 1
                            // to 3, so 0 and 4 test just outside both ends.
                            b[65] = 0;
                            return b;
                        },
                    .message = "Invalid file!"},
        DamagedCase{.name = "FourChannels",
                    .make =
                        [] {
                            auto b = Good();
                            b[65] = 4;
                            return b;
                        },
                    .message = "Invalid file!"},
        DamagedCase{.name = "MaxChannels",
                    .make =
                        [] {
                            auto b = Good();
                            b[65] = 255;
                            return b;
                        },
                    .message = "Invalid file!"},
        DamagedCase{.name = "RandomRate",
                    .make =
                        [] {
                            auto b = Good();
                            // The rate is stored low byte first: 0x39 and 0x30 make 0x3039 =
                            // 12345, the number in the expected message.
                            b[66] = 0x39;
                            b[67] = 0x30;
                            return b;
                        },
                    .message = "Invalid sampling rate (12345)!\r\nThe file may be corrupted!"},
        DamagedCase{.name = "MagicThenRandomHeader",
                    .make =
                        [] {
                            // Only the first 8 bytes are valid here. The rest of the header is
                            // random, so the case asks for some refusal and not for a certain
                            // text.
                            auto b = RandomBytes(1000, 11);
                            const auto good = Good();
                            std::copy_n(good.begin(), 8, b.begin());
                            return b;
                        },
                    .message = ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Whatever sits behind a valid magic, the pipeline ends in a refusal or a load, never a crash.
TEST_F(PipelineTest, RandomHeadersBehindTheMagicNeverCrash) {
    for (unsigned seed = 0; seed < 200; ++seed) {
        // The length runs from 128 to 167 bytes: always a whole header, with 0 to 39 bytes of data
        // behind it. The length changes with the seed, so whole and broken sample groups both
        // occur.
        auto b = RandomBytes(128 + (seed % 40), seed);
        const auto good = MakeNativeFile({});
        std::copy_n(good.begin(), 8, b.begin());
        frame.messages.clear();
        Load(dir.Write("r.r01", b), LoadMode::Open);
        // Random bytes may happen to form a header that loads, so no message is accepted too. If
        // there is one, it must be a refusal.
        if (!frame.messages.empty()) {
            EXPECT_EQ(frame.messages[0].rfind("Invalid ", 0), 0u) << seed;
        }
    }
}
