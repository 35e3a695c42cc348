// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include "core/picking/PhaseDescription.h"
#include "core/shell/SettingsPaths.h"
#include "support/MemoryStore.h"
#include "ui/picking/DescriptionDialog.h"
#include "ui/picking/EstimationDialog.h"

using namespace tremvik;

namespace {

// Exercises the dialog that describes a pick and the dialog that estimates distance and size,
// mostly through real clicks and keys. The description dialog works directly on the
// PhaseDescription it is given, so the tests read their results from that object. The estimation
// dialog computes from two intervals and four editable parameters, which it loads from and saves
// to the settings store. Its tests therefore create a ScopedMemoryStore before the first dialog,
// so that parameters saved elsewhere cannot change the expected numbers.
std::vector<QString> GroupTitles(const QDialog& dlg) {
    std::vector<QString> titles;
    for (const QGroupBox* pBox : dlg.findChildren<QGroupBox*>()) titles.push_back(pBox->title());
    return titles;
}

TEST(DescriptionDialog, OpensOnTheStoredCharactersForTheDescribedPhase) {
    PhaseDescription d;
    // Phase 2 is S, which sets the window title and the first word of each group title.
    d.nDescribedPhase = 2;
    d.chArrival = 'I';
    d.chFirstMotion = 'U';
    d.chWeight = '0';
    DescriptionDialog dlg(d);
    EXPECT_EQ(dlg.windowTitle(), "S Description");
    EXPECT_EQ(GroupTitles(dlg),
              (std::vector<QString>{"S Phase", "S Arrival", "S First Motion", "S Weight"}));
    // The ids checked here stand for the stored characters: 1032 for 'I', 1035 for 'U' and 1041
    // for weight '0'. Weight ids count up from there, so '2' is 1043 and '4' is 1045.
    EXPECT_TRUE(dlg.Button(1032)->isChecked());
    EXPECT_TRUE(dlg.Button(1035)->isChecked());
    EXPECT_TRUE(dlg.Button(1041)->isChecked());
    EXPECT_FALSE(dlg.Button(1046)->isChecked());
    EXPECT_EQ(dlg.Button(1039)->text(), "-");
    EXPECT_EQ(dlg.Button(1038)->text(), "Noisy");
}

TEST(DescriptionDialog, ClicksSetTheCharactersAndOkOrEnterConfirms) {
    PhaseDescription d;
    DescriptionDialog dlg(d);
    EXPECT_EQ(dlg.windowTitle(), "P Description");
    // A default description still has one choice checked in each group: 1034 for the arrival, 1040
    // for the first motion and 1046 for the weight.
    EXPECT_TRUE(dlg.Button(1034)->isChecked());
    EXPECT_TRUE(dlg.Button(1040)->isChecked());
    EXPECT_TRUE(dlg.Button(1046)->isChecked());
    dlg.show();
    // On the indicator: a radio button reacts to its indicator and text only.
    const QPoint indicator(8, 10);
    QTest::mouseClick(dlg.Button(1033), Qt::LeftButton, {}, indicator);
    QTest::mouseClick(dlg.Button(1037), Qt::LeftButton, {}, indicator);
    QTest::mouseClick(dlg.Button(1043), Qt::LeftButton, {}, indicator);
    // Read while the dialog is still open: a click writes to d at once and does not wait for OK.
    EXPECT_EQ(d.chArrival, 'E');
    EXPECT_EQ(d.chFirstMotion, 'D');
    EXPECT_EQ(d.chWeight, '2');
    EXPECT_FALSE(dlg.Button(1034)->isChecked()) << "one choice per group";
    QTest::keyClick(&dlg, Qt::Key_Return);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
}

TEST(DescriptionDialog, OffersThePhaseNamesOfItsPhase) {
    PhaseDescription d;
    d.nDescribedPhase = 2;
    d.phaseName = "Sn";
    DescriptionDialog dlg(d);
    for (const char* szName : {"S", "Sg", "Sn", "Sb"})
        ASSERT_NE(dlg.PhaseNameButton(szName), nullptr) << szName;
    // Asking for a name that the described phase does not offer gives null, so callers must test
    // the pointer.
    EXPECT_EQ(dlg.PhaseNameButton("Pn"), nullptr);
    EXPECT_TRUE(dlg.PhaseNameButton("Sn")->isChecked());
    dlg.show();
    QTest::mouseClick(dlg.PhaseNameButton("Sg"), Qt::LeftButton, {}, QPoint(8, 10));
    EXPECT_EQ(d.phaseName, "Sg");
    EXPECT_FALSE(dlg.PhaseNameButton("Sn")->isChecked());

    // A name of the other phase opens on the plain name.
    PhaseDescription p;
    // The described phase is left at its default, P, so "Sg" does not fit. The constructor writes
    // the plain name back, which means that merely opening the dialog can change the description.
    p.phaseName = "Sg";
    DescriptionDialog pDlg(p);
    EXPECT_TRUE(pDlg.PhaseNameButton("P")->isChecked());
    EXPECT_EQ(p.phaseName, "P");
}

TEST(DescriptionDialog, CancelRejects) {
    PhaseDescription d;
    DescriptionDialog dlg(d);
    dlg.show();
    // A mouse click on Cancel does reject, unlike Enter while Cancel has the focus.
    QTest::mouseClick(dlg.CancelButton(), Qt::LeftButton);
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
}

// Enter confirms whichever control has the focus, Cancel included; Esc cancels.
TEST(DescriptionDialog, EnterConfirmsWithTheFocusOnEveryButtonAndEscCancels) {
    struct Case {
        const char* name;
        int nFocusId;  // a radio button's control id; 1 OK, 2 Cancel
        Qt::Key key;
        QDialog::DialogCode expected;
    };
    // The Cancel rows matter most: in a QDialog a focused auto-default push button takes Return as
    // a click on itself, which would reject instead of accept.
    const Case cases[] = {
        {.name = "Return on OK",
         .nFocusId = 1,
         .key = Qt::Key_Return,
         .expected = QDialog::Accepted},
        {.name = "Return on Cancel",
         .nFocusId = 2,
         .key = Qt::Key_Return,
         .expected = QDialog::Accepted},
        {.name = "keypad Enter on Cancel",
         .nFocusId = 2,
         .key = Qt::Key_Enter,
         .expected = QDialog::Accepted},
        {.name = "Return on Emerge",
         .nFocusId = 1033,
         .key = Qt::Key_Return,
         .expected = QDialog::Accepted},
        {.name = "Return on Noisy",
         .nFocusId = 1038,
         .key = Qt::Key_Return,
         .expected = QDialog::Accepted},
        {.name = "Return on weight 4",
         .nFocusId = 1045,
         .key = Qt::Key_Return,
         .expected = QDialog::Accepted},
        {.name = "Esc on OK", .nFocusId = 1, .key = Qt::Key_Escape, .expected = QDialog::Rejected},
        {.name = "Esc on Emerge",
         .nFocusId = 1033,
         .key = Qt::Key_Escape,
         .expected = QDialog::Rejected},
    };
    // Each case needs a new dialog, because the key press finishes the old one.
    for (const Case& c : cases) {
        PhaseDescription d;
        DescriptionDialog dlg(d);
        dlg.show();
        // Focus is only reported for a widget in the active window, so the dialog must be on
        // screen and activated before hasFocus can hold.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg)) << c.name;
        // The casts give the branches of the conditional a common type, QWidget pointer.
        QWidget* pFocus = c.nFocusId == 1   ? static_cast<QWidget*>(dlg.OkButton())
                          : c.nFocusId == 2 ? static_cast<QWidget*>(dlg.CancelButton())
                                            : dlg.Button(c.nFocusId);
        dlg.activateWindow();
        pFocus->setFocus();
        ASSERT_TRUE(pFocus->hasFocus()) << c.name;
        // Counting the signal also catches a key that finishes the dialog twice, for instance once
        // through the button and once through the dialog.
        QSignalSpy finished(&dlg, &QDialog::finished);
        // Sent to the focused widget rather than to the dialog, so that the widget's own key
        // handling gets the first chance, as with a real keyboard.
        QTest::keyClick(pFocus, c.key);
        EXPECT_EQ(finished.count(), 1) << c.name;
        EXPECT_EQ(dlg.result(), c.expected) << c.name;
    }
}

TEST(EstimationDialog, OpensWithTheDefaultsAndShowsTheResultsAtOnce) {
    ScopedMemoryStore scoped;
    EstimationDialog dlg(10.0, 100.0);
    EXPECT_EQ(dlg.windowTitle(), "Estimation");
    EXPECT_EQ(dlg.ParameterField(0)->text(), "7.60000");
    EXPECT_EQ(dlg.ParameterField(1)->text(), "2.31000");
    EXPECT_EQ(dlg.ParameterField(2)->text(), "0.00120");
    EXPECT_EQ(dlg.ParameterField(3)->text(), "1.00000");
    EXPECT_EQ(dlg.IntervalSPField()->text(), "10.00000");
    EXPECT_EQ(dlg.IntervalPCodaField()->text(), "100.00000");
    // The intervals are shown for information only; of the inputs, just the four parameters are
    // there to be edited.
    EXPECT_FALSE(dlg.IntervalSPField()->isEnabled());
    // Distance is x1 times the S-P interval: 7.6 * 10 = 76. Size is 2.31 * log10(100) + 0.0012 *
    // 76 - 1 = 4.62 + 0.0912 - 1, which shows as 3.71.
    EXPECT_EQ(dlg.DistanceText()->text(), "76 [Km]");
    EXPECT_EQ(dlg.SizeText()->text(), "3.71");
    EXPECT_TRUE(dlg.DistanceText()->font().italic());
    EXPECT_EQ(dlg.DistanceText()->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    // The formula label is found by its exact text, so any change of wording or spacing in the
    // dialog has to be made here too.
    bool bFormulas = false;
    for (const QLabel* pLabel : dlg.findChildren<QLabel*>())
        bFormulas |= pLabel->text() == "Size = x2 * log((tc-tp) [sec]) + x3 * Distance [Km]- x4";
    EXPECT_TRUE(bFormulas);
}

TEST(EstimationDialog, EstimateDefaultsAndSave) {
    ScopedMemoryStore scoped;
    EstimationDialog dlg(10.0, 100.0);
    dlg.show();
    // With x1 at 8 the distance becomes 8 * 10 = 80.
    dlg.ParameterField(0)->setText("8");
    QTest::mouseClick(dlg.EstimateButton(), Qt::LeftButton);
    EXPECT_EQ(dlg.DistanceText()->text(), "80 [Km]");

    QTest::mouseClick(dlg.SaveButton(), Qt::LeftButton);
    const auto x1 = scoped.store.Query(RegKey::Parameters, "x1");
    ASSERT_TRUE(x1);
    // The stored text includes its terminating NUL, so the expected string is built with length 2.
    // A plain "8" would be one byte short and compare unequal.
    EXPECT_EQ(std::string(x1->begin(), x1->end()), std::string("8", 2)) << "the text as typed";

    QTest::mouseClick(dlg.DefaultsButton(), Qt::LeftButton);
    EXPECT_EQ(dlg.ParameterField(0)->text(), "7.60000");
    EXPECT_EQ(dlg.DistanceText()->text(), "80 [Km]") << "Defaults computes nothing";
    QTest::mouseClick(dlg.EstimateButton(), Qt::LeftButton);
    EXPECT_EQ(dlg.DistanceText()->text(), "76 [Km]") << "as at a first opening";

    // Defaults changed the fields but not the store, so a new dialog still finds the saved 8.
    EstimationDialog again(10.0, 100.0);
    EXPECT_EQ(again.ParameterField(0)->text(), "8") << "saved values load at the next opening";
}

TEST(EstimationDialog, CodaBeforePShowsUndefinedAndEnterCloses) {
    ScopedMemoryStore scoped;
    // A negative P-coda interval has no logarithm, so the size shows a word instead of a number.
    // The interval itself is still displayed.
    EstimationDialog dlg(10.0, -2.5);
    EXPECT_EQ(dlg.IntervalPCodaField()->text(), "-2.50000");
    EXPECT_EQ(dlg.SizeText()->text(), "undefined");
    dlg.show();
    // Return typed inside an edit field must reach the dialog and close it as accepted.
    QTest::keyClick(dlg.ParameterField(0), Qt::Key_Return);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_FALSE(dlg.isVisible());
}

}  // namespace

TEST(EstimationDialog, LocalMagnitudeBesideTheSizeFollowsTheDistance) {
    ScopedMemoryStore scoped;
    EstimationDialog without(10.0, 100.0);
    EXPECT_EQ(without.LocalMagnitudeLabel(), nullptr) << "no amplitude, no ML";
    // 1 mm on the 2080-gain Wood-Anderson trace at 100 km is ML 3.00.
    EstimationDialog dlg(10.0, 100.0, nullptr, 1e6 / 2080.0);
    dlg.show();
    ASSERT_NE(dlg.LocalMagnitudeLabel(), nullptr);
    // With x1 at 10 the distance is 10 * 10 = 100 km. The amplitude passed in is 1e6 / 2080, about
    // 480.8 nm, which a gain of 2080 turns into 1e6 nm, or 1 mm.
    dlg.ParameterField(0)->setText("10");
    QTest::mouseClick(dlg.EstimateButton(), Qt::LeftButton);
    EXPECT_EQ(dlg.DistanceText()->text(), "100 [Km]");
    EXPECT_EQ(dlg.LocalMagnitudeLabel()->text(), "3.00");
    // A zero x1 makes the distance zero, for which the magnitude has no value.
    dlg.ParameterField(0)->setText("0");
    QTest::mouseClick(dlg.EstimateButton(), Qt::LeftButton);
    EXPECT_EQ(dlg.LocalMagnitudeLabel()->text(), "undefined");
}
