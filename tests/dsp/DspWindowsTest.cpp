/*
 * Drives the filter properties dialog, the spectrum window and the main dialog's commands through
 * simulated clicks and keys, then checks widget texts, stored settings, view state and rendered
 * pixels. The filter tests set up a ScopedMemoryStore before their dialog and read back through
 * CRegistry what the dialog wrote. The spectrum tests share a fixture that loads a 10 Hz signal
 * first, so expected bins and columns follow from its rate and length. The last test runs commands
 * with no recording loaded.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "app/CRegistry.h"
#include "app/CTremvikDlg.h"
#include "app/CommandIds.h"
#include "dsp/CFilterPropertiesDlg.h"
#include "dsp/CSpectrumDlg.h"
#include "dsp/DspFixture.h"
#include "dsp/RefreshTraces.h"

namespace {

std::string Stored(std::string_view name)
{
    std::string text;
    std::uint32_t n = 0;
    CRegistry registry;
    if (registry.ReadText(RegKey::Filter, name, text) && (name == "Fl" || name == "Fu"))
        return text;
    if (registry.ReadNumber(RegKey::Filter, name, n))
        return std::to_string(n);
    return "<none>";
}

void Retype(QLineEdit* pEdit, const char* text)
{
    // Selecting everything makes the first typed key replace the old content; without it, 65 would
    // be added to the 129 already in the field.
    pEdit->selectAll();
    QTest::keyClicks(pEdit, QString::fromLatin1(text));
}

TEST(FilterPropertiesDialog, FirstUseShowsWhatTheFilterUses)
{
    // The store starts without entries, so the texts below are the defaults.
    ScopedMemoryStore settings;
    FilterSettings values;
    CFilterPropertiesDlg dlg(values);
    EXPECT_EQ(dlg.windowTitle().toStdString(), "Filter Properties");
    EXPECT_EQ(dlg.TapsEdit()->text().toStdString(), "129");
    EXPECT_EQ(dlg.LowerEdit()->text().toStdString(), "0.50");
    EXPECT_EQ(dlg.UpperEdit()->text().toStdString(), "8.00");
    ASSERT_EQ(dlg.WindowCombo()->count(), 3);
    EXPECT_EQ(dlg.WindowCombo()->itemText(0).toStdString(), "Hann");
    EXPECT_EQ(dlg.WindowCombo()->itemText(2).toStdString(), "Blackman");
    EXPECT_EQ(dlg.WindowCombo()->currentText().toStdString(), "Hamming");
}

TEST(FilterPropertiesDialog, OkStoresTheFieldsAndTheNextOpeningShowsThem)
{
    ScopedMemoryStore settings;
    FilterSettings values;
    {
        CFilterPropertiesDlg dlg(values);
        dlg.show();
        Retype(dlg.TapsEdit(), "65");
        Retype(dlg.LowerEdit(), "2.5");
        Retype(dlg.UpperEdit(), "12.345");
        dlg.WindowCombo()->setCurrentIndex(2);
        QTest::mouseClick(dlg.OkButton(), Qt::LeftButton);
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
    }
    // The store keeps the digits as typed, while the dialog shows two decimals: 2.5 comes back as
    // 2.50 and 12.345 as 12.35.
    EXPECT_EQ(Stored("Taps"), "65");
    EXPECT_EQ(Stored("Fl"), "2.5");
    EXPECT_EQ(Stored("Fu"), "12.345");
    EXPECT_EQ(Stored("Window"), "2");
    CFilterPropertiesDlg again(values);
    EXPECT_EQ(again.LowerEdit()->text().toStdString(), "2.50");
    EXPECT_EQ(again.UpperEdit()->text().toStdString(), "12.35");
    EXPECT_EQ(again.WindowCombo()->currentText().toStdString(), "Blackman");
}

TEST(FilterPropertiesDialog, CancelEnterAndEscStoreNothing)
{
    ScopedMemoryStore settings;
    FilterSettings values;
    for (int nWay = 0; nWay < 3; ++nWay) {
        CFilterPropertiesDlg dlg(values);
        dlg.show();
        Retype(dlg.TapsEdit(), "7");
        // Pass 0 clicks Cancel, pass 1 presses Enter and pass 2 presses Esc. Enter in a field must
        // reject the dialog, not act as OK.
        if (nWay == 0)
            QTest::mouseClick(dlg.CancelButton(), Qt::LeftButton);
        else
            QTest::keyClick(dlg.TapsEdit(), nWay == 1 ? Qt::Key_Return : Qt::Key_Escape);
        EXPECT_FALSE(dlg.isVisible()) << nWay;
        EXPECT_EQ(dlg.result(), QDialog::Rejected) << nWay;
    }
    // One store serves all three passes, so a write by any of them would show here.
    EXPECT_TRUE(settings.store.values.empty());
    EXPECT_EQ(values.nTaps, 129u);
}

TEST(FilterPropertiesDialog, TypedWindowThatIsNoEntryStoresNoSelection)
{
    ScopedMemoryStore settings;
    FilterSettings values;
    CFilterPropertiesDlg dlg(values);
    dlg.show();
    // setEditText changes the text but not the combo box's current index, so storing that index
    // would save the old selection. The expected 255 lies outside the entry indices 0 to 2.
    dlg.WindowCombo()->setEditText(QStringLiteral("Kaiser"));
    QTest::mouseClick(dlg.OkButton(), Qt::LeftButton);
    EXPECT_EQ(Stored("Window"), "255");
}

TEST(FilterPropertiesDialog, PaintsTheTwoSeparatorLines)
{
    ScopedMemoryStore settings;
    FilterSettings values;
    CFilterPropertiesDlg dlg(values);
    const QImage image = dlg.grab().toImage();
    // Rows 170 and 171 are probed near both ends, and row 172 must already differ, which fixes the
    // lower edge of the pair. The coordinates hold for a device pixel ratio of 1.
    for (int y : {170, 171}) {
        EXPECT_EQ(image.pixelColor(12, y), QColor(100, 124, 245)) << y;
        EXPECT_EQ(image.pixelColor(285, y), QColor(100, 124, 245)) << y;
    }
    EXPECT_NE(image.pixelColor(150, 172), QColor(100, 124, 245));
}

class SpectrumWindowTest : public ::testing::Test, protected DspFixture {
protected:
    // The first argument of Sinusoid grows with the channel, 1000 for channel 0 and 2000 for
    // channel 1, so the curves differ in height but peak at the same frequency.
    SpectrumWindowTest()
    {
        // 10 Hz on every channel, 1000 counts, 100 samples per second for 100 s.
        Load(100, 10000, [](int c, std::uint32_t i) { return Sinusoid(1000 * (c + 1), 10, 100, i); });
        RefreshTraces(state, frame);
    }

    // Turns a column counted from the panel's left edge into a canvas point at half the panel's
    // height, so a simulated event lands inside that panel.
    static QPoint In(const SpectrumPanel& panel, int nColumn)
    {
        return {panel.rc.left + nColumn, (panel.rc.top + panel.rc.bottom) / 2};
    }
};

TEST_F(SpectrumWindowTest, OpensReadyAndDrawsTheCurvesOnThePanels)
{
    CSpectrumDlg dlg(state, {0, 10000}, QSize(1280, 1024));
    EXPECT_EQ(dlg.windowTitle().toStdString(), "Spectrum");
    EXPECT_EQ(dlg.StatusText().toStdString(), "Ready");
    const SpectrumWindowState& s = dlg.Spectrum();
    ASSERT_TRUE(s.bReady);
    // 10000 samples need the next power of two, since 8192 is too short. Half of 16384 gives 8192
    // bins, or 8 for each of the 1024 columns.
    EXPECT_EQ(s.nPoints, 16384u);
    const QImage image = dlg.RenderImage();
    ASSERT_EQ(image.size(), QSize(1280, 1024));
    // Inside panel 0 away from the grid: the background; the grid colour on a major line.
    const SpectrumPanel& p0 = s.panels[0];
    EXPECT_EQ(image.pixelColor(p0.rc.left + 100, p0.rc.top + 10), QColor(0, 0, 0));
    EXPECT_EQ(image.pixelColor(p0.rc.left + 205, p0.rc.top + 10), QColor(210, 210, 180));
    // The 10 Hz peak: column 205 (10 Hz at 50 Hz over 1024 columns is column 204.8).
    int nYellow = 0;
    // The search stops 50 rows above the base line, so only a curve that rises well clear of it is
    // counted.
    for (int x = p0.rc.left + 200; x <= p0.rc.left + 210; ++x)
        for (int y = p0.rc.top + 2; y < p0.nBaseLine - 50; ++y)
            nYellow += image.pixelColor(x, y) == QColor(255, 255, 0);
    EXPECT_GT(nYellow, 10);
}

TEST_F(SpectrumWindowTest, DragZoomsRightClickUnzooms)
{
    CSpectrumDlg dlg(state, {0, 10000}, QSize(1280, 1024));
    dlg.show();
    QWidget* pCanvas = dlg.Canvas();
    const SpectrumPanel& p1 = dlg.Spectrum().panels[1];
    QTest::mousePress(pCanvas, Qt::LeftButton, {}, In(p1, 100));
    EXPECT_EQ(dlg.StatusText().toStdString(), "Drag the mouse to define the zoom area...");
    // Built by hand to state the held buttons: a move has no button of its own, but the left one
    // must be reported as down for a drag.
    QMouseEvent move(QEvent::MouseMove, In(p1, 356), pCanvas->mapToGlobal(In(p1, 356)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pCanvas, &move);
    EXPECT_TRUE(dlg.Spectrum().bDragging);
    QTest::mouseRelease(pCanvas, Qt::LeftButton, {}, In(p1, 356));
    // The drag began at column 100 with 8 bins a column, so the view starts at bin 800.
    EXPECT_EQ(dlg.Spectrum().view.nFirstBin, 100u * 8);
    EXPECT_EQ(dlg.Spectrum().view.nStep, 2u);  // 256 columns of 8 bins: 2048 bins / 1024
    EXPECT_TRUE(dlg.ScrollTimerActive());
    EXPECT_EQ(dlg.StatusText().toStdString(), "Ready");

    QTest::mouseClick(pCanvas, Qt::RightButton, {}, In(p1, 500));
    // One right click brings back the whole spectrum, from bin 0 at 8 bins a column, and stops the
    // scroll timer.
    EXPECT_EQ(dlg.Spectrum().view.nFirstBin, 0u);
    EXPECT_EQ(dlg.Spectrum().view.nStep, 8u);
    EXPECT_FALSE(dlg.ScrollTimerActive());
}

TEST_F(SpectrumWindowTest, TimerScrollsWhileThePointerRestsAtTheEdge)
{
    CSpectrumDlg dlg(state, {0, 10000}, QSize(1280, 1024));
    dlg.show();
    QWidget* pCanvas = dlg.Canvas();
    const SpectrumPanel& p0 = dlg.Spectrum().panels[0];
    QTest::mousePress(pCanvas, Qt::LeftButton, {}, In(p0, 10));
    QMouseEvent move(QEvent::MouseMove, In(p0, 100), pCanvas->mapToGlobal(In(p0, 100)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pCanvas, &move);
    QTest::mouseRelease(pCanvas, Qt::LeftButton, {}, In(p0, 100));
    // 90 columns of 8 bins are 720 bins, fewer than the 1024 columns, so the step is at its lowest
    // value, 1.
    ASSERT_EQ(dlg.Spectrum().view.nStep, 1u);
    // No button is held here, so this move is a resting pointer three columns from the right edge
    // and not a drag.
    QMouseEvent rest(QEvent::MouseMove, In(p0, p0.nWidth - 3),
                     pCanvas->mapToGlobal(In(p0, p0.nWidth - 3)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(pCanvas, &rest);
    const std::uint32_t nAfterMove = dlg.Spectrum().view.nFirstBin;
    // The zoom began at column 10, which is bin 80; the view is expected ten bins further on
    // before the timer wait begins.
    EXPECT_EQ(nAfterMove, 90u);
    // qWait runs the event loop, which the timer needs to fire. The number of ticks in 80 ms
    // varies, so the check below asks only for growth.
    QTest::qWait(80);  // several ticks of the 10 ms timer
    EXPECT_GT(dlg.Spectrum().view.nFirstBin, nAfterMove);
}

TEST_F(SpectrumWindowTest, EnterOrEscCloses)
{
    for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
        CSpectrumDlg dlg(state, {0, 10000}, QSize(1280, 1024));
        dlg.show();
        QTest::keyClick(&dlg, key);
        EXPECT_FALSE(dlg.isVisible());
    }
}

TEST(DspCommands, EveryCommandOfTheSubsystemHasAHandler)
{
    ScopedMemoryStore settings;
    CTremvikDlg dlg;
    for (int nId : {Cmd::FilterTool, Cmd::Filter, Cmd::NormalTool, Cmd::Normal,
                    Cmd::FilterSettings, Cmd::Spectrum, Cmd::SpectrumTool})
        EXPECT_TRUE(dlg.Commands().Has(nId)) << nId;
    // Without a recording the spectrum commands open nothing and say why.
    dlg.State().bFullInterface = true;
    dlg.RunCommand(Cmd::SpectrumTool);
    EXPECT_EQ(dlg.StatusTexts()[0], "To view spectrum graph, you must first open a file...");
    // Still without a recording, the filter command must leave the mode at Normal.
    dlg.RunCommand(Cmd::FilterTool);
    EXPECT_EQ(dlg.State().filterMode, FilterMode::Normal);
}

}  // namespace
