// SPDX-License-Identifier: GPL-3.0-or-later
// Saving picks from the window outside companion mode: the caption's mark, the question on
// closing, and File > Save Picks... through the dialog.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QTest>

#include <filesystem>

#include "core/commands/CompanionMessages.h"
#include "core/shell/CommandIds.h"
#include "support/FileContents.h"
#include "support/MainWindowTestAccess.h"
#include "support/MemoryStore.h"
#include "support/NativeFile.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/view/PlotWidget.h"

using namespace tremvik;

namespace {

// The real window with the analyst's answers to the save dialog and the question.
class SavingDlg : public MainWindow {
public:
    std::string savePath;  // empty: the dialog is cancelled
    // Left unset, the real question of MainWindow is asked instead of a scripted one.
    std::optional<SaveAnswer> answer;
    int nQuestions = 0;
    // Stands in for the file dialog: an empty savePath reports a cancel, anything else is handed
    // back as the chosen file.
    bool ChooseSavePicksFile(const std::string&, std::string& path) override {
        path = savePath;
        return !savePath.empty();
    }
    SaveAnswer AskSavePicks() override {
        // Counted before the answer is chosen, so questions passed on to MainWindow count as well.
        ++nQuestions;
        return answer ? *answer : MainWindow::AskSavePicks();
    }
};

class SavePicksWindow : public ::testing::Test {
protected:
    void SetUp() override {
        NativeFileFields fields;
        fields.nInstants = 6000;
        pPlot = StartAndShow(dlg, dir.Write("krv.r01", MakeNativeFile(fields)));
        ASSERT_TRUE(pPlot);
    }
    // Arms the insertion by command, then clicks at x = 400, halfway down the plot, to set the
    // coda pick. A failed ASSERT here leaves only this helper, not the calling test.
    void PlaceCoda() {
        dlg.RunCommand(Cmd::InsertCoda);
        const QPoint at(400, pPlot->height() / 2);
        QTest::mouseMove(pPlot, at);
        QTest::mouseClick(pPlot, Qt::LeftButton, {}, at);
        ASSERT_EQ(dlg.State().picks[Phase::Coda].bSet, 1);
    }
    std::string Title() const { return MainWindowTestAccess::Caption(dlg).toStdString(); }

    // Declared before dlg, so the store and the folder exist when the window is built and outlive
    // it when members are destroyed in reverse order.
    ScopedMemoryStore settings;
    TempFolder dir;
    SavingDlg dlg;
    PlotWidget* pPlot = nullptr;
};

TEST_F(SavePicksWindow, CaptionMarksUnsavedPicksUntilSavedOrUndone) {
    EXPECT_EQ(Title(), "[TRV1]");
    PlaceCoda();
    EXPECT_EQ(Title(), "[TRV1]*");
    // The mark follows the picks in both directions: undoing the only change clears it, redoing
    // that change brings it back.
    dlg.RunCommand(Cmd::Undo);
    EXPECT_EQ(Title(), "[TRV1]");
    dlg.RunCommand(Cmd::Redo);
    EXPECT_EQ(Title(), "[TRV1]*");

    // The file name's ending selects the format. A coda alone gives an empty .txt file, yet this
    // still counts as a save and clears the mark.
    dlg.savePath = dir.File("picks.txt");
    dlg.RunCommand(Cmd::SavePicks);
    EXPECT_EQ(Title(), "[TRV1]");
    EXPECT_EQ(FileContents(dlg.savePath), "") << "HYPO71 needs a P or an S";
    dlg.savePath = dir.File("picks.xml");
    dlg.RunCommand(Cmd::SavePicks);
    EXPECT_NE(FileContents(dlg.savePath).find("<phaseHint>END</phaseHint>"), std::string::npos);
    EXPECT_TRUE(dlg.close()) << "nothing left to save";
    EXPECT_EQ(dlg.nQuestions, 0);
}

TEST_F(SavePicksWindow, SavePicksIsGreyedWhileThereAreNoPicks) {
    QAction* pSave = nullptr;
    // The action is looked up by its visible text, so renaming the menu entry makes the ASSERT
    // below fail.
    for (QAction* pAction : dlg.findChildren<QAction*>())
        if (pAction->text() == QStringLiteral("Save Picks..."))
            pSave = pAction;
    ASSERT_TRUE(pSave);
    EXPECT_FALSE(pSave->isEnabled()) << "the file was opened without picks";
    PlaceCoda();
    EXPECT_TRUE(pSave->isEnabled());
    dlg.RunCommand(Cmd::RemoveAll);
    EXPECT_FALSE(pSave->isEnabled());
    // With a path set, a save that did run would leave this file behind, so its absence proves
    // that the shortcut was ignored.
    dlg.savePath = dir.File("none.xml");
    QTest::keyClick(&dlg, Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(std::filesystem::exists(dlg.savePath)) << "Ctrl+S does nothing while greyed";
    dlg.RunCommand(Cmd::Undo);
    EXPECT_TRUE(pSave->isEnabled());
}

TEST_F(SavePicksWindow, ClosingWithUnsavedPicksAsksFirst) {
    PlaceCoda();
    dlg.answer = SaveAnswer::Cancel;
    // QWidget::close() returns false when the window refuses the close event.
    EXPECT_FALSE(dlg.close());
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(dlg.nQuestions, 1);

    // Save, but the dialog is cancelled: the window stays.
    dlg.answer = SaveAnswer::Save;
    // savePath is still empty here, so ChooseSavePicksFile reports a cancel and nothing is saved.
    EXPECT_FALSE(dlg.close());
    // Save to a file: the window closes with the picks written.
    dlg.savePath = dir.File("closing.xml");
    EXPECT_TRUE(dlg.close());
    EXPECT_NE(FileContents(dlg.savePath).find("<pick "), std::string::npos);
}

TEST_F(SavePicksWindow, HeadlessRunsWriteTheQuestionAndDiscard) {
    // No answer is set, so AskSavePicks falls through to MainWindow, whose headless branch writes
    // to standard error and lets the window close.
    PlaceCoda();
    ASSERT_TRUE(MainWindowTestAccess::IsHeadless(dlg));
    testing::internal::CaptureStderr();
    EXPECT_TRUE(dlg.close());
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Save the picks?"), std::string::npos);
    EXPECT_EQ(dlg.nQuestions, 1);
}

TEST_F(SavePicksWindow, ProjectCloseNeverAsks) {
    PlaceCoda();
    HandleCompanionMessage(dlg.State(), dlg, ParseCompanionMessage("ProjectClose"), false);
    // Lets a close that was queued rather than done at once take place before the checks.
    QApplication::processEvents();
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.nQuestions, 0);
}

TEST_F(SavePicksWindow, EscAsksAsTheCloseBoxDoes) {
    PlaceCoda();
    dlg.answer = SaveAnswer::Cancel;
    dlg.activateWindow();
    QTest::keyClick(&dlg, Qt::Key_Escape);
    // Pending events run first, so a delayed close would show up in the visibility check.
    QApplication::processEvents();
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(dlg.nQuestions, 1);
}

}  // namespace
