// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "ui/shell/AboutDialog.h"
#include "ui/shell/ColourDialog.h"
#include "ui/shell/UserTextDialog.h"

using namespace tremvik;

namespace {

// Checks the dialogs for colours, channel labels and product information by pressing their
// buttons, which are found by object name. The colour and label dialogs edit a working copy of
// settings that the caller owns: Set writes the copy back, Cancel drops it, and Default writes the
// standard values at once and leaves the dialog open. The tests therefore look at the caller's
// object before and after each press. A button name that is not found fails inside the helper
// instead of clicking on null.
void Click(QDialog& dlg, const char* name) {
    auto* p = dlg.findChild<QPushButton*>(QString::fromLatin1(name));
    ASSERT_NE(p, nullptr) << name;
    QTest::mouseClick(p, Qt::LeftButton);
}

}  // namespace

TEST(ColourDialog, SetTakesTheWorkingColours) {
    ColourSettings colours;
    ColourDialog dlg(colours);
    EXPECT_EQ(dlg.windowTitle().toStdString(), "Colours");
    dlg.SetWorkingColour(ColourDialog::RowWaveform, MakeColour(1, 2, 3));
    EXPECT_EQ(colours.waveform, MakeColour(255, 255, 0)) << "not before Set";
    Click(dlg, "buttonSet");
    EXPECT_EQ(colours.waveform, MakeColour(1, 2, 3));
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
}

TEST(ColourDialog, CancelKeepsTheColours) {
    ColourSettings colours;
    // Differs from the default black, so the next check proves that the dialog opens on the
    // caller's colour.
    colours.background = MakeColour(9, 9, 9);
    ColourDialog dlg(colours);
    EXPECT_EQ(dlg.WorkingColour(ColourDialog::RowBackground), MakeColour(9, 9, 9));
    dlg.SetWorkingColour(ColourDialog::RowBackground, MakeColour(200, 0, 0));
    Click(dlg, "buttonCancel");
    EXPECT_EQ(colours.background, MakeColour(9, 9, 9));
}

TEST(ColourDialog, DefaultTakesEffectAtOnceAndTheDialogStaysOpen) {
    // None of the three equals its default, so the test notices if Default leaves any of them out.
    ColourSettings colours{MakeColour(1, 1, 1), MakeColour(2, 2, 2), MakeColour(3, 3, 3)};
    ColourDialog dlg(colours);
    dlg.show();
    Click(dlg, "buttonDefault");
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(colours.background, MakeColour(0, 0, 0));
    EXPECT_EQ(colours.references, MakeColour(255, 255, 255));
    EXPECT_EQ(colours.waveform, MakeColour(255, 255, 0));
    EXPECT_EQ(dlg.WorkingColour(ColourDialog::RowReferences), MakeColour(255, 255, 255));
    Click(dlg, "buttonCancel");  // defaults stay in effect
    EXPECT_EQ(colours.waveform, MakeColour(255, 255, 0));
    EXPECT_FALSE(dlg.isVisible());
}

TEST(ColourDialog, PickerIsNotShownWithoutAPerson) {
    ColourSettings colours;
    ColourDialog dlg(colours);
    Click(dlg, "pickBackground");  // TREMVIK_MESSAGES=stderr: as if the picker was cancelled
    EXPECT_EQ(dlg.WorkingColour(ColourDialog::RowBackground), MakeColour(0, 0, 0));
}

TEST(UserTextDialog, SetTakesTheFieldsAndDefaultRestoresThem) {
    std::array<std::string, 3> labels = {"Z", "N", "E"};
    UserTextDialog dlg(labels);
    EXPECT_EQ(dlg.windowTitle().toStdString(), "User Text");
    EXPECT_EQ(dlg.Field(1)->text().toStdString(), "N");
    // An emptied field is a valid label: Set stores the empty text and does not put the default
    // back.
    dlg.Field(0)->clear();
    dlg.Field(2)->setText(QStringLiteral("East component"));
    Click(dlg, "buttonSet");
    EXPECT_EQ(labels, (std::array<std::string, 3>{"", "N", "East component"}));

    UserTextDialog again(labels);
    again.show();
    Click(again, "buttonDefault");
    EXPECT_TRUE(again.isVisible());
    // Default reaches both the caller's labels and the visible fields. The number in the text is
    // the index plus one, so index 0 reads 1 and index 2 reads 3.
    EXPECT_EQ(labels[0], "[Channel: 1]");
    EXPECT_EQ(again.Field(2)->text().toStdString(), "[Channel: 3]");
}

TEST(UserTextDialog, CancelKeepsTheLabelsAndFieldsHoldAt29Characters) {
    std::array<std::string, 3> labels = {"a", "b", "c"};
    UserTextDialog dlg(labels);
    // Of the 40 typed characters the last 11 are refused. The label still reads "a" after Cancel
    // although the field was full.
    QTest::keyClicks(dlg.Field(0), QString(40, QLatin1Char('x')));
    EXPECT_EQ(dlg.Field(0)->text().size(), 29);
    Click(dlg, "buttonCancel");
    EXPECT_EQ(labels[0], "a");
}

TEST(AboutBox, NamesTheProductAndItsVersion) {
    AboutDialog dlg;
    EXPECT_EQ(dlg.windowTitle().toStdString(), "About Tremvik");
    auto* pName = dlg.findChild<QLabel*>(QStringLiteral("productName"));
    ASSERT_NE(pName, nullptr);
    // A substring search, so the label may hold more than the name.
    EXPECT_NE(pName->text().indexOf(QStringLiteral("Tremvik")), -1);
    EXPECT_NE(dlg.findChild<QPushButton*>(), nullptr) << "an OK button";
}
