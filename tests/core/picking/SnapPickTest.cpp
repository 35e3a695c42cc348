// SPDX-License-Identifier: GPL-3.0-or-later
// A P or S click refined to the onset on the clicked channel, its uncertainty shown and kept.
#include <gtest/gtest.h>

#include <regex>

#include "core/model/TremvikState.h"
#include "core/picking/Picks.h"
#include "core/picking/SnapPick.h"
#include "core/picking/UndoPicks.h"
#include "core/shell/CommandIds.h"
#include "core/shell/SettingsStore.h"
#include "support/FakeFrame.h"
#include "support/MemoryStore.h"
#include "support/PickFixture.h"
#include "support/SyntheticDay.h"

using namespace tremvik;

namespace {

constexpr std::size_t kOnset = 3000;  // of a minute at 100 sps

// A minute of noise on three channels; channel 2 (index 1) holds an event from kOnset at a
// signal-to-noise ratio of 5, channel 3 is flat.
class SnapPick : public ::testing::Test {
protected:
    void SetUp() override {
        // The store is installed by pointer and starts empty for each test, so settings do not
        // pass from one test to the next.
        InstallSettingsStore(&store);
        // 6000 samples at 100 per second from 13:47:00, which puts sample 3000 at 13:47:30.
        LoadRecordingForPicks(state, 100, 13, 47, 0, 6000);
        for (std::size_t c = 0; c < 3; ++c) {
            // A seed of its own for each channel keeps the noise different between channels and
            // the same in each run.
            test::NoiseStream noise(11 + c);
            std::vector<double> x(6000);
            // The noise has a standard deviation of 200; the amplitude of 1000 added to channel 2
            // is five times that.
            for (double& v : x) v = 200.0 * noise.Gaussian();
            if (c == 1)
                test::AddPhase(x, kOnset, 1000.0, 5.0, 2.0, 0.7);
            SampleArray& a = state.buffers.working[c];
            a.Allocate(x.size());
            // Channel 3 gets one constant value, so nothing in it can mark an onset. The other
            // channels are rounded to whole counts.
            for (std::size_t i = 0; i < x.size(); ++i)
                a[i] = c == 2 ? 1234 : static_cast<std::int32_t>(std::lround(x[i]));
        }
        state.bSnapToOnset = true;
    }
    // The store is a member of the fixture and goes away with it, so the pointer must be taken
    // back first.
    void TearDown() override { InstallSettingsStore(nullptr); }

    void Click(Phase phase, int nSample, int nChannel) {
        ArmPick(state, frame, phase);
        // The cursor carries both the sample and its instant, and both have to describe the same
        // point. It is set before PlacePick, which is told the phase and channel but not the time.
        state.view.cursorTime = {nSample, InstantOfIndex(state.Recording(), nSample)};
        PlacePick(state, frame, phase, nChannel);
    }

    MemoryStore store;
    TremvikState state;
    FakeFrame frame;
};

}  // namespace

TEST_F(SnapPick, ClickEitherSideFallsOnTheOnsetWithItsUncertaintyShown) {
    // Clicks from 0.40 s before the onset to 0.45 s after it, and one exactly on it.
    for (int nOffset : {-40, -5, 0, 25, 45}) {
        Click(Phase::P, static_cast<int>(kOnset) + nOffset, 1);
        const PhasePick& pick = state.picks[Phase::P];
        EXPECT_TRUE(pick.bSnapped) << nOffset;
        // Two samples either way are allowed here. The pattern for the status text below is
        // narrower on the late side, since it ends at 30.00.
        EXPECT_NEAR(pick.nSample, static_cast<int>(kOnset), 2) << nOffset;
        EXPECT_GE(pick.nLowerSamples + pick.nUpperSamples, 0);
        EXPECT_EQ(pick.nChannel, 1);
        // " P = 13:47:30.00x ± 0.0xx"
        EXPECT_TRUE(std::regex_match(frame.status[PickStatusPart::P],
                                     std::regex(" P = 13:47:(29\\.98|29\\.99|30\\.00)\\d \xB1 "
                                                "\\d\\.\\d\\d\\d")))
            << frame.status[PickStatusPart::P];
        // The ordinary prompt shows that a successful snap leaves no message behind.
        EXPECT_EQ(frame.status[PickStatusPart::Prompt], PickText::Ready);
    }
    Click(Phase::S, static_cast<int>(kOnset) + 20, 1);
    EXPECT_TRUE(state.picks[Phase::S].bSnapped);
    // The sign is the single byte B1, not its two-byte UTF-8 form, so a search for the latter
    // would fail.
    EXPECT_NE(frame.status[PickStatusPart::S].find(" \xB1 "), std::string::npos);
}

TEST_F(SnapPick, NoClearMinimumKeepsTheClickAndSaysSo) {
    Click(Phase::P, 3010, 2);  // the flat channel
    const PhasePick& pick = state.picks[Phase::P];
    // A search without a result must leave the clicked sample untouched and not move it to some
    // best guess.
    EXPECT_EQ(pick.nSample, 3010);
    EXPECT_FALSE(pick.bSnapped);
    EXPECT_EQ(frame.status[PickStatusPart::Prompt], SnapText::NoClearOnset);
    EXPECT_EQ(frame.status[PickStatusPart::P].find("\xB1"), std::string::npos);
}

TEST_F(SnapPick, OffOrCodaKeepsTheClick) {
    // Snapping is still on at this point, so it is the phase alone that keeps the coda where it
    // was clicked.
    Click(Phase::Coda, 3010, 1);
    EXPECT_EQ(state.picks[Phase::Coda].nSample, 3010);
    EXPECT_FALSE(state.picks[Phase::Coda].bSnapped);
    state.bSnapToOnset = false;
    Click(Phase::P, 3030, 1);
    EXPECT_EQ(state.picks[Phase::P].nSample, 3030);
    EXPECT_FALSE(state.picks[Phase::P].bSnapped);
    // Sample 3030 is 30.300 s into the minute. Comparing the whole text also shows that no
    // uncertainty follows it.
    EXPECT_EQ(frame.status[PickStatusPart::P], " P = 13:47:30.300");
}

TEST_F(SnapPick, AnUnsnappedClickAfterASnappedOneLosesTheUncertainty) {
    Click(Phase::P, 3030, 1);
    // Without a snapped pick to begin with, the checks after the second click would hold for no
    // reason.
    ASSERT_TRUE(state.picks[Phase::P].bSnapped);
    Click(Phase::P, 3010, 2);
    EXPECT_FALSE(state.picks[Phase::P].bSnapped);
    // The new pick must not inherit the stretch of the one it replaces; left behind, it would
    // describe an onset that is no longer picked.
    EXPECT_EQ(state.picks[Phase::P].nLowerSamples, 0);
    // Undo brings the snapped pick back, uncertainty and all.
    UndoPickChange(state, frame);
    EXPECT_TRUE(state.picks[Phase::P].bSnapped);
    EXPECT_NE(frame.status[PickStatusPart::P].find("\xB1"), std::string::npos);
}

TEST_F(SnapPick, TheSwitchIsRemembered) {
    TremvikState fresh;
    ReadSnapSetting(fresh);
    EXPECT_FALSE(fresh.bSnapToOnset) << "off by default";
    // The next call flips the switch, so a known starting value decides that it ends up on.
    fresh.bSnapToOnset = false;
    ToggleSnapToOnset(fresh, frame);
    EXPECT_TRUE(fresh.bSnapToOnset);
    EXPECT_TRUE(frame.IsCommandChecked(Cmd::SnapToOnset));
    // A new state knows nothing of the toggle, so the value it reads can only come from the store.
    TremvikState later;
    ReadSnapSetting(later);
    EXPECT_TRUE(later.bSnapToOnset);
    // The way back is tried too, since a stored "off" has to replace the stored "on".
    ToggleSnapToOnset(later, frame);
    TremvikState last;
    ReadSnapSetting(last);
    EXPECT_FALSE(last.bSnapToOnset);
    EXPECT_FALSE(frame.IsCommandChecked(Cmd::SnapToOnset));
}

TEST(SnapPickText, UncertaintyIsTheLargerSideInMillisecondsRoundedUp) {
    RecordingInfo rec;
    rec.nSamplingRate = 100;
    PhasePick pick;
    // An unsnapped pick gives an empty text, without the sign.
    EXPECT_EQ(UncertaintyText(rec, pick), "");
    pick.bSnapped = true;
    pick.nLowerSamples = 2;
    pick.nUpperSamples = 1;
    // The larger side counts: 2 samples at 100 per second are 20 ms.
    EXPECT_EQ(UncertaintyText(rec, pick), " \xB1 0.020");
    rec.nSamplingRate = 300;
    // Two samples at 300 per second are 6.67 ms, shown as 7.
    EXPECT_EQ(UncertaintyText(rec, pick), " \xB1 0.007");
    pick.nLowerSamples = 0;
    pick.nUpperSamples = 0;
    // A snapped pick shows its uncertainty even when both sides are 0; only an unsnapped one
    // leaves it out.
    EXPECT_EQ(UncertaintyText(rec, pick), " \xB1 0.000");
}

// The companion gets the snapped sample in the record it always gets, 88 bytes as before.
TEST_F(SnapPick, TheHandOffCarriesTheSnappedSample) {
    state.bCompanionLinked = true;
    // An offset other than 0 shows whether the number sent counts from the start of the loaded
    // samples or includes the offset.
    state.Recording().nSampleOffset = 500;
    Click(Phase::P, static_cast<int>(kOnset) + 30, 1);
    const PhasePick& pick = state.picks[Phase::P];
    ASSERT_TRUE(pick.bSnapped);
    // If the snap had left the click in place, the number sent could not tell the snapped sample
    // from the clicked one.
    ASSERT_NE(pick.nSample, static_cast<int>(kOnset) + 30);
    ASSERT_EQ(frame.companion.sent.size(), 1u);
    const std::vector<std::uint8_t>& b = frame.companion.sent[0].bytes;
    ASSERT_EQ(b.size(), 88u);
    // The sample number stands in bytes 36 to 39, lowest byte first: 3500 would be AC 0D 00 00.
    // The top byte is widened to unsigned before the shift, as its highest bit would not fit an
    // int.
    const std::int32_t nSent = static_cast<std::int32_t>(b[36] | b[37] << 8 | b[38] << 16 |
                                                         static_cast<std::uint32_t>(b[39]) << 24);
    EXPECT_EQ(nSent, pick.nSample + 500);
}
