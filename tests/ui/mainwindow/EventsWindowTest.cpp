// SPDX-License-Identifier: GPL-3.0-or-later
// Two events placed through the real window with the mouse and the N key, switched from the
// Events list, undone across and saved: the QuakeML holds both, by the BED rules, read back.
#include <gtest/gtest.h>

#include <QAction>
#include <QTest>

#include "core/picking/Events.h"
#include "core/shell/CommandIds.h"
#include "support/FileContents.h"
#include "support/MainWindowTestAccess.h"
#include "support/MemoryStore.h"
#include "support/MiniXml.h"
#include "support/NativeFile.h"
#include "support/QuakeMlBed.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/view/PlotWidget.h"

using namespace tremvik;

namespace {

// The real window with the analyst's choices in the Events list and the save dialog.
class EventsDlg : public MainWindow {
public:
    std::string savePath;
    int nEventChoice = -1;
    std::vector<std::vector<EventRow>> listsShown;
    bool ChooseSavePicksFile(const std::string&, std::string& path) override {
        path = savePath;
        return !savePath.empty();
    }
    int RunEventsDialog(const std::vector<EventRow>& rows) override {
        listsShown.push_back(rows);
        return nEventChoice;
    }
};

class EventsWindow : public ::testing::Test {
protected:
    void SetUp() override {
        NativeFileFields fields;
        fields.nInstants = 6000;
        pPlot = StartAndShow(dlg, dir.Write("krv.r01", MakeNativeFile(fields)));
        ASSERT_TRUE(pPlot);
    }
    void Click(int nKey, int x) {
        QTest::keyClick(&dlg, static_cast<Qt::Key>(nKey));
        const QPoint at(x, pPlot->height() / 2);
        QTest::mouseMove(pPlot, at);
        QTest::mouseClick(pPlot, Qt::LeftButton, {}, at);
    }
    QAction* Action(const char* szText) {
        for (QAction* pAction : dlg.findChildren<QAction*>())
            if (pAction->text() == QString::fromLatin1(szText))
                return pAction;
        return nullptr;
    }

    ScopedMemoryStore settings;
    TempFolder dir;
    EventsDlg dlg;
    PlotWidget* pPlot = nullptr;
};

TEST_F(EventsWindow, TwoEventsPlacedSwitchedUndoneAndSaved) {
    ASSERT_TRUE(Action("New Event") && Action("Delete Event") && Action("Events..."));
    EXPECT_FALSE(Action("Delete Event")->isEnabled());
    Click(Qt::Key_P, 600);
    Click(Qt::Key_S, 700);
    const TremvikState& state = dlg.State();
    const int nFirstP = state.picks[Phase::P].nSample;
    ASSERT_EQ(state.picks[Phase::S].bSet, 1);

    QTest::keyClick(&dlg, Qt::Key_N);
    EXPECT_EQ(EventCount(state), 2u);
    EXPECT_TRUE(Action("Delete Event")->isEnabled());
    EXPECT_FALSE(state.picks[Phase::P].bSet);
    Click(Qt::Key_P, 200);
    Click(Qt::Key_S, 300);
    const int nSecondP = state.picks[Phase::P].nSample;
    ASSERT_LT(nSecondP, nFirstP);

    // The list is in time order: the second event placed comes first; choose the other one.
    dlg.nEventChoice = 1;
    dlg.RunCommand(Cmd::EventsList);
    ASSERT_EQ(dlg.listsShown.size(), 1u);
    ASSERT_EQ(dlg.listsShown[0].size(), 2u);
    EXPECT_TRUE(dlg.listsShown[0][0].bCurrent);
    EXPECT_EQ(state.nCurrentEvent, 0u);
    EXPECT_EQ(state.picks[Phase::P].nSample, nFirstP);

    // Undo across events: the switch, then the second event's S and P, then New Event.
    dlg.RunCommand(Cmd::Undo);
    EXPECT_EQ(state.nCurrentEvent, 1u);
    EXPECT_EQ(state.picks[Phase::P].nSample, nSecondP);
    for (int k = 0; k < 3; ++k) dlg.RunCommand(Cmd::Undo);
    EXPECT_EQ(EventCount(state), 1u);
    EXPECT_EQ(state.picks[Phase::P].nSample, nFirstP);
    for (int k = 0; k < 4; ++k) dlg.RunCommand(Cmd::Redo);
    EXPECT_EQ(EventCount(state), 2u);
    EXPECT_EQ(state.nCurrentEvent, 0u);
    pPlot->repaint();  // the other event's markers are drawn

    dlg.savePath = dir.File("day.xml");
    dlg.RunCommand(Cmd::SavePicks);
    const std::string xml = FileContents(dlg.savePath);
    EXPECT_TRUE(test::BedViolations(xml).empty()) << xml;
    const auto root = test::MiniXmlReader(xml).Document();
    const auto events = root->First("eventParameters")->All("event");
    ASSERT_EQ(events.size(), 2u);
    for (const test::XmlElement* event : events) EXPECT_EQ(event->All("pick").size(), 2u);
    EXPECT_EQ(MainWindowTestAccess::Caption(dlg).toStdString(), "[TRV1]") << "saved";

    // A click on the other event's P marker makes that event current, without scrolling.
    const int nScroll = state.view.nScrollPos;
    QTest::mouseClick(pPlot, Qt::LeftButton, {}, QPoint(200, pPlot->height() / 2));
    EXPECT_EQ(state.nCurrentEvent, 1u);
    EXPECT_EQ(state.picks[Phase::P].nSample, nSecondP);
    EXPECT_EQ(state.view.nScrollPos, nScroll);
    dlg.RunCommand(Cmd::Undo);
    EXPECT_EQ(state.nCurrentEvent, 0u);

    // Delete Event, undoable.
    dlg.RunCommand(Cmd::DeleteEvent);
    EXPECT_EQ(EventCount(state), 1u);
    EXPECT_EQ(state.picks[Phase::P].nSample, nSecondP);
    dlg.RunCommand(Cmd::Undo);
    EXPECT_EQ(EventCount(state), 2u);
    EXPECT_EQ(state.picks[Phase::P].nSample, nFirstP);
}

}  // namespace
