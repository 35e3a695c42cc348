// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include "core/loading/SetUpFullInterface.h"
#include "core/picking/Picks.h"
#include "core/shell/CommandIds.h"
#include "core/shell/KeysAndMouse.h"
#include "core/shell/SettingsPaths.h"
#include "core/startup/CommandLine.h"
#include "core/view/ViewNavigation.h"
#include "core/view/ViewOperations.h"
#include "support/MainWindowTestAccess.h"
#include "support/ScopedSettingsFile.h"
#include "support/ViewFixture.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/shell/KeysAndMouseDialog.h"
#include "ui/view/PlotWidget.h"

using namespace tremvik;

namespace {

// The real window, shown offscreen, with the full interface and a recording of n samples.
class KeysTest : public ::testing::Test {
protected:
    MainWindow dlg;
    // Refers into dlg and so has to be declared after it, since members are initialised in order
    // of declaration.
    TremvikState& state = dlg.State();

    // Shows the window before it loads the samples, then makes it active for the shortcuts. The
    // channels differ by a factor of ten in their second argument, which the test of separate
    // scales needs to get different strips. A failed ASSERT leaves only this helper, not the test
    // that called it.
    void ShowWithRecording(std::size_t n, std::uint32_t nRate = 100) {
        ASSERT_TRUE(ShowWithFullInterface(dlg));
        LoadSamples(state, dlg, {ZigZag(n, 2000), ZigZag(n, 200), ZigZag(n, 20)}, nRate);
        dlg.activateWindow();
        // Esc is a shortcut of the window: it acts only while the window is the active one.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    }
    const std::string& Status(int nPane) const {
        return MainWindowTestAccess::StatusTexts(dlg)[nPane];
    }

    // A wheel turned over the plot at column x, as the platform delivers it.
    void Wheel(int x, QPoint angleDelta, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        const QPointF pos(x, 300);
        // The pixel delta stays empty, so the turn is carried by the angle delta alone, where 120
        // is one notch of a common wheel. Positive y turns away from the user.
        QWheelEvent event(pos, dlg.Plot()->mapToGlobal(pos), QPoint(), angleDelta, Qt::NoButton,
                          modifiers, Qt::NoScrollPhase, false);
        // sendEvent handles the event before it returns, so an event on the stack is enough and
        // the state can be checked straight away.
        QApplication::sendEvent(dlg.Plot(), &event);
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(&dlg, key, modifiers);
    }
    // A command can have more than one action; the first stands for them all. A command without
    // any gives null.
    QAction* Action(int nId) const {
        const std::vector<QAction*> actions = dlg.ActionsFor(nId);
        return actions.empty() ? nullptr : actions.front();
    }
};

// Esc meant to cancel a pick must not end the program: it drops what is armed first.
TEST_F(KeysTest, EscDisarmsFirstAndClosesOnlyWhenNothingIsArmed) {
    ShowWithRecording(5000);
    struct Case {
        const char* name;
        int nArmCommand;
    };
    const Case cases[] = {
        {.name = "Insert P", .nArmCommand = Cmd::InsertP},
        {.name = "Insert S", .nArmCommand = Cmd::InsertS},
        {.name = "Insert Coda", .nArmCommand = Cmd::InsertCoda},
        {.name = "Zoom Area", .nArmCommand = Cmd::ZoomArea},
        {.name = "Select", .nArmCommand = Cmd::Select},
    };
    for (const Case& c : cases) {
        dlg.RunCommand(c.nArmCommand);
        // Has to stop the test: with nothing armed, the Esc below would close the window.
        ASSERT_NE(state.view.nMode, ModeNone) << c.name;
        QTest::keyClick(&dlg, Qt::Key_Escape);
        // Lets events still waiting take effect, so that a close would show in the next check.
        QApplication::processEvents();
        EXPECT_TRUE(dlg.isVisible()) << c.name;
        EXPECT_EQ(state.view.nMode, ModeNone) << c.name;
        EXPECT_FALSE(state.view.bPickCursor) << c.name;
        EXPECT_FALSE(state.view.bCursorArmed) << c.name;
        EXPECT_EQ(Status(0), "Ready") << c.name;
    }
    // A click after the Esc places nothing.
    QTest::mouseClick(dlg.Plot(), Qt::LeftButton, {}, QPoint(300, 200));
    // A negative sample means that no pick is set.
    EXPECT_LT(state.picks[Phase::P].nSample, 0);

    QTest::keyClick(&dlg, Qt::Key_Escape);
    // Nothing is armed now, so this Esc closes the window. The macro keeps the event loop running
    // until that has happened.
    QTRY_VERIFY(!dlg.isVisible());
}

TEST_F(KeysTest, ArrowsHomeAndEndScrollAndLettersArmThePicks) {
    ShowWithRecording(180000);
    // One sample a pixel: the range is 0..180000 - 1280, the last sample in the last column.
    dlg.RunCommand(Cmd::ZoomNormal);
    struct Step {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int nScrollPos;
    };
    // The steps build on each other, each starting where the last one ended. An arrow moves 10
    // samples and Ctrl with an arrow a whole plot width of 1280: 0, 10, 1290, 1280, 0. End goes to
    // 180000 - 1280 = 178720, and the steps past either end must stay at the limit.
    const Step steps[] = {
        {.name = "Right", .key = Qt::Key_Right, .modifiers = {}, .nScrollPos = 10},
        {.name = "Ctrl+Right",
         .key = Qt::Key_Right,
         .modifiers = Qt::ControlModifier,
         .nScrollPos = 1290},
        {.name = "Left", .key = Qt::Key_Left, .modifiers = {}, .nScrollPos = 1280},
        {.name = "Ctrl+Left",
         .key = Qt::Key_Left,
         .modifiers = Qt::ControlModifier,
         .nScrollPos = 0},
        {.name = "End", .key = Qt::Key_End, .modifiers = {}, .nScrollPos = 178720},
        {.name = "Right past the end", .key = Qt::Key_Right, .modifiers = {}, .nScrollPos = 178720},
        {.name = "Home", .key = Qt::Key_Home, .modifiers = {}, .nScrollPos = 0},
        {.name = "Left before the start", .key = Qt::Key_Left, .modifiers = {}, .nScrollPos = 0},
    };
    for (const Step& step : steps) {
        Key(step.key, step.modifiers);
        EXPECT_EQ(state.view.nScrollPos, step.nScrollPos) << step.name;
        // The scroll bar and the state each keep a position, so both are checked after every key.
        EXPECT_EQ(dlg.ScrollBar()->value(), step.nScrollPos) << step.name;
    }

    const struct {
        Qt::Key key;
        InteractionMode mode;
        std::string_view prompt;
    } letters[] = {{Qt::Key_P, ModeInsertP, PickText::PromptP},
                   {Qt::Key_S, ModeInsertS, PickText::PromptS},
                   {Qt::Key_C, ModeInsertCoda, PickText::PromptCoda}};
    for (const auto& letter : letters) {
        Key(letter.key);
        EXPECT_EQ(state.view.nMode, letter.mode);
        EXPECT_TRUE(state.view.bPickCursor);
        EXPECT_EQ(Status(0), letter.prompt);
        // Drops the mode again, so the next letter starts with nothing armed. As a mode is armed
        // here, the window stays open.
        Key(Qt::Key_Escape);
        EXPECT_EQ(state.view.nMode, ModeNone);
    }
    Key(Qt::Key_P, Qt::ControlModifier);  // not a pick key
    Key(Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(state.view.nMode, ModeNone);
    // The menus show the keys beside their items.
    EXPECT_EQ(Action(Cmd::InsertP)->shortcut(), QKeySequence(Qt::Key_P));
    EXPECT_EQ(Action(Cmd::InsertCoda)->shortcut(), QKeySequence(Qt::Key_C));
    EXPECT_EQ(Action(Cmd::ScrollToStart)->shortcut(), QKeySequence(Qt::Key_Home));
    EXPECT_EQ(Action(Cmd::ScrollPageRight)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Right));
    EXPECT_FALSE(dlg.ScrollBar()->toolTip().isEmpty());
    EXPECT_TRUE(dlg.isVisible()) << "every Esc had something to drop";
}

// The sample under the pointer stays under it through wheel zooms in both directions.
TEST_F(KeysTest, TheWheelZoomsAboutThePointer) {
    ShowWithRecording(180000);                                    // 256 samples a block
    // Each zoom halves the block: 256, 128, 64, 32, 16.
    for (int i = 0; i < 4; ++i) dlg.RunCommand(Cmd::TimeZoomIn);  // 16 a block
    // Moves the view through the scroll bar; the state has to follow before the turns begin.
    dlg.ScrollBar()->setSliderPosition(4000);
    ASSERT_EQ(state.view.nScrollPos, 4000);
    struct Turn {
        const char* name;
        int x;
        QPoint delta;
        int nDecimation, nMagnification;
    };
    // The turns build on each other, and each notch of 120 changes the scale by a factor of two.
    // From 16 samples a block, one notch gives 8 and two more give 2. Three more go through 1 to
    // magnifications 2 and 4. One notch back gives magnification 2, and three back lead through 1
    // to blocks of 2 and then 4.
    const Turn turns[] = {
        {.name = "in", .x = 900, .delta = {0, 120}, .nDecimation = 8, .nMagnification = 1},
        {.name = "in twice", .x = 250, .delta = {0, 240}, .nDecimation = 2, .nMagnification = 1},
        {.name = "in to magnified",
         .x = 1100,
         .delta = {0, 360},
         .nDecimation = 1,
         .nMagnification = 4},
        {.name = "out", .x = 40, .delta = {0, -120}, .nDecimation = 1, .nMagnification = 2},
        {.name = "out to decimated",
         .x = 640,
         .delta = {0, -360},
         .nDecimation = 4,
         .nMagnification = 1},
    };
    for (const Turn& turn : turns) {
        const int nBefore = SampleAtX(state, turn.x);
        Wheel(turn.x, turn.delta);
        EXPECT_EQ(state.view.nDecimation, turn.nDecimation) << turn.name;
        EXPECT_EQ(state.view.nMagnification, turn.nMagnification) << turn.name;
        const int nAfter = SampleAtX(state, turn.x);
        EXPECT_LE(nAfter, nBefore) << turn.name;
        // The sample may move down to the start of its new block, so it can lose less than one
        // block: at most 7 samples with blocks of 8, and none with blocks of 1.
        EXPECT_LT(nBefore - nAfter, state.view.nDecimation) << turn.name;
        EXPECT_EQ(dlg.ScrollBar()->value(), state.view.nScrollPos) << turn.name;
    }
    // Half notches of a fine wheel add up to one step.
    Wheel(640, {0, 60});
    // Half a notch changes nothing yet, but it is kept: with the next 60 it makes 120 and halves
    // the block from 4 to 2.
    EXPECT_EQ(state.view.nDecimation, 4);
    Wheel(640, {0, 60});
    EXPECT_EQ(state.view.nDecimation, 2);
}

TEST_F(KeysTest, ShiftOrAHorizontalWheelScrollsAndCtrlZoomsTheAmplitude) {
    ShowWithRecording(180000);
    dlg.RunCommand(Cmd::ZoomNormal);
    // One notch scrolls a tenth of the plot width, here 128 of 1280 samples.
    const int nNotch = WheelScrollPoints(state.view, 1280);
    ASSERT_EQ(nNotch, 128);
    Wheel(600, {0, -120}, Qt::ShiftModifier);  // towards the user: later
    EXPECT_EQ(state.view.nScrollPos, 128);
    // Two notches add 256 to 128, which gives 384.
    Wheel(600, {-240, 0});  // a horizontal wheel to the right
    EXPECT_EQ(state.view.nScrollPos, 384);
    // The delta already lies along x, so Shift must not change its meaning: a positive turn goes
    // back one notch, from 384 to 256.
    Wheel(600, {120, 0}, Qt::ShiftModifier);  // the platform turned it already
    EXPECT_EQ(state.view.nScrollPos, 256);
    EXPECT_EQ(state.view.nDecimation, 1);
    EXPECT_EQ(state.view.nMagnification, 1);

    // Each notch doubles or halves the amplitude: one up gives 2.0, then two down go through 1.0
    // to 0.5. The scroll position must not change with it.
    Wheel(600, {0, 120}, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(state.view.dYZoom, 2.0);
    Wheel(600, {0, -240}, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(state.view.dYZoom, 0.5);
    EXPECT_EQ(state.view.nScrollPos, 256);
}

TEST_F(KeysTest, NothingMovesBeforeARecording) {
    // Shown without the helper, as that would load a recording.
    dlg.resize(1280, 1024);
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    Wheel(600, {0, 120});
    Key(Qt::Key_End);
    Key(Qt::Key_P);
    EXPECT_EQ(state.view.nMode, ModeNone);
    EXPECT_EQ(state.view.nScrollPos, 0);
    EXPECT_EQ(state.view.nMagnification, 1);
}

TEST_F(KeysTest, ViewSwitchesAreCheckedAndRemembered) {
    ScopedSettingsFile settings;
    ShowWithRecording(5000);
    QAction* pAxis = Action(Cmd::TimeAxis);
    QAction* pSeparate = Action(Cmd::SeparateScales);
    ASSERT_TRUE(pAxis && pSeparate);
    EXPECT_TRUE(pAxis->isCheckable() && pAxis->isChecked());
    EXPECT_TRUE(pSeparate->isCheckable() && !pSeparate->isChecked());

    // The two switches start in opposite states, so the test covers one going off and the other
    // going on.
    pAxis->trigger();
    EXPECT_FALSE(state.view.bTimeAxis);
    EXPECT_FALSE(pAxis->isChecked());
    pSeparate->trigger();
    EXPECT_TRUE(state.view.bSeparateScales);
    EXPECT_TRUE(pSeparate->isChecked());
    // With separate scales each strip follows its own channel, and the first two were loaded with
    // different sizes.
    EXPECT_NE(state.view.aStrip[0].nEdgeCounts, state.view.aStrip[1].nEdgeCounts);

    // A second window reads them back.
    MainWindow second;
    ASSERT_FALSE(second.StartUp(ParseCommandLine({"--screen", "1280x1024"})));
    EXPECT_FALSE(second.State().view.bTimeAxis);
    EXPECT_TRUE(second.State().view.bSeparateScales);
    // Starts as neither on nor off, so the 0 expected below must have come from the settings.
    std::uint32_t n = 7;
    ASSERT_TRUE(SettingsPaths().ReadNumber("Software\\Halvern\\Tremvik\\View", "TimeAxis", n));
    EXPECT_EQ(n, 0u);
}

TEST_F(KeysTest, HelpListsEveryKeyAndTheWheel) {
    ShowWithRecording(5000);
    MainWindowTestAccess::SetHeadless(dlg, false);
    // These values match no real dialog, so the checks at the end fail if the timer finds none.
    int nRows = -1;
    QString title;
    // trigger() does not return while the modal dialog is open, so the look at it is scheduled
    // beforehand. The callback reads what it needs and then rejects the dialog, which lets
    // trigger() return.
    QTimer::singleShot(0, [&] {
        if (auto* pKeys = qobject_cast<KeysAndMouseDialog*>(QApplication::activeModalWidget())) {
            title = pKeys->windowTitle();
            nRows = pKeys->Table()->rowCount();
            for (const char* szKey : {"Wheel", "Shift+Wheel", "Ctrl+Wheel", "Home", "Esc"})
                EXPECT_FALSE(pKeys->Table()
                                 ->findItems(QString::fromLatin1(szKey), Qt::MatchStartsWith)
                                 .isEmpty())
                    << szKey;
            pKeys->reject();
        }
    });
    Action(Cmd::KeysAndMouse)->trigger();
    EXPECT_EQ(title, QStringLiteral("Keys and Mouse"));
    EXPECT_EQ(nRows, static_cast<int>(KeysAndMouseRows().size()));
}

// Ctrl+G asks for a time and centres the plot on it; the menu item names the key.
TEST_F(KeysTest, CtrlGGoesToTheTimeTyped) {
    ShowWithRecording(360000);  // an hour at 100 sps
    // The start is set by hand, as the time typed below is worked out against it.
    state.Recording().start = *InstantFromIso("2026-05-03T22:00:00Z");
    state.bRecordingLoaded = true;
    ZoomNormal(state, dlg);  // a sample a pixel: the hour is longer than the plot
    QAction* pItem = Action(Cmd::GoToTime);
    ASSERT_NE(pItem, nullptr);
    EXPECT_EQ(pItem->text(), QStringLiteral("Go To Time..."));
    EXPECT_EQ(pItem->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_G));
    int nAsked = 0;
    // Takes the place of the prompt: it fills in the text, and true stands for a confirmed entry.
    // The counter shows that the key asked exactly once.
    MainWindowTestAccess::SetAskGoToTime(dlg, [&nAsked](std::string& text) {
        ++nAsked;
        // A time without a date is taken on the day of the recording. 22:40 is 40 minutes after
        // the start, so 2400 seconds at 100 samples a second give sample 240000.
        text = "22:40";
        return true;
    });
    Key(Qt::Key_G, Qt::ControlModifier);
    QApplication::processEvents();
    ASSERT_EQ(nAsked, 1);
    // The column in the middle of the plot must show the time asked for, with up to two blocks
    // allowed for rounding.
    const int nCentre = SampleAtX(state, state.view.rcPlot.Width() / 2);
    EXPECT_LE(std::abs(nCentre - 240000), 2 * state.view.nDecimation) << nCentre;
    EXPECT_EQ(dlg.ScrollBar()->value(), state.view.nScrollPos);
}

}  // namespace
