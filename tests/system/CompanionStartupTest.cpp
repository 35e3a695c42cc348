// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <memory>

#include "core/picking/PickHandoff.h"
#include "core/shell/CommandIds.h"
#include "core/startup/CommandLine.h"
#include "support/EventFileBuilder.h"
#include "support/FakeFrame.h"
#include "support/MainWindowTestAccess.h"
#include "support/NativeFile.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/view/PlotWidget.h"

#include <QAction>
#include <QTest>

using namespace tremvik;

namespace {

// What the window would have sent to the companion.
struct RecordingLink : CompanionLink {
    // The vector belongs to the fixture, not to the link, so a test can still read the records
    // after the link has been moved into the window.
    std::vector<std::vector<std::uint8_t>>* pSent;
    explicit RecordingLink(std::vector<std::vector<std::uint8_t>>* p) : pSent(p) {}
    void Send(std::uint32_t, std::span<const std::uint8_t> data) override {
        // Copies the bytes, because the span is only a view of the caller's buffer and need not
        // outlive this call.
        pSent->emplace_back(data.begin(), data.end());
    }
};

// Drives a real MainWindow from a companion command line. StartUp comes first in each test: it
// fills `err`, and from then on `sent` grows by one entry for each record the window hands off.
class CompanionStartup : public ::testing::Test {
protected:
    void StartUp(const std::vector<std::string>& companionArgs) {
        // The screen size is fixed so that the columns the mouse test clicks mean the same samples
        // on every machine.
        std::vector<std::string> args = {"--screen", "1280x1024"};
        args.insert(args.end(), companionArgs.begin(), companionArgs.end());
        // The link goes in before the start, so a record sent during start-up would be caught too.
        // Expecting `sent` to be empty afterwards means something only in this order.
        dlg.SetCompanionLink(std::make_unique<RecordingLink>(&sent));
        testing::internal::CaptureStderr();
        // False is expected on every path here, the refused event file included.
        EXPECT_FALSE(dlg.StartUp(ParseCommandLine(args)));
        err = testing::internal::GetCapturedStderr();
    }

    std::string EventFile(std::uint8_t nChannels = 3) {
        EventFileBuilder file;
        file.nDay = 17;
        file.nMonth = 3;
        // Only this field follows the argument; the blocks below are built the same way whatever
        // it says. The refusal test passes 4 to get a file that is turned down.
        file.nChannels = nChannels;
        file.AddBlock("ALPHA", EventSamples(6000, 3));
        // Block numbers count from 0, so "1" on the command line selects this one. Caption and
        // record are expected to show its name only up to the blank, as KRV.
        file.AddBlock("KRV x", EventSamples(6000, 3));
        return dir.Write("event.evn", file.Bytes());
    }

    TempFolder dir;
    MainWindow dlg;
    std::vector<std::vector<std::uint8_t>> sent;
    std::string err;
};

TEST_F(CompanionStartup, DataFileWithAPickAndItsDescription) {
    NativeFileFields fields;
    fields.nInstants = 3000;
    const std::string path = dir.Write("d.r01", MakeNativeFile(fields));
    // The last arguments are sample and code for P, sample and code for S, then the coda's sample.
    // A sample of -1 means not given, and the code beside it is then ignored: ESD2 must not reach
    // the record.
    StartUp({"dat", "0", path, "", "0", "1", "1200", "IPU0", "-1", "ESD2", "-1"});
    const TremvikState& state = dlg.State();
    EXPECT_TRUE(state.bCompanionLinked);
    EXPECT_EQ(state.picks[Phase::P].nSample, 1200);
    EXPECT_EQ(state.picks[Phase::S].bSet, 0);
    EXPECT_EQ(MainWindowTestAccess::StatusTexts(dlg)[5], " P = 10:30:27.000");
    EXPECT_EQ(PhaseCodeOf(state.handoff, Phase::P), "IPU0");
    EXPECT_EQ(PhaseCodeOf(state.handoff, Phase::S), "    ") << "S was not given";
    EXPECT_EQ(state.handoff.Int32At(24), -1) << "cleared at start-up";
    EXPECT_TRUE(sent.empty()) << "start-up hands nothing off";
}

TEST_F(CompanionStartup, EventBlockWithOffsetPicksAndShiftedStart) {
    StartUp({"evn", "1", EventFile(), "", "0", "1", "12500", "IPU0", "13000", "ESD2", "-1"});
    const TremvikState& state = dlg.State();
    const RecordingInfo& rec = state.Recording();
    EXPECT_EQ(MainWindowTestAccess::Caption(dlg).toStdString(), "[KRV]");
    EXPECT_TRUE(state.bRecordingLoaded);
    EXPECT_EQ(rec.nSampleOffset, 12000);
    const CalendarTime start = CalendarOf(rec.start);
    EXPECT_EQ(start.nHour, 11);
    EXPECT_EQ(start.nMinute, 1);
    EXPECT_EQ(start.nSecond, 30);
    // The command line counts in the companion's numbering and the state from the recording's
    // first sample: 12500 - 12000 = 500 and 13000 - 12000 = 1000. The 500 samples between them are
    // 5.0 s, so P lies 5 s and S 10 s after the start at 11:01:30.
    EXPECT_EQ(state.picks[Phase::P].nSample, 500);
    EXPECT_EQ(state.picks[Phase::S].nSample, 1000);
    EXPECT_EQ(MainWindowTestAccess::StatusTexts(dlg)[5], " P = 11:01:35.000");
    EXPECT_EQ(MainWindowTestAccess::StatusTexts(dlg)[6], " S = 11:01:40.000");
    EXPECT_DOUBLE_EQ(state.picks.dIntervalSP, 5.0);
    EXPECT_EQ(MainWindowTestAccess::StatusTexts(dlg)[1], " NORMAL");
    EXPECT_EQ(MainWindowTestAccess::StatusTexts(dlg)[0], "Ready");
}

TEST_F(CompanionStartup, RefusedEventFileLeavesTheWindowOpenWithoutARecording) {
    StartUp({"evn", "0", EventFile(4), "", "0", "1", "12500", "IPU0"});
    const TremvikState& state = dlg.State();
    EXPECT_NE(err.find("Invalid file!"), std::string::npos);
    EXPECT_FALSE(state.bRecordingLoaded);
    EXPECT_TRUE(state.bFullInterface);
    EXPECT_EQ(state.picks[Phase::P].bSet, 0) << "no picks against a recording that is not there";
    EXPECT_EQ(MainWindowTestAccess::Caption(dlg).toStdString(), "Tremvik");
}

TEST_F(CompanionStartup, RemovingAPickHandsTheRecordOff) {
    StartUp({"evn", "1", EventFile(), "", "0", "1", "12500", "IPU0", "13000", "ESD2", "-1"});
    dlg.RunCommand(Cmd::RemoveS);
    ASSERT_EQ(sent.size(), 1u);
    PickHandoffRecord record;
    // Unpacks the bytes into a record so that the fields can be read by offset; the check above
    // keeps sent[0] from being read when nothing was sent.
    std::copy(sent[0].begin(), sent[0].end(), record.abBytes.begin());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&record.abBytes[4])), "KRV");
    // Back in the companion's numbering: sample 500 plus the offset 12000. The next three bytes
    // are the pick's time of day, 11:01:35.
    EXPECT_EQ(record.Int32At(36), 12500);
    EXPECT_EQ(record.abBytes[40], 11);
    EXPECT_EQ(record.abBytes[41], 1);
    EXPECT_EQ(record.abBytes[42], 35);
    EXPECT_EQ(PhaseCodeOf(record, Phase::P), "IPU0");
    EXPECT_EQ(record.Int32At(56), 11999) << "S removed: -1 + the offset";
    EXPECT_EQ(PhaseCodeOf(record, Phase::S), "    ");
    EXPECT_EQ(record.Int32At(24), 14);
    // Month 3 and day 17, at offsets 28 and 32, are the values EventFile wrote.
    EXPECT_EQ(record.Int32At(28), 3);
    EXPECT_EQ(record.Int32At(32), 17);
}

TEST_F(CompanionStartup, MouseOverThePlotPlacesTheArmedPickAndSetsThePointer) {
    StartUp({"evn", "1", EventFile(), "", "0", "1", "-1", "", "-1", "", "-1"});
    dlg.show();
    PlotWidget* pPlot = dlg.findChild<PlotWidget*>(QStringLiteral("PlotWidget"));
    ASSERT_TRUE(pPlot);
    EXPECT_EQ(pPlot->cursor().shape(), Qt::PointingHandCursor);

    dlg.RunCommand(Cmd::InsertCoda);
    const QPoint at(500, pPlot->height() / 2);
    QTest::mouseMove(pPlot, at);
    EXPECT_EQ(dlg.State().view.nCursorX, 500);
    QTest::mouseClick(pPlot, Qt::LeftButton, {}, at);
    // A reference to the window's own state, so the checks further down see later changes without
    // fetching it again.
    const TremvikState& state = dlg.State();
    EXPECT_EQ(state.picks[Phase::Coda].nSample, 4000) << "8 samples per column";
    EXPECT_EQ(state.view.nMode, ModeNone);
    ASSERT_EQ(sent.size(), 1u) << "the coda goes to the companion at once";

    dlg.RunCommand(Cmd::ZoomArea);
    // One pixel further along, so that the pointer really moves after the command and the shape is
    // set anew.
    QTest::mouseMove(pPlot, at + QPoint(1, 0));
    EXPECT_EQ(pPlot->cursor().shape(), Qt::ArrowCursor);
    QTest::mouseClick(pPlot, Qt::RightButton, {}, at);  // headless: the menu is not shown
    EXPECT_EQ(state.picks[Phase::Coda].bSet, 1);
}

TEST_F(CompanionStartup, ViewSwitchesFromTheRealMenu) {
    StartUp({"evn", "1", EventFile(), "", "0", "1"});
    const ViewState& view = dlg.State().view;
    // Checked first because front() on an empty list is undefined.
    for (int nId : {Cmd::DataTrace, Cmd::AmplitudeCounts, Cmd::AmplitudeVoltage})
        ASSERT_FALSE(dlg.ActionsFor(nId).empty()) << nId;
    QAction* pDataTrace = dlg.ActionsFor(Cmd::DataTrace).front();
    // Triggers the menu's action instead of calling RunCommand, so that the switch and the menu's
    // check mark are tested together.
    pDataTrace->trigger();
    EXPECT_TRUE(view.bDataTrace);
    EXPECT_TRUE(pDataTrace->isChecked());
    pDataTrace->trigger();
    EXPECT_FALSE(view.bDataTrace);
    EXPECT_FALSE(pDataTrace->isChecked());

    QAction* pCounts = dlg.ActionsFor(Cmd::AmplitudeCounts).front();
    QAction* pVoltage = dlg.ActionsFor(Cmd::AmplitudeVoltage).front();
    pCounts->trigger();
    EXPECT_TRUE(view.bCounts);
    EXPECT_TRUE(pCounts->isChecked());
    pVoltage->trigger();
    // Counts and voltage exclude each other, but neither has to be on: choosing voltage clears
    // counts, and choosing it again leaves both off.
    EXPECT_FALSE(view.bCounts);
    EXPECT_TRUE(view.bVoltage);
    EXPECT_FALSE(pCounts->isChecked());
    EXPECT_TRUE(pVoltage->isChecked());
    pVoltage->trigger();
    EXPECT_FALSE(view.bVoltage);
    EXPECT_FALSE(pVoltage->isChecked());
}

}  // namespace
