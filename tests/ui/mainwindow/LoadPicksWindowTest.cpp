// SPDX-License-Identifier: GPL-3.0-or-later
// Picks saved beside a recording come back through the real window: offered when the recording
// is opened, and read by File > Load Picks...; a headless run never asks.
#include <gtest/gtest.h>

#include <QAction>
#include <QTest>

#include "core/model/TremvikState.h"
#include "core/picking/Events.h"
#include "core/picking/UndoPicks.h"
#include "core/shell/CommandIds.h"
#include "core/startup/CommandLine.h"
#include "support/MainWindowTestAccess.h"
#include "support/MemoryStore.h"
#include "support/NativeFile.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/view/PlotWidget.h"

using namespace tremvik;

namespace {

// The real window with the analyst at the file dialogs and the question.
class PicksDlg : public MainWindow {
public:
    // The answers the person gives in the file dialogs. An empty path stands for Cancel, since the
    // overrides below return false for it.
    std::string savePath, loadPath;
    std::vector<std::string> questions;
    bool ChooseSavePicksFile(const std::string&, std::string& path) override {
        path = savePath;
        return !savePath.empty();
    }
    bool ChooseLoadPicksFile(const std::string&, std::string& path) override {
        path = loadPath;
        return !loadPath.empty();
    }
    // Keeps each question for the test to inspect and answers yes, so a window that finds picks
    // beside its recording loads them during StartUp.
    bool AskLoadPicksBeside(std::string_view question) override {
        questions.emplace_back(question);
        return true;
    }
};

// Returns the first action whose text matches exactly, trailing dots included, or nullptr when
// there is none; callers must check before using it.
QAction* Action(MainWindow& dlg, const char* szText) {
    for (QAction* pAction : dlg.findChildren<QAction*>())
        if (pAction->text() == QString::fromLatin1(szText))
            return pAction;
    return nullptr;
}

class LoadPicksWindow : public ::testing::Test {
protected:
    // Each test gets its own recording in its own folder, so no picks file from another test can
    // lie beside it.
    void SetUp() override {
        NativeFileFields fields;
        fields.nInstants = 6000;
        recording = dir.Write("krv.r01", MakeNativeFile(fields));
    }
    // Two events placed with the mouse and N, saved beside the recording.
    void SaveTwoEventsBeside() {
        // This window lives only inside the helper. The window a test builds afterwards can
        // therefore get its picks only from the file.
        PicksDlg dlg;
        ASSERT_FALSE(dlg.StartUp(ParseCommandLine({"--screen", "1280x1024", recording})));
        EXPECT_TRUE(dlg.questions.empty()) << "nothing beside it yet";
        dlg.show();
        PlotWidget* pPlot = dlg.findChild<PlotWidget*>(QStringLiteral("PlotWidget"));
        ASSERT_TRUE(pPlot);
        // The key goes to the window and chooses the pick, then the mouse places it on the plot at
        // half height.
        const auto click = [&](int nKey, int x) {
            QTest::keyClick(&dlg, static_cast<Qt::Key>(nKey));
            const QPoint at(x, pPlot->height() / 2);
            QTest::mouseMove(pPlot, at);
            QTest::mouseClick(pPlot, Qt::LeftButton, {}, at);
        };
        // P at 600 and S at 700 make the first event, and N starts the second, whose P at 200 lies
        // further left and so earlier. That is why the two are swapped below before they are
        // compared with the file.
        click(Qt::Key_P, 600);
        click(Qt::Key_S, 700);
        QTest::keyClick(&dlg, Qt::Key_N);
        click(Qt::Key_P, 200);
        events = AllEvents(dlg.State());
        ASSERT_EQ(events.size(), 2u);
        std::swap(events[0], events[1]);  // the file holds them in time order
        // The suffix is added to the full name, giving krv.r01.picks.xml, the name the question
        // must mention when the recording is opened again.
        dlg.savePath = recording + ".picks.xml";
        dlg.RunCommand(Cmd::SavePicks);
        ASSERT_FALSE(HasUnsavedPicks(dlg.State()));
    }

    ScopedMemoryStore settings;
    TempFolder dir;
    std::string recording;
    std::vector<EventPicks> events;
};

TEST_F(LoadPicksWindow, ThePicksBesideAreOfferedOnOpenAndLoadPicksReadsThemAgain) {
    SaveTwoEventsBeside();
    PicksDlg dlg;
    ASSERT_FALSE(dlg.StartUp(ParseCommandLine({"--screen", "1280x1024", recording})));
    ASSERT_EQ(dlg.questions.size(), 1u);
    EXPECT_NE(dlg.questions[0].find("krv.r01.picks.xml"), std::string::npos);
    // A reference, so the checks after Undo and after the second load see the current state.
    const TremvikState& state = dlg.State();
    ASSERT_EQ(EventCount(state), 2u);
    const std::vector<EventPicks> loaded = AllEvents(state);
    // Comparing bSet as well as nSample also proves that picks never placed, such as S of the
    // earlier event, stay unset after the round trip.
    for (std::size_t e = 0; e < 2; ++e)
        for (std::size_t k = 0; k < 3; ++k) {
            EXPECT_EQ(loaded[e].aPick[k].bSet, events[e].aPick[k].bSet);
            EXPECT_EQ(loaded[e].aPick[k].nSample, events[e].aPick[k].nSample);
        }
    EXPECT_EQ(MainWindowTestAccess::Caption(dlg).toStdString(), "[TRV1]") << "as saved";

    // The load is one step: undone, no picks; File > Load Picks... reads the file again.
    dlg.RunCommand(Cmd::Undo);
    EXPECT_FALSE(AnyPickSet(state));
    QAction* pLoad = Action(dlg, "Load Picks...");
    ASSERT_TRUE(pLoad);
    EXPECT_TRUE(pLoad->isEnabled());
    // The path must be set before the trigger, because the dialog override hands it over while the
    // command runs.
    dlg.loadPath = recording + ".picks.xml";
    pLoad->trigger();
    EXPECT_EQ(EventCount(state), 2u);
    EXPECT_EQ(state.picks[Phase::P].nSample, events[0].aPick[0].nSample) << "the first current";
}

TEST_F(LoadPicksWindow, AHeadlessRunNeverAsks) {
    SaveTwoEventsBeside();
    // A plain MainWindow, so its own AskLoadPicksBeside runs instead of the override that says
    // yes.
    MainWindow dlg;
    ASSERT_TRUE(MainWindowTestAccess::IsHeadless(dlg));
    ASSERT_FALSE(dlg.StartUp(ParseCommandLine({"--screen", "1280x1024", recording})));
    // Without this check a recording that failed to open would also show no picks, and the test
    // would pass for the wrong reason.
    ASSERT_TRUE(dlg.State().bRecordingLoaded);
    EXPECT_FALSE(AnyPickSet(dlg.State()));
}

}  // namespace
