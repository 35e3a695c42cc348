// SPDX-License-Identifier: GPL-3.0-or-later
// Every pick operation and its undo through the real window in companion mode: the picks and
// the records the companion receives are those of the plain operation.
#include <gtest/gtest.h>

#include <QAction>
#include <QTest>

#include <functional>
#include <memory>

#include "core/picking/PickHandoff.h"
#include "core/picking/UndoPicks.h"
#include "core/shell/CommandIds.h"
#include "core/startup/CommandLine.h"
#include "support/EventFileBuilder.h"
#include "support/MainWindowTestAccess.h"
#include "support/NativeFile.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/view/PlotWidget.h"

using namespace tremvik;

namespace {

using Records = std::vector<std::vector<std::uint8_t>>;

// Drives the real main window through pick operations and, after each operation, undo and redo,
// checks the picks, three status panes and the records sent to the companion. The link copies each
// record into a vector that the fixture holds, so a test can clear and read it while the window
// owns the link. SetUp starts the window with picks already on the command line, and the fixture's
// helpers then trigger actions or click on the plot. One test runs a table of operations through
// undo and redo, the other follows the shortcuts and the enabled state of the actions.
struct RecordingLink : CompanionLink {
    // Borrowed, not owned: the vector must be alive for each Send.
    Records* pSent;
    explicit RecordingLink(Records* p) : pSent(p) {}
    // The bytes are copied, so a record can still be compared after the caller's buffer has gone.
    // The number that comes with the data is not kept.
    void Send(std::uint32_t, std::span<const std::uint8_t> data) override {
        pSent->emplace_back(data.begin(), data.end());
    }
};

// The real window with the analyst's answers to its description dialog and pop-up menu.
class AnsweringDlg : public MainWindow {
public:
    // Returned as the menu's answer without a menu being shown, so a right click never blocks the
    // test.
    int nPopupChoice = 0;
    // Returning true stands for OK. The S pick starts as "ESD2", so of these three answers only
    // the weight differs, 2 becoming 1. Equal answers would leave nothing for the Description S
    // row to detect.
    bool RunDescriptionDialog(PhaseDescription& d) override {
        d.chArrival = 'E';
        d.chFirstMotion = 'D';
        d.chWeight = '1';
        return true;
    }
    int TrackPickPopupMenu(const PickPopupItems&) override { return nPopupChoice; }
};

// The defaulted comparison covers picks and pane texts together, so one check fails if either was
// not restored.
struct Shown {
    PickSnapshot picks;
    std::array<std::string, 3> status;  // status panes 5, 6, 7
    bool operator==(const Shown&) const = default;
};

// The members are public because the rows' lambdas call them through a PickUndoWindow reference,
// which protected access from the derived test class would not permit.
class PickUndoWindow : public ::testing::Test {
public:
    void SetUp() override {
        EventFileBuilder file;
        file.AddBlock("KRV", EventSamples(6000, 3));
        const std::string path = dir.Write("event.evn", file.Bytes());
        // Set before StartUp, so whatever start-up sends is recorded as well. The table test
        // clears it before each operation.
        dlg.SetCompanionLink(std::make_unique<RecordingLink>(&sent));
        testing::internal::CaptureStderr();
        // A start that carries on to the window gives a false result here. The arguments already
        // hold P, S and coda picks, so each Remove row has something to remove.
        ASSERT_FALSE(
            dlg.StartUp(ParseCommandLine({"--screen", "1280x1024", "evn", "0", path, "", "0", "1",
                                          "12500", "IPU0", "13000", "ESD2", "14000"})));
        testing::internal::GetCapturedStderr();
        ASSERT_TRUE(dlg.State().bRecordingLoaded);
        dlg.show();
        pPlot = dlg.findChild<PlotWidget*>(QStringLiteral("PlotWidget"));
        ASSERT_TRUE(pPlot);
    }
    // Returns copies, so a value taken before an operation does not change with the window.
    Shown Now() const {
        const auto& s = MainWindowTestAccess::StatusTexts(dlg);
        return {TakePickSnapshot(dlg.State()), {s[5], s[6], s[7]}};
    }
    // What the companion would receive for the picks as they are now.
    std::vector<std::uint8_t> RecordOfNow() {
        // A private link keeps this extra hand-off out of sent. If the hand-off sent nothing,
        // at(0) would throw rather than read past the end.
        Records records;
        RecordingLink link(&records);
        HandOffPicks(dlg.State(), link);
        return records.at(0);
    }
    // Only the first action with the id is triggered. A failed assertion leaves this helper alone,
    // not the test that called it.
    void Trigger(int nId) {
        ASSERT_FALSE(dlg.ActionsFor(nId).empty()) << nId;
        dlg.ActionsFor(nId).front()->trigger();
    }
    // The tool is armed first, since the click places whichever pick is armed. The move lets the
    // plot see the pointer at that point before the button goes down.
    void ClickWith(int nArmId, int x) {
        Trigger(nArmId);
        const QPoint at(x, pPlot->height() / 2);
        QTest::mouseMove(pPlot, at);
        QTest::mouseClick(pPlot, Qt::LeftButton, {}, at);
    }
    // The choice must be stored before the click, because the menu is answered while the click is
    // being handled.
    void PopUp(int nChoice) {
        dlg.nPopupChoice = nChoice;
        QTest::mouseClick(pPlot, Qt::RightButton, {}, QPoint(300, pPlot->height() / 2));
    }

    // Declared before the window and so destroyed after it: the folder with the event file
    // outlasts the window that loaded it.
    TempFolder dir;
    AnsweringDlg dlg;
    Records sent;
    PlotWidget* pPlot = nullptr;
};

TEST_F(PickUndoWindow, EachOperationItsUndoAndItsRedo) {
    struct Row {
        const char* name;
        std::function<void(PickUndoWindow&)> operation;
    };
    const Row rows[] = {
        {.name = "place P",
         .operation = [](PickUndoWindow& t) { t.ClickWith(Cmd::InsertPTool, 200); }},
        {.name = "place S", .operation = [](PickUndoWindow& t) { t.ClickWith(Cmd::InsertS, 400); }},
        {.name = "place Coda",
         .operation = [](PickUndoWindow& t) { t.ClickWith(Cmd::InsertCodaTool, 600); }},
        {.name = "Tools > Remove P",
         .operation = [](PickUndoWindow& t) { t.Trigger(Cmd::RemoveP); }},
        {.name = "Tools > Remove S",
         .operation = [](PickUndoWindow& t) { t.Trigger(Cmd::RemoveS); }},
        {.name = "Tools > Remove Coda",
         .operation = [](PickUndoWindow& t) { t.Trigger(Cmd::RemoveCoda); }},
        {.name = "toolbar Remove All",
         .operation = [](PickUndoWindow& t) { t.Trigger(Cmd::RemoveAllTool); }},
        {.name = "pop-up Remove P",
         .operation = [](PickUndoWindow& t) { t.PopUp(Cmd::PopupRemoveP); }},
        {.name = "pop-up Remove All",
         .operation = [](PickUndoWindow& t) { t.PopUp(Cmd::PopupRemoveAll); }},
        {.name = "pop-up Description S",
         .operation = [](PickUndoWindow& t) { t.PopUp(Cmd::PopupDescribeS); }},
    };
    // The window is shared by all rows, and each row ends with its change redone. Emptying the
    // undo history at the top therefore takes back the previous row's change.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        PickUndoWindow& t = *this;
        // Each row starts from the picks of the command line.
        while (!dlg.State().pickHistory.undo.empty()) Trigger(Cmd::Undo);
        const Shown before = Now();
        // Taken while the starting picks are in place, as the record that undo must send again.
        // The clear that follows drops what the unwinding sent.
        const std::vector<std::uint8_t> beforeRecord = RecordOfNow();
        sent.clear();

        row.operation(t);
        const Shown after = Now();
        ASSERT_FALSE(sent.empty()) << "the operation hands the picks off";
        ASSERT_NE(after, before);
        // An operation may send more than one record, so the last one is taken and must match the
        // picks as they now stand.
        const std::vector<std::uint8_t> afterRecord = sent.back();
        EXPECT_EQ(afterRecord, RecordOfNow());

        sent.clear();
        Trigger(Cmd::Undo);
        EXPECT_EQ(Now(), before);
        // Undo and redo are held to exactly one record each, unlike the operation itself.
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0], beforeRecord);

        sent.clear();
        Trigger(Cmd::Redo);
        EXPECT_EQ(Now(), after);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0], afterRecord);
        EXPECT_FALSE(MainWindowTestAccess::Caption(dlg).contains(QLatin1Char('*')))
            << "no unsaved mark in companion mode";
    }
}

TEST_F(PickUndoWindow, UndoAndRedoKeysAndTheirGreying) {
    // Joins the shortcuts in their stored order, so the test fixes the order as well as the keys.
    auto shortcuts = [&](int nId) {
        QStringList keys;
        for (const QKeySequence& k : dlg.ActionsFor(nId).front()->shortcuts())
            keys << k.toString(QKeySequence::PortableText);
        return keys.join(QLatin1Char(' ')).toStdString();
    };
    EXPECT_EQ(shortcuts(Cmd::Undo), "Ctrl+Z");
    EXPECT_EQ(shortcuts(Cmd::Redo), "Ctrl+Y Ctrl+Shift+Z");
    QAction* pUndo = dlg.ActionsFor(Cmd::Undo).front();
    QAction* pRedo = dlg.ActionsFor(Cmd::Redo).front();
    EXPECT_FALSE(pUndo->isEnabled()) << "the command line's picks are no step";
    EXPECT_FALSE(pRedo->isEnabled());
    Trigger(Cmd::RemoveS);
    EXPECT_TRUE(pUndo->isEnabled());
    Trigger(Cmd::Undo);
    EXPECT_FALSE(pUndo->isEnabled());
    EXPECT_TRUE(pRedo->isEnabled());
    for (QAction* a : dlg.ActionsFor(Cmd::RemoveP)) EXPECT_TRUE(a->isEnabled());
    // The undone removal of S is still waiting to be redone here. Removing P must discard it, and
    // must also disable each Remove P action now that no P is left.
    Trigger(Cmd::RemoveP);
    for (QAction* a : dlg.ActionsFor(Cmd::RemoveP)) EXPECT_FALSE(a->isEnabled());
    EXPECT_FALSE(pRedo->isEnabled()) << "a new change drops the undone step";
}

}  // namespace
