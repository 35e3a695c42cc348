// SPDX-License-Identifier: GPL-3.0-or-later
// Long steps through a listener: the fractions they report, and a cancel at 10, 50 and 90 %
// that leaves the recording, the picks, the mode and the undo history as they were.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/base/Progress.h"
#include "core/dsp/AmplitudeSpectrum.h"
#include "core/dsp/RefreshTraces.h"
#include "core/loading/LoadingPipeline.h"
#include "core/model/FilterSettings.h"
#include "core/model/TremvikState.h"
#include "core/picking/UndoPicks.h"
#include "core/shell/CommandIds.h"
#include "support/BigNativeFile.h"
#include "support/FakeFrame.h"
#include "support/MemoryStore.h"
#include "support/MiniSeedRecordBuilder.h"
#include "support/NativeFile.h"

using namespace tremvik;

namespace {

// Records what the steps tell; asks to stop at the first report at or past dCancelAt.
class RecordingListener : public ProgressListener {
public:
    // The default of 2.0 lies above the final fraction of 1.0, so a listener made without an
    // argument records and does not cancel. It registers itself and listens for as long as it is
    // in scope.
    explicit RecordingListener(double dCancelAt = 2.0) : m_dCancelAt(dCancelAt) {
        SetProgressListener(this);
    }
    // Leaves no listener set and does not bring back an earlier one, so two of them should not
    // overlap.
    ~RecordingListener() override { SetProgressListener(nullptr); }

    void StepStarted(std::string_view name) override { names.emplace_back(name); }
    void StepProgressed(double dFraction) override {
        fractions.push_back(dFraction);
        // bAsked keeps it to one request, however many reports follow.
        if (dFraction >= m_dCancelAt && !bAsked) {
            bAsked = true;
            RequestCancel();
        }
    }
    void StepEnded(bool bCancelled) override { ended.push_back(bCancelled); }

    std::vector<std::string> names;
    std::vector<double> fractions;
    std::vector<bool> ended;
    bool bAsked = false;

private:
    double m_dCancelAt;
};

// Everything the analyst could see change, field by field.
struct Snapshot {
    // Take fills these fields by position, so their order here and there must change together.
    std::uint32_t nSamples, nSamplingRate, nFileLength;
    std::uint8_t nChannels, nDay, nMonth, bAppendAllowed, nFileKind;
    std::int32_t nYear;
    std::int64_t nStartUs;
    std::string station, path, caption, nativeStation, statusMode;
    std::array<std::vector<std::int32_t>, 3> loaded, working;
    // Whether both arrays share their storage, which equal samples alone would not show.
    std::array<bool, 3> abWorkingIsLoaded;
    // Kept as plain numbers, which the defaulted comparison can handle.
    std::vector<std::array<std::uint64_t, 3>> filled;  // channel, first, count
    FilterMode mode;
    PickSnapshot picks;
    std::vector<PickSnapshot> undo, redo;
    int nDecimation, nScrollPos, nScrollMax;
    double dYZoom;
    bool bRecordingLoaded;
    // Being defaulted, it also covers a field added later, provided that Take fills it.
    bool operator==(const Snapshot&) const = default;
};

// Copies by value, so later changes to the state do not reach the snapshot. The channel arrays
// must hold at least nSamples entries.
Snapshot Take(const TremvikState& state, const FakeFrame& frame) {
    const RecordingInfo& r = state.Recording();
    // The four empty braces stand for loaded, working, abWorkingIsLoaded and filled, which the
    // loops below fill in.
    Snapshot s{r.nSamples,
               r.nSamplingRate,
               r.nFileLength,
               r.nChannels,
               r.nStartDay,
               r.nStartMonth,
               r.bAppendAllowed,
               state.nFileKind,
               r.nStartYear,
               r.start.nMicroseconds,
               r.station,
               r.path,
               frame.caption,
               state.headers.native.stationId,
               frame.status[1],
               {},
               {},
               {},
               {},
               state.filterMode,
               TakePickSnapshot(state),
               state.pickHistory.undo,
               state.pickHistory.redo,
               state.view.nDecimation,
               state.view.nScrollPos,
               state.view.nScrollMax,
               state.view.dYZoom,
               state.bRecordingLoaded};
    for (const MiniSeedStretch& f : state.filled)
        s.filled.push_back({f.nChannel, f.nFirst, f.nCount});
    const ChannelBuffers& b = state.buffers;
    for (int c = 0; c < 3; ++c) {
        // Only the recording's own samples count; an array may be longer than that.
        s.loaded[c].assign(b.loaded[c].begin(), b.loaded[c].begin() + r.nSamples);
        s.working[c].assign(b.working[c].begin(), b.working[c].begin() + r.nSamples);
        s.abWorkingIsLoaded[c] = b.working[c].SharesWith(b.loaded[c]);
    }
    return s;
}

// A small recording on screen with a pick that can be undone; the big one to open is three
// million samples per channel, 27 MB, so that reading and decoding both report.
class ProgressTest : public ::testing::Test {
protected:
    TremvikState state;
    FakeFrame frame;
    TempFolder dir;
    ScopedMemoryStore settings;
    std::string bigPath;

    ProgressTest() {
        // No window lays out the plot here, so the screen size and the strip heights get fixed
        // values.
        state.nScreenWidth = 1024;
        state.nScreenHeight = 768;
        for (auto& strip : state.view.aStrip) strip.nHeight = 200;
        NativeFileFields fields;
        fields.nInstants = 200000;
        Open(dir.Write("small.r01", MakeNativeFile(fields)));
        // Taken before the pick changes, since RecordPickChange needs the picks as they were.
        const PickSnapshot before = TakePickSnapshot(state);
        state.picks[Phase::P].bSet = true;
        state.picks[Phase::P].nSample = 1234;
        RecordPickChange(state, frame, before);
        bigPath = dir.File("big.r01");
        WriteBigNativeFile(bigPath, 1000, 3'000'000, 0);
    }

    // Sets the kind and the path before the load. A cancelled load does not take the path back, so
    // a test that compares snapshots restores it first.
    bool Open(const std::string& path) {
        state.nFileKind = FileKind::Native;
        state.Recording().path = path;
        return StartLoad(state, frame, LoadMode::Open);
    }
};

// Wants at least three reports, exactly 0.0 first and 1.0 last, with no fall in between. Equal
// neighbours pass, because a step may repeat a fraction.
bool RisesFromZeroToOne(const std::vector<double>& fractions) {
    if (fractions.size() < 3 || fractions.front() != 0.0 || fractions.back() != 1.0)
        return false;
    for (std::size_t i = 1; i < fractions.size(); ++i)
        if (fractions[i] < fractions[i - 1] || fractions[i] > 1.0)
            return false;
    return true;
}

TEST_F(ProgressTest, NothingListensByDefault) {
    EXPECT_EQ(ThreadProgressListener(), nullptr);
    EXPECT_FALSE(StepRunning());
    RequestCancel();  // no step runs: nothing to stop
    EXPECT_FALSE(CancelRequested());
    // Would fail if the request made above were still pending.
    EXPECT_TRUE(Open(bigPath));
}

TEST_F(ProgressTest, LoadingReportsItsFileAndRisesFromZeroToOne) {
    RecordingListener listener;
    ASSERT_TRUE(Open(bigPath));
    // A single step, named after the file without its folder.
    EXPECT_EQ(listener.names, std::vector<std::string>{"Reading big.r01"});
    EXPECT_TRUE(RisesFromZeroToOne(listener.fractions));
    // Two or three reports would pass the check above; this one asks for steady news along the
    // way.
    EXPECT_GT(listener.fractions.size(), 20u);
    // the bytes are read in pieces, before the decoding reports
    EXPECT_TRUE(std::any_of(listener.fractions.begin(), listener.fractions.end(),
                            [](double f) { return f > 0.0 && f < 0.3; }));
    EXPECT_EQ(listener.ended, std::vector<bool>{false});
    EXPECT_FALSE(StepRunning());
}

TEST_F(ProgressTest, FilterAndSpectrumRiseFromZeroToOne) {
    // Opened before a listener exists, so the load's own step does not show up in names.
    ASSERT_TRUE(Open(bigPath));
    {
        // The block ends this listener before the spectrum's one registers, so that each sees a
        // single step.
        RecordingListener listener;
        SwitchFilterMode(state, frame, FilterMode::Filter);
        EXPECT_EQ(state.filterMode, FilterMode::Filter);
        EXPECT_EQ(listener.names, std::vector<std::string>{"Filtering"});
        EXPECT_TRUE(RisesFromZeroToOne(listener.fractions));
        EXPECT_GT(listener.fractions.size(), 30u);
    }
    {
        RecordingListener listener;
        auto spectrum = std::make_unique<SpectrumWindowState>();
        InitialiseSpectrumWindow(*spectrum, state, *SpectrumStretchFor(state), {0, 0, 1280, 1024},
                                 30);
        EXPECT_TRUE(spectrum->bReady);
        EXPECT_EQ(listener.names, std::vector<std::string>{std::string(kSpectrumStep)});
        EXPECT_TRUE(RisesFromZeroToOne(listener.fractions));
    }
}

// Adds to the fixture the fraction at which the listener cancels. Each TEST_P on it runs once per
// fraction, on a freshly built state.
class CancelAt : public ProgressTest, public ::testing::WithParamInterface<double> {};

TEST_P(CancelAt, OpeningLeavesTheRecordingOnScreen) {
    // Both modes are tried, since a cancelled load has to keep the traces and the mode it found.
    for (FilterMode mode : {FilterMode::Normal, FilterMode::Filter}) {
        SwitchFilterMode(state, frame, mode);
        // Taken after the switch, which is part of the setup, and before the listener, which would
        // otherwise cancel the switch itself.
        const Snapshot before = Take(state, frame);
        RecordingListener listener(GetParam());
        EXPECT_FALSE(Open(bigPath));
        EXPECT_TRUE(listener.bAsked);
        EXPECT_EQ(listener.ended, std::vector<bool>{true});
        state.Recording().path = before.path;  // the chosen path, set before the load
        EXPECT_TRUE(Take(state, frame) == before);
        // The snapshot holds status[1] but not status[0], so the cancel text may appear without
        // counting as a change.
        EXPECT_EQ(frame.status[0], kCancelledStatus);
        EXPECT_TRUE(frame.messages.empty());
        // A slot that kept its bytes would hold on to the cancelled file's memory.
        for (const RecordingInfo& slot : state.aSlot) EXPECT_TRUE(slot.fileBytes.empty());
    }
}

// Three MiniSEED channel files of 1000 records each: planning decodes every record, then the
// channels are filled one after the other.
TEST_P(CancelAt, ImportingMiniSeedLeavesTheRecordingOnScreen) {
    MiniSeedRecordFields fields;
    std::array<std::string, 3> paths;
    for (std::size_t k = 0; k < 3; ++k) {
        // Indexing the literal picks one letter: HHZ, HHN and HHE.
        fields.channel = "HH" + std::string(1, "ZNE"[k]);
        paths[k] = dir.Write("c" + std::to_string(k) + ".mseed",
                             MakeMiniSeedChannel(fields, 400'000, 100 * int(k)));
    }
    // Must come before the file kind is changed, as the old kind is restored from it below.
    const Snapshot before = Take(state, frame);
    RecordingListener listener(GetParam());
    for (std::size_t k = 0; k < 3; ++k) {
        state.aSlot[k].path = paths[k];
        state.aSlot[k].bNotChosen = false;
    }
    state.nFileKind = FileKind::MiniSeed;
    EXPECT_FALSE(StartLoad(state, frame, LoadMode::Open));
    EXPECT_TRUE(listener.bAsked);
    // The three files form one step, with their names joined in slot order.
    EXPECT_EQ(listener.names, std::vector<std::string>{"Reading c0.mseed, c1.mseed, c2.mseed"});
    // what the import command chose before the load, and takes back when it fails
    state.Recording().path = before.path;
    // The load leaves the chosen kind in place, so it has to be put back before the snapshots can
    // match.
    EXPECT_EQ(state.nFileKind, FileKind::MiniSeed);
    state.nFileKind = before.nFileKind;
    EXPECT_TRUE(Take(state, frame) == before);
    EXPECT_EQ(frame.status[0], kCancelledStatus);
    EXPECT_TRUE(frame.messages.empty());
}

TEST_P(CancelAt, FilteringLeavesTheTracesAndTheMode) {
    ASSERT_TRUE(Open(bigPath));
    // The second round asks for the mode already on. The filter must run anew even so, or the
    // listener would have nothing to cancel.
    for (FilterMode mode : {FilterMode::Normal, FilterMode::Filter}) {
        SwitchFilterMode(state, frame, mode);
        const Snapshot before = Take(state, frame);
        RecordingListener listener(GetParam());
        SwitchFilterMode(state, frame, FilterMode::Filter);
        EXPECT_TRUE(listener.bAsked);
        EXPECT_TRUE(Take(state, frame) == before);
        EXPECT_EQ(frame.status[0], kCancelledStatus);
        // The check mark has to follow the mode that was kept, not the one asked for.
        EXPECT_EQ(frame.IsCommandChecked(Cmd::Filter), mode == FilterMode::Filter);
        EXPECT_TRUE(frame.messages.empty());
    }
}

// A Butterworth band-pass of this run (as --filter-with sets it), zero-phase or causal,
// cancelled as it starts: its channels stop, and the traces and the mode stay as they were.
// (Its channels run on the pool's threads, so it may tell no fraction between 0 and 1.)
TEST_F(ProgressTest, ACancelledButterworthFilterLeavesTheTracesAndTheMode) {
    ASSERT_TRUE(Open(bigPath));
    for (bool bZeroPhase : {true, false}) {
        FilterSettings butterworth;
        butterworth.kind = FilterKind::ButterworthBandPass;
        butterworth.dLowerCutoff = 1.0;
        butterworth.dUpperCutoff = 10.0;
        butterworth.bZeroPhase = bZeroPhase;
        state.runFilter = butterworth;
        // The uncancelled run at the end of the first round leaves Filter on, so the second round
        // has to go back.
        SwitchFilterMode(state, frame, FilterMode::Normal);
        const Snapshot before = Take(state, frame);
        {
            // 0.0 is reached by the very first report, so the test does not depend on fractions in
            // between.
            RecordingListener listener(0.0);
            SwitchFilterMode(state, frame, FilterMode::Filter);
            EXPECT_TRUE(listener.bAsked) << bZeroPhase;
            EXPECT_EQ(listener.ended, std::vector<bool>{true});
        }
        EXPECT_TRUE(Take(state, frame) == before) << bZeroPhase;
        EXPECT_EQ(state.filterMode, FilterMode::Normal);
        EXPECT_EQ(frame.status[0], kCancelledStatus);
        EXPECT_TRUE(frame.messages.empty());
        // Not cancelled, the same filter runs to the end.
        {
            RecordingListener listener;
            SwitchFilterMode(state, frame, FilterMode::Filter);
            EXPECT_EQ(state.filterMode, FilterMode::Filter) << bZeroPhase;
            EXPECT_EQ(listener.ended, std::vector<bool>{false});
            // If filtering changed nothing, the equality after the cancel would prove nothing.
            EXPECT_FALSE(Take(state, frame) == before);
        }
    }
}

TEST_P(CancelAt, TheSpectrumStopsAndChangesNothing) {
    ASSERT_TRUE(Open(bigPath));
    SwitchFilterMode(state, frame, FilterMode::Filter);
    const Snapshot before = Take(state, frame);
    RecordingListener listener(GetParam());
    auto spectrum = std::make_unique<SpectrumWindowState>();
    // The spectrum tells of a cancel by throwing, whereas StartLoad returns false and
    // SwitchFilterMode keeps the old mode.
    EXPECT_THROW(InitialiseSpectrumWindow(*spectrum, state, *SpectrumStretchFor(state),
                                          {0, 0, 1280, 1024}, 30),
                 StepCancelled);
    // A spectrum computed in part must not pass for a finished one.
    EXPECT_FALSE(spectrum->bReady);
    EXPECT_TRUE(listener.bAsked);
    EXPECT_TRUE(Take(state, frame) == before);
    // The exception has to close the step on its way out.
    EXPECT_FALSE(StepRunning());
    EXPECT_FALSE(CancelRequested());  // the next step starts afresh
}

INSTANTIATE_TEST_SUITE_P(Fractions, CancelAt, ::testing::Values(0.1, 0.5, 0.9),
                         [](const auto& info) {
                             // Adding 0.5 before the cut rounds to the nearest whole: 0.1 gives
                             // 10.5 and so At10. Without it a product just under a whole number
                             // would lose one.
                             return "At" + std::to_string(int(info.param * 100 + 0.5));
                         });

// An inner step is not announced by name; its progress is mapped into the part of the outer step
// that it runs in.
TEST(ProgressStepTest, NestedStepsAndPartsFillTheOuterStep) {
    RecordingListener listener;
    {
        const ProgressStep outer("Outer");
        {
            const ProgressPart part(0.5, 1.0);
            const ProgressStep inner("Inner");
            // Half of the inner step, in a part from 0.5 to 1.0, is 0.5 + 0.5 * 0.5 = 0.75 of the
            // outer one.
            ReportProgress(1, 2);
        }
        ReportProgress(1, 10);  // below what was told: the bar never falls
    }
    EXPECT_EQ(listener.names, std::vector<std::string>{"Outer"});
    // Neither 0.5, where the inner step begins, nor the late 0.1 is told: the fraction holds at
    // 0.75 until the outer step ends at 1.0.
    EXPECT_EQ(listener.fractions, (std::vector<double>{0.0, 0.75, 0.75, 1.0}));
}

TEST(ProgressStepTest, ACancelTooLateStillEndsTheStepAsCancelled) {
    RecordingListener listener;
    {
        const ProgressStep step("Late");
        // Asked for while the step is open, but with no work left that would stop for it.
        RequestCancel();
        EXPECT_TRUE(CancelRequested());
        // A cancel can be noticed in two ways: NoteProgress returns false, for code that stops by
        // itself, and ThrowIfCancelled unwinds.
        EXPECT_FALSE(NoteProgress(1, 2));
        EXPECT_THROW(ThrowIfCancelled(), StepCancelled);
    }
    EXPECT_EQ(listener.ended, std::vector<bool>{true});
    // The request ends together with its step, so it cannot stop the next one.
    EXPECT_FALSE(CancelRequested());
}

}  // namespace
