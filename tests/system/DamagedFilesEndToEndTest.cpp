// SPDX-License-Identifier: GPL-3.0-or-later
// Damaged files of every kind, opened and appended through the pipeline while a recording is
// on screen: each load ends with the program's message or loads (where the file is still
// valid), and after a refusal the recording, its description, the header records and the
// picks are exactly as they were.
#include <random>

#include "core/inspect/HeaderRows.h"
#include "core/loading/MiniSeedImport.h"
#include "support/MiniSeedRecordBuilder.h"
#include "support/PipelineFixture.h"
#include "support/Pr2FileBuilder.h"

using namespace tremvik;

namespace {

using Bytes = std::vector<std::uint8_t>;

// One readable kind of file. `name` becomes part of a test name, so it may hold only letters,
// digits and underscores.
struct KindCase {
    const char* name;
    std::uint8_t nFileKind;
    const char* fileName;  // the ASCII reader takes station, date and time from it
    Bytes (*make)();
};

Bytes ValidNative() {
    // Station and length differ from the first recording's FIRST and 200 instants, so a load that
    // got only part of the way would show in the comparison.
    NativeFileFields fields;
    fields.station = "SECOND";
    fields.nInstants = 300;
    return MakeNativeFile(fields);
}

Bytes ValidPr2() {
    Bytes b = MakePr2(3, 12 * 60);
    // Leaves the first 456 bytes as the builder made them and fills the rest with a varying
    // pattern. As 31 is odd, 256 successive bytes take every value once; byte 456 becomes 14136
    // mod 256 = 56.
    for (std::size_t i = 456; i < b.size(); ++i) b[i] = static_cast<std::uint8_t>(i * 31);
    return b;
}

Bytes ValidMiniSeed() {
    return MakeMiniSeedChannel(MiniSeedRecordFields{}, 1200, -300, 3);
}

Bytes ValidAscii() {
    std::string text;
    // Three columns to a line and no header: the first line is "0 -2000 500", the last "599 2193
    // -99".
    for (int i = 0; i < 600; ++i)
        text += std::to_string(i) + " " + std::to_string(i * 7 - 2000) + " " +
                std::to_string(500 - i) + "\r\n";
    return {text.begin(), text.end()};
}

const KindCase kKinds[] = {
    {.name = "Native",
     .nFileKind = FileKind::Native,
     .fileName = "second.r01",
     .make = ValidNative},
    {.name = "EarthData",
     .nFileKind = FileKind::EarthData,
     .fileName = "second.m01",
     .make = ValidPr2},
    {.name = "MiniSeed",
     .nFileKind = FileKind::MiniSeed,
     .fileName = "ST1.HHZ.mseed",
     .make = ValidMiniSeed},
    {.name = "Ascii",
     .nFileKind = FileKind::Ascii,
     .fileName = "ST2_050314_103000.a01",
     .make = ValidAscii},
};

// The bytes are passed by value, so a damage changes its own copy. The lambdas in the table must
// capture nothing, or they would not convert to this pointer.
struct DamageCase {
    const char* name;
    Bytes (*damage)(Bytes);
};

// Repeatable damage: the standard fixes the output of mt19937 for a seed, and plain remainders are
// used because the standard distributions may differ between libraries. The same bit can be drawn
// twice and so be restored, which makes nFlips an upper limit. Empty input comes back unchanged,
// without a division by zero.
Bytes FlipBits(Bytes b, unsigned seed, int nFlips) {
    std::mt19937 gen(seed);
    for (int i = 0; i < nFlips && !b.empty(); ++i)
        b[gen() % b.size()] ^= static_cast<std::uint8_t>(1u << (gen() % 8));
    return b;
}

// Several entries step one byte in from an end of the data and so need at least one byte; every
// `make` function delivers more.
const DamageCase kDamages[] = {
    {.name = "ZeroLength", .damage = [](Bytes) { return Bytes{}; }},
    {.name = "FirstByte", .damage = [](Bytes b) { return Bytes(b.begin(), b.begin() + 1); }},
    {.name = "CutInTheHeader",
     .damage =
         [](Bytes b) { return Bytes(b.begin(), b.begin() + std::min<std::size_t>(40, b.size())); }},
    {.name = "CutInHalf",
     .damage = [](Bytes b) { return Bytes(b.begin(), b.begin() + b.size() / 2); }},
    {.name = "LastByteMissing", .damage = [](Bytes b) { return Bytes(b.begin(), b.end() - 1); }},
    {.name = "HeaderBitsFlipped",
     .damage =
         [](Bytes b) {
             // Damages at most the first 128 bytes and copies them back in place, so the file
             // keeps its length and the bytes behind them.
             Bytes head(b.begin(), b.begin() + std::min<std::size_t>(128, b.size()));
             head = FlipBits(head, 11, 12);
             std::copy(head.begin(), head.end(), b.begin());
             return b;
         }},
    {.name = "BitsFlippedEverywhere",
     .damage = [](Bytes b) { return FlipBits(std::move(b), 5, 64); }},
    {.name = "AllBytesInverted",
     .damage =
         [](Bytes b) {
             for (auto& x : b) x = static_cast<std::uint8_t>(~x);
             return b;
         }},
    {.name = "OversizedWithJunk",
     .damage =
         [](Bytes b) {
             std::mt19937 gen(3);
             // Taken before the loop, because b.size() grows with each push and the loop would
             // never reach a limit computed from it. A valid file of 1000 bytes gets 74000 bytes
             // of junk behind it.
             const std::size_t n = b.size();
             for (std::size_t i = 0; i < 4 * n + 70000; ++i)
                 b.push_back(static_cast<std::uint8_t>(gen()));
             return b;
         }},
};

struct EndToEndCase {
    const KindCase* kind;
    const DamageCase* damage;
};

// GoogleTest finds this by argument-dependent lookup and uses it to describe the parameter;
// otherwise it would print the raw bytes of two pointers.
void PrintTo(const EndToEndCase& c, std::ostream* os) {
    *os << c.kind->name << " " << c.damage->name;
}

std::vector<EndToEndCase> AllCases() {
    std::vector<EndToEndCase> cases;
    // The loops must bind references: the cases keep addresses of table entries, which live as
    // long as the program, whereas a copy would be gone after its iteration. Four kinds and nine
    // damages give 36 cases.
    for (const auto& k : kKinds)
        for (const auto& d : kDamages) cases.push_back({.kind = &k, .damage = &d});
    return cases;
}

}  // namespace

class DamagedFileEndToEnd : public PipelineTest,
                            public ::testing::WithParamInterface<EndToEndCase> {
protected:
    // Everything a refused load must leave alone, beyond the fixture's snapshot.
    struct Shown {
        Snapshot recording;
        std::uint8_t nFileKind;
        std::vector<HeaderRow> shownRows, nativeRows, earthDataRows, miniSeedRows;
        std::vector<int> picks;
        // Compares every member, so a field added here counts at once where whole values are
        // compared. The parameterised test checks member by member, to show which one differs, and
        // needs a line of its own for it.
        bool operator==(const Shown&) const = default;
    };
    // Reads the header rows of each format as well as those on display, so a refused load that
    // overwrote the header of a kind not being shown is noticed too.
    Shown Look() const {
        Shown s{Take(),
                state.nFileKind,
                HeaderRowsOf(state),
                NativeHeaderRows(state.headers.native),
                EarthDataHeaderRows(state.headers.earthData),
                {},
                {}};
        for (const auto& m : state.headers.miniSeed) {
            const auto rows = MiniSeedHeaderRows(m, true);
            s.miniSeedRows.insert(s.miniSeedRows.end(), rows.begin(), rows.end());
        }
        for (const PhasePick& p : state.picks.aPick)
            s.picks.insert(s.picks.end(), {p.bSet, p.nSample, p.nChannel});
        return s;
    }

    // Sets the picks directly in the state, without a command. Both samples lie within the 200
    // instants of the first recording.
    void PlacePicks() {
        auto place = [](PhasePick& p, int nSample) {
            p.bSet = true;
            p.nSample = nSample;
        };
        place(state.picks[Phase::P], 40);
        place(state.picks[Phase::S], 120);
    }

    // The commands as the analyst gives them: Open or the kind's import, or Append.
    void LoadAs(std::uint8_t nFileKind, const std::string& path, LoadMode mode) {
        // Append is given no file kind, so nFileKind matters only for opening. MiniSEED opens
        // through its own choice of three paths, of which only the first is filled.
        if (mode == LoadMode::Append) {
            frame.chosenFiles = {path};
            AppendCommand(state, frame);
        } else if (nFileKind == FileKind::MiniSeed) {
            frame.miniSeedChoice = {path, "", ""};
            frame.bMiniSeedOpen = true;
            ImportMiniSeedCommand(state, frame);
        } else {
            frame.chosenFiles = {path};
            OpenCommand(state, frame, nFileKind);
        }
    }
};

TEST_P(DamagedFileEndToEnd, EndsInAMessageOrALoadAndARefusalChangesNothing) {
    const KindCase& kind = *GetParam().kind;
    NativeFileFields first;
    first.station = "FIRST";
    first.nInstants = 200;
    LoadAs(FileKind::Native, WriteNative("first.r01", first), LoadMode::Open);
    ASSERT_TRUE(frame.messages.empty());
    ASSERT_TRUE(state.bRecordingLoaded);

    const std::string path = dir.Write(kind.fileName, GetParam().damage->damage(kind.make()));
    // Both modes run against the same first recording, which holds only while each load is
    // refused; hence the break after a load that succeeds.
    for (LoadMode mode : {LoadMode::Append, LoadMode::Open}) {
        SCOPED_TRACE(mode == LoadMode::Open ? "Open" : "Append");
        PlacePicks();
        const Shown before = Look();
        // Cleared for each mode, so that the single message expected below belongs to this load.
        frame.messages.clear();
        LoadAs(kind.nFileKind, path, mode);
        // A file read as far as it is sound says so, and is loaded.
        if (!frame.messages.empty() && frame.messages[0] != kReadWithWarnings) {
            EXPECT_EQ(frame.messages.size(), 1u);
            // A search backwards from position 0 can match only at the very start, so this tests
            // for a prefix.
            EXPECT_TRUE(frame.messages[0].rfind("Invalid ", 0) == 0) << frame.messages[0];
            const Shown after = Look();
            EXPECT_TRUE(after.recording == before.recording);
            EXPECT_EQ(after.nFileKind, before.nFileKind);
            EXPECT_TRUE(after.shownRows == before.shownRows);
            EXPECT_TRUE(after.nativeRows == before.nativeRows);
            EXPECT_TRUE(after.earthDataRows == before.earthDataRows);
            EXPECT_TRUE(after.miniSeedRows == before.miniSeedRows);
            EXPECT_EQ(after.picks, before.picks);
            EXPECT_EQ(frame.caption, "[FIRST]");
        } else {
            // Still valid: the file is the recording now, whole and consistent.
            const RecordingInfo& rec = state.Recording();
            EXPECT_GE(rec.nChannels, 1);
            EXPECT_LE(rec.nChannels, 3);
            for (int c = 0; c < 3; ++c) {
                // All three channels are checked, even if the file has fewer. The plotted array
                // needs one element more than there are samples, and the sum is widened first so
                // that it cannot wrap in 32 bits.
                EXPECT_GE(state.buffers.working[c].size(), rec.nSamples);
                EXPECT_GE(state.buffers.plotted[c].size(), std::size_t{rec.nSamples} + 1);
            }
            break;  // a loaded file replaced the first one; the next mode has nothing to compare
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AllKinds, DamagedFileEndToEnd, ::testing::ValuesIn(AllCases()),
                         [](const auto& info) {
                             // Gives names such as Native_ZeroLength, which must be unique within
                             // the suite.
                             return std::string(info.param.kind->name) + "_" +
                                    info.param.damage->name;
                         });

// A plain test on the parameterised fixture: it has no parameter, so neither it nor a helper it
// calls may use GetParam().
TEST_F(DamagedFileEndToEnd, PicksGoOnlyWithAFileThatReplacesTheRecording) {
    NativeFileFields first;
    first.station = "FIRST";
    LoadAs(FileKind::Native, WriteNative("first.r01", first), LoadMode::Open);
    PlacePicks();
    const Shown before = Look();

    // A file that cannot be read: its message names it, and nothing is lost.
    LoadAs(FileKind::EarthData, dir.File("missing.m01"), LoadMode::Open);
    // The messages were not cleared after the first load, so a count of one also shows that the
    // first load gave none.
    ASSERT_EQ(frame.messages.size(), 1u);
    EXPECT_NE(frame.messages[0].find("missing.m01"), std::string::npos) << frame.messages[0];
    EXPECT_TRUE(Look() == before);

    // A file that is accepted replaces the recording, and the picks go with the old one.
    LoadAs(FileKind::Native, WriteNative("second.r01", NativeFileFields{}), LoadMode::Open);
    for (const PhasePick& p : state.picks.aPick) {
        EXPECT_EQ(p.bSet, 0);
        EXPECT_EQ(p.nSample, -1);
    }
}
