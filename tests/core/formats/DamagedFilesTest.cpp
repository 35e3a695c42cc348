// SPDX-License-Identifier: GPL-3.0-or-later
// Damaged files of every kind: cut short, bytes overwritten, a length that claims more than
// the bytes held. Each reader must refuse or decode within the file and the arrays; the
// sanitizer build turns any read or write outside them into a failure.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "core/formats/ascii/AsciiFile.h"
#include "core/formats/miniseed/MiniSeedChannels.h"
#include "core/formats/pr2/Pr2File.h"
#include "support/MiniSeedRecordBuilder.h"

using namespace tremvik;

namespace {

// Room for each channel's samples in ReadAnyway. The three valid files need far less, so a count
// near this limit can come only from damaged fields.
constexpr std::size_t kCapacity = 4000;

std::vector<std::uint8_t> ValidMiniSeed() {
    std::vector<std::uint8_t> file;
    for (int r = 0; r < 3; ++r) {
        MiniSeedRecordFields s;
        s.nExponent = 9;
        s.nSamples = 90;
        std::vector<Steim1Frame> frames(7);
        frames[0].Set(1, 0, 100u * r);
        // Word 0 of a frame holds the codes, and words 1 and 2 of the first frame hold X0 and Xn,
        // so differences start at word 3 there and at word 1 elsewhere. The codes cycle through 1,
        // 2 and 3 (w = 3 gives 1, w = 4 gives 2, w = 5 gives 3) to exercise all three difference
        // sizes.
        for (auto& f : frames)
            for (int w = &f == &frames[0] ? 3 : 1; w < 16; ++w)
                f.Set(w, static_cast<std::uint8_t>(1 + (w % 3)), 0x01020304u * w);
        auto rec = MakeMiniSeedRecord(s, frames);
        file.insert(file.end(), rec.begin(), rec.end());
    }
    return file;
}

std::vector<std::uint8_t> ValidPr2() {
    std::vector<std::uint8_t> b(456 + 12 * 50, 0x5A);
    // Four bytes, so the terminating NUL of the literal is copied too and replaces a fill byte.
    std::memcpy(b.data(), "PR2", 4);
    PutLe16(b, 54, 3);
    return b;
}

std::vector<std::uint8_t> ValidAscii() {
    std::string text;
    for (int i = 0; i < 200; ++i)
        text +=
            std::to_string(i) + " " + std::to_string(i * 7) + " -" + std::to_string(i) + " 5\r\n";
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

// Every reader on one damaged file; returns the sample count (0 when refused).
std::uint32_t ReadAnyway(std::uint8_t nKind, const RecordingInfo& info) {
    std::array<SampleArray, 3> raw;
    for (auto& a : raw) a.Allocate(kCapacity);
    std::uint32_t n = 0;
    if (nKind == 3) {
        MiniSeedFiles files;
        files[0] = ByteView::OfFile(info);
        MiniSeedLayout layout;
        std::array<MiniSeedChannelInfo, 3> infos;
        MiniSeedRefusal refusal;
        // The decoder gets bare pointers with no capacity, so the planned sample count has to be
        // checked here before it may write. One file is given, hence one output array and two null
        // ones.
        if (PlanMiniSeed(files, {}, layout, infos, refusal) && layout.nSamples <= kCapacity) {
            DecodeMiniSeed(files, layout, {raw[0].data(), nullptr, nullptr});
            n = static_cast<std::uint32_t>(layout.nSamples);
        }
    } else if (nKind == 2) {
        Pr2File reader;
        EarthDataHeader h;
        if (reader.ReadHeader(info, h))
            n = reader.ReadData(info, h, raw);
    } else {
        AsciiFile reader;
        AsciiHeader h;
        if (reader.ReadHeader(info, h))
            n = reader.ReadData(info, h, raw);
    }
    EXPECT_LE(n, kCapacity);
    return n;
}

struct KindCase {
    const char* name;
    std::uint8_t nKind;
    std::vector<std::uint8_t> (*make)();
};

class DamagedFile : public testing::TestWithParam<KindCase> {};

TEST_P(DamagedFile, CutAtEveryLength) {
    const auto file = GetParam().make();
    // The undamaged file must decode first; otherwise a reader that refuses everything would pass
    // the loop below.
    ASSERT_GT(ReadAnyway(GetParam().nKind, SlotWith(file, "ST1_050314_103000.a01")), 0u);
    for (std::size_t n = 0; n < file.size(); ++n) {
        std::vector<std::uint8_t> cut(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(n));
        ReadAnyway(GetParam().nKind, SlotWith(cut, "ST1_050314_103000.a01"));
    }
}

TEST_P(DamagedFile, BytesOverwritten) {
    // The fixed seed repeats the same damage on each run with a given standard library, so a
    // failure can be reproduced.
    std::mt19937 rng(42);
    const auto file = GetParam().make();
    std::uniform_int_distribution<std::size_t> at(0, file.size() - 1);
    std::uniform_int_distribution<int> value(0, 255), count(1, 40);
    for (int trial = 0; trial < 3000; ++trial) {
        auto damaged = file;
        for (int k = count(rng); k > 0; --k)
            damaged[at(rng)] = static_cast<std::uint8_t>(value(rng));
        ReadAnyway(GetParam().nKind, SlotWith(damaged, "ST1_050314_103000.a01"));
    }
}

TEST_P(DamagedFile, LengthClaimsMoreThanTheBytesHeld) {
    auto file = GetParam().make();
    RecordingInfo info = SlotWith(file, "ST1_050314_103000.a01");
    // The slot claims four times the real length and holds a third of it. For the MiniSEED file of
    // 1536 bytes that is 6144 claimed and 512 held, so a reader that goes by nFileLength alone
    // would run past the buffer.
    info.nFileLength = static_cast<std::uint32_t>(file.size() * 4);
    info.fileBytes.resize(file.size() / 3);
    ReadAnyway(GetParam().nKind, info);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DamagedFile,
    testing::Values(KindCase{.name = "MiniSeed", .nKind = 3, .make = ValidMiniSeed},
                    KindCase{.name = "EarthData", .nKind = 2, .make = ValidPr2},
                    KindCase{.name = "Ascii", .nKind = 4, .make = ValidAscii}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
