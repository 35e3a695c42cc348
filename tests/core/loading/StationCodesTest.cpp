// SPDX-License-Identifier: GPL-3.0-or-later
// Each load takes the station, network and channel codes of the file it read: nothing of the
// recording before it is left, so its picks are saved under their own station.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/commands/SavePicksCommand.h"
#include "core/loading/LoadEventFile.h"
#include "core/picking/Picks.h"
#include "support/EventFileBuilder.h"
#include "support/MemoryStore.h"
#include "support/MiniSeedRecordBuilder.h"
#include "support/PipelineFixture.h"
#include "support/Pr2FileBuilder.h"

using namespace tremvik;

namespace {

// Loads recordings of several kinds one after another into the same state and frame, then checks
// that nothing of the earlier recording survives in the codes, the caption or the saved pick
// texts. Two tests use the fixture: the parameterised one first opens a native file with a known
// station and then runs the case's own load, and the last one goes from MiniSEED to ASCII. After
// the load a P is placed, because the saved texts are made from the picks in the shared state. The
// order matters throughout: first recording, second load, P, saved text.
class StationCodes : public PipelineTest {
public:
    using PipelineTest::dir;
    using PipelineTest::frame;
    using PipelineTest::state;
    // Declared in the fixture so that the settings live in memory for the whole test and the
    // user's own are left alone.
    ScopedMemoryStore settings;

    // The kind is set before the load, and only the first slot counts as chosen, so a single path
    // is enough for the load. Slots 1 and 2 are marked as not chosen again on each call, whatever
    // the load before left there.
    void OpenKind(std::uint8_t nKind, const std::string& path) {
        state.nFileKind = nKind;
        for (std::size_t k = 0; k < 3; ++k) state.aSlot[k].bNotChosen = k != 0;
        Load(path, LoadMode::Open);
    }
    // The station goes into both the file's fields and its name, so an empty station gives a file
    // named just ".r01".
    void OpenNative(const std::string& station) {
        NativeFileFields fields;
        fields.station = station;
        fields.nInstants = 3000;
        OpenKind(FileKind::Native, WriteNative(station + ".r01", fields));
    }
    // The text holds only numbers, two equal ones per line, so a station found after the load can
    // come only from the file's name. That is why the callers choose the name with care.
    std::string AsciiFile(const std::string& name) {
        std::string text;
        for (int i = 0; i < 30000; ++i)
            text += std::to_string(i) + " " + std::to_string(i) + "\r\n";
        return dir.Write(name, std::vector<std::uint8_t>(text.begin(), text.end()));
    }
    // A P on sample 100, as the command line places one.
    void PlaceP() {
        // The pick takes the command line's path and not a mouse or popup one. Sample 100 lies
        // inside the recordings used here, such as the native one of 3000 instants; the check
        // afterwards stops the helper if no P was set.
        CommandLinePicks given;
        given.nPSample = 100;
        ApplyCommandLinePicks(state, frame, given);
        ASSERT_EQ(state.picks[Phase::P].bSet, 1);
    }
};

// One row of the table: how to load the second file, and what must be seen afterwards. The caption
// has its own field because it can differ from the recording's station: the EarthData row expects
// an empty station under the caption "[ST1]".
struct LoadCase {
    const char* szName;
    std::function<void(StationCodes&)> load;
    std::string station;       // the recording's station after the load
    // Left out by the rows whose files give no channel code; the test then expects channel 1's
    // code to be empty.
    std::string szCode1 = {};  // channel 1's NET.STA.LOC.CHA
    std::string szCaption;
    std::string szQuakeMlCodes;  // the waveformID's codes in the saved QuakeML
};

class EachLoad : public StationCodes, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(EachLoad, TakesTheCodesOfItsOwnFileAfterANativeFile) {
    OpenNative("VIK01");
    ASSERT_EQ(state.Recording().station, "VIK01");
    // Cleared so that the message check below speaks of the second load alone.
    frame.messages.clear();

    GetParam().load(*this);
    ASSERT_TRUE(frame.messages.empty()) << frame.messages.front();
    ASSERT_TRUE(state.bRecordingLoaded);
    const RecordingInfo& rec = state.Recording();
    EXPECT_EQ(rec.station, GetParam().station);
    EXPECT_EQ(rec.aChannelCode[0], GetParam().szCode1);
    EXPECT_EQ(frame.caption, GetParam().szCaption);

    // Placed after the second load, so the pick belongs to the new recording when the texts are
    // made.
    PlaceP();
    const std::string xml = PickFileText(state, PickFileFormat::QuakeMl, Instant{});
    EXPECT_NE(xml.find(GetParam().szQuakeMlCodes), std::string::npos) << xml;
    // The first file's station must not appear anywhere in the text, not just be missing from the
    // waveform codes.
    EXPECT_EQ(xml.find("VIK01"), std::string::npos) << xml;
    if (!GetParam().station.empty()) {
        const std::string hypo71 = PickFileText(state, PickFileFormat::Hypo71, Instant{});
        // The station fills the first four columns of the card, padded with blanks: "ST1" is
        // compared as "ST1 ". Rows with an empty station skip this check.
        EXPECT_EQ(hypo71.substr(0, 4), (GetParam().station + "    ").substr(0, 4)) << hypo71;
    }
}

INSTANTIATE_TEST_SUITE_P(
    StationCodes, EachLoad,
    ::testing::Values(LoadCase{.szName = "AsciiByItsName",
                               .load =
                                   [](StationCodes& t) {
                                       t.OpenKind(FileKind::Ascii,
                                                  t.AsciiFile("ST1_050314_103000.a01"));
                                   },
                               .station = "ST1",
                               .szCaption = "[ST1]",
                               .szQuakeMlCodes = "networkCode=\"XX\" stationCode=\"ST1\""},
                      LoadCase{.szName = "NativeWithoutAStation",
                               .load = [](StationCodes& t) { t.OpenNative(""); },
                               .station = "",
                               .szCaption = "[]",
                               .szQuakeMlCodes = "networkCode=\"XX\""},
                      LoadCase{.szName = "MiniSeedByItsCodes",
                               .load =
                                   [](StationCodes& t) {
                                       MiniSeedRecordFields s;
                                       // The padding is part of the case: the station is expected
                                       // without it as "MSX", while the caption keeps it as "[MSX
                                       // ]". Location 00 and channel HHZ in the expected code are
                                       // the builder's own values, since only station and network
                                       // are set here.
                                       s.station = "MSX  ";
                                       s.network = "GR";
                                       t.OpenKind(
                                           FileKind::MiniSeed,
                                           t.dir.Write("z.mseed", MakeMiniSeedChannel(s, 3000, 0)));
                                   },
                               .station = "MSX",
                               .szCode1 = "GR.MSX.00.HHZ",
                               .szCaption = "[MSX  ]",
                               .szQuakeMlCodes = "networkCode=\"GR\" stationCode=\"MSX\""},
                      LoadCase{.szName = "EarthDataNamesNoStation",
                               .load =
                                   [](StationCodes& t) {
                                       t.OpenKind(FileKind::EarthData,
                                                  t.dir.Write("rec.m01", MakePr2(3, 12 * 3000)));
                                   },
                               .station = "",
                               .szCaption = "[ST1]",
                               .szQuakeMlCodes = "networkCode=\"XX\""},
                      LoadCase{.szName = "EventBlock",
                               .load =
                                   [](StationCodes& t) {
                                       EventFileBuilder file;
                                       file.nOffset = 0;
                                       // The block's name has four characters, the last a blank,
                                       // and the expected station is "EVS" without it.
                                       file.AddBlock("EVS ", EventSamples(3000, 3));
                                       ASSERT_TRUE(LoadEventFile(
                                           t.state, t.frame, t.dir.Write("e.evn", file.Bytes())));
                                   },
                               .station = "EVS",
                               .szCaption = "[EVS]",
                               .szQuakeMlCodes = "networkCode=\"XX\" stationCode=\"EVS\""}),
    [](const auto& info) { return std::string(info.param.szName); });

// The other direction: the first file has channel codes and the second has none, so a code left
// standing would show up here.
TEST_F(StationCodes, AnAsciiFileAfterAMiniSeedImportKeepsNoChannelCode) {
    MiniSeedRecordFields s;
    s.network = "GR";
    OpenKind(FileKind::MiniSeed, dir.Write("z.mseed", MakeMiniSeedChannel(s, 3000, 0)));
    // Without this check the test could pass for nothing, as there might have been no code to
    // clear.
    ASSERT_FALSE(state.Recording().aChannelCode[0].empty());
    OpenKind(FileKind::Ascii, AsciiFile("KRV_050314_103000.a01"));
    ASSERT_TRUE(frame.messages.empty()) << frame.messages.front();
    // All three channels are compared, not only the one the MiniSEED file filled. The saved text
    // must then fall back to network XX instead of keeping GR.
    EXPECT_EQ(state.Recording().aChannelCode, (std::array<std::string, 3>{}));
    PlaceP();
    const std::string xml = PickFileText(state, PickFileFormat::QuakeMl, Instant{});
    EXPECT_NE(xml.find("networkCode=\"XX\" stationCode=\"KRV\""), std::string::npos) << xml;
}

}  // namespace
