// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <cmath>

#include "core/dsp/AmplitudeSpectrum.h"
#include "core/dsp/AmplitudeSpectrumScene.h"
#include "core/dsp/RefreshTraces.h"
#include "core/shell/CommandIds.h"
#include "core/shell/SettingsPaths.h"
#include "core/startup/CommandLine.h"
#include "support/DspFixture.h"
#include "support/MainWindowTestAccess.h"
#include "ui/dsp/AmplitudeSpectrumWindow.h"
#include "ui/dsp/FilterPropertiesDialog.h"
#include "ui/mainwindow/MainWindow.h"

using namespace tremvik;

namespace {

// Drives the filter settings dialog, the spectrum window and the main window's filter commands
// with simulated keys, clicks and mouse moves, then checks stored settings, widget texts, drawn
// pixels and view state. Stored reads a setting back as text through its own SettingsPaths, so it
// sees what a dialog wrote and not what the dialog holds in memory. One group of spectrum cases
// runs on synthetic sinusoids whose peak can be calculated, the other on a sample recording opened
// through the main window's start-up. A settings store has to exist before the window or dialog
// that uses it, and a zoom needs press, move and release in that order.
std::string Stored(std::string_view name) {
    std::string text;
    std::uint32_t n = 0;
    SettingsPaths registry;
    // Text counts only for Fl, Fu and the presets. Any other name falls through to the number
    // read, so a Taps or Window value written as text does not pass for a correctly stored number.
    if (registry.ReadText(RegKey::Filter, name, text) &&
        (name == "Fl" || name == "Fu" || name.starts_with("Preset")))
        return text;
    if (registry.ReadNumber(RegKey::Filter, name, n))
        return std::to_string(n);
    return "<none>";
}

// Selecting everything first makes the first typed character replace the old content. Without it
// "65" would be added to the "129" already in the field. The keys go through the edit's own event
// handling, unlike setText.
void Retype(QLineEdit* pEdit, const char* text) {
    pEdit->selectAll();
    QTest::keyClicks(pEdit, QString::fromLatin1(text));
}

TEST(FilterPropertiesDialog, FirstUseShowsWhatTheFilterUses) {
    // Declared before the dialog, so it is in place when the dialog is built and is destroyed
    // after it.
    ScopedMemoryStore settings;
    FilterSettings values;
    FilterPropertiesDialog dlg(values);
    EXPECT_EQ(dlg.windowTitle().toStdString(), "Filter Properties");
    EXPECT_EQ(dlg.TapsEdit()->text().toStdString(), "129");
    EXPECT_EQ(dlg.LowerEdit()->text().toStdString(), "0.50");
    EXPECT_EQ(dlg.UpperEdit()->text().toStdString(), "8.00");
    ASSERT_EQ(dlg.WindowCombo()->count(), 3);
    EXPECT_EQ(dlg.WindowCombo()->itemText(0).toStdString(), "Hann");
    EXPECT_EQ(dlg.WindowCombo()->itemText(2).toStdString(), "Blackman");
    // The default is the middle one of the three entries, so a combo box left at index 0 would
    // fail here.
    EXPECT_EQ(dlg.WindowCombo()->currentText().toStdString(), "Hamming");
}

// Checks the round trip at two precisions: the store keeps what was typed, while the reopened
// dialog shows two decimals. So 2.5 comes back as "2.50", and 12.345 is stored whole but shown as
// "12.35".
TEST(FilterPropertiesDialog, OkStoresTheFieldsAndTheNextOpeningShowsThem) {
    ScopedMemoryStore settings;
    FilterSettings values;
    {
        // The inner scope destroys this dialog before the second one is built, so nothing shown
        // later can come from its widgets.
        FilterPropertiesDialog dlg(values);
        dlg.show();
        Retype(dlg.TapsEdit(), "65");
        Retype(dlg.LowerEdit(), "2.5");
        Retype(dlg.UpperEdit(), "12.345");
        dlg.WindowCombo()->setCurrentIndex(2);
        QTest::mouseClick(dlg.OkButton(), Qt::LeftButton);
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
    }
    EXPECT_EQ(Stored("Taps"), "65");
    EXPECT_EQ(Stored("Fl"), "2.5");
    EXPECT_EQ(Stored("Fu"), "12.345");
    // The window is stored as its index in the list: 2 is Blackman, the last of the three entries.
    EXPECT_EQ(Stored("Window"), "2");
    FilterPropertiesDialog again(values);
    EXPECT_EQ(again.LowerEdit()->text().toStdString(), "2.50");
    EXPECT_EQ(again.UpperEdit()->text().toStdString(), "12.35");
    EXPECT_EQ(again.WindowCombo()->currentText().toStdString(), "Blackman");
}

// Walks one dialog through two refusals and then an accepted OK. After a refusal the dialog stays
// open with its fields as typed, so each later step changes only what it needs to.
TEST(FilterPropertiesDialog, RefusesACornerAboveNyquistAndKeepsAButterworthAsAPreset) {
    ScopedMemoryStore settings;
    FilterSettings values;
    // The second argument is the sampling rate, which puts the Nyquist frequency at 50 Hz. The
    // corner typed below is exactly 50, so this covers the limit itself: equal is already too
    // high.
    FilterPropertiesDialog dlg(values, 100.0);
    dlg.show();
    dlg.KindCombo()->setCurrentIndex(3);  // Butterworth low-pass
    // The chosen kind decides which fields apply. This one takes a single corner, an order and a
    // pass count, so the taps and the upper corner are disabled.
    EXPECT_FALSE(dlg.TapsEdit()->isEnabled());
    EXPECT_FALSE(dlg.UpperEdit()->isEnabled());
    EXPECT_TRUE(dlg.OrderEdit()->isEnabled());
    Retype(dlg.LowerEdit(), "50");
    Retype(dlg.OrderEdit(), "2");
    dlg.PassesCombo()->setCurrentIndex(1);
    QTest::mouseClick(dlg.OkButton(), Qt::LeftButton);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(dlg.Refusal().toStdString(),
              "The filter's 50 Hz corner is at or above this recording's Nyquist frequency of "
              "50 Hz.");
    EXPECT_TRUE(settings.store.values.empty());  // the old values kept
    Retype(dlg.OrderEdit(), "0");
    // With the corner now below 50 Hz, the order of 0 is the only bad value left, and the refusal
    // has to name it.
    Retype(dlg.LowerEdit(), "12");
    QTest::mouseClick(dlg.OkButton(), Qt::LeftButton);
    EXPECT_EQ(dlg.Refusal().toStdString(), "The order must be 1 to 8.");
    Retype(dlg.OrderEdit(), "2");
    // The chosen preset index also picks the key: index 3 is written to Preset3.
    dlg.PresetCombo()->setCurrentIndex(3);
    QTest::mouseClick(dlg.OkButton(), Qt::LeftButton);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(Stored("Kind"), "3");
    EXPECT_EQ(Stored("Order"), "2");
    EXPECT_EQ(Stored("Passes"), "1");
    // The preset packs the filter into one text: the kind, the 12 Hz corner, order 2 and the
    // passes index 1. The same OK also writes the separate Kind, Order and Passes values.
    EXPECT_EQ(Stored("Preset3"), "lp:12:2:1");
}

// Enter counts as a cancel in this dialog, not as OK. A default button that accepted on Return
// would store the 7 typed here.
TEST(FilterPropertiesDialog, CancelEnterAndEscStoreNothing) {
    ScopedMemoryStore settings;
    FilterSettings values;
    for (int nWay = 0; nWay < 3; ++nWay) {
        // A new dialog for each way of closing, since the previous one is already hidden and has
        // its result set.
        FilterPropertiesDialog dlg(values);
        dlg.show();
        Retype(dlg.TapsEdit(), "7");
        if (nWay == 0)
            QTest::mouseClick(dlg.CancelButton(), Qt::LeftButton);
        else
            QTest::keyClick(dlg.TapsEdit(), nWay == 1 ? Qt::Key_Return : Qt::Key_Escape);
        EXPECT_FALSE(dlg.isVisible()) << nWay;
        EXPECT_EQ(dlg.result(), QDialog::Rejected) << nWay;
    }
    EXPECT_TRUE(settings.store.values.empty());
    // The caller's settings must stay untouched too, not just the store: the typed 7 may not reach
    // nTaps.
    EXPECT_EQ(values.nTaps, 129u);
}

TEST(FilterPropertiesDialog, TypedWindowThatIsNoEntryStoresNoSelection) {
    ScopedMemoryStore settings;
    FilterSettings values;
    FilterPropertiesDialog dlg(values);
    dlg.show();
    // In Qt setEditText changes the text and leaves currentIndex alone. Saving currentIndex
    // without looking at the text would store the old entry, 1 for Hamming, instead of the 255
    // expected below, which is none of the list's indices 0 to 2.
    dlg.WindowCombo()->setEditText(QStringLiteral("Kaiser"));
    QTest::mouseClick(dlg.OkButton(), Qt::LeftButton);
    EXPECT_EQ(Stored("Window"), "255");
}

TEST(FilterPropertiesDialog, PaintsTheTwoSeparatorLines) {
    ScopedMemoryStore settings;
    FilterSettings values;
    FilterPropertiesDialog dlg(values);
    // grab renders the dialog without showing it. The fixed coordinates below match the image only
    // at a device pixel ratio of 1, because Qt scales the grabbed pixmap by that ratio.
    const QImage image = dlg.grab().toImage();
    // Above the buttons, below the kind, order, passes and preset fields.
    for (int y : {324, 325}) {
        EXPECT_EQ(image.pixelColor(12, y), QColor(100, 124, 245)) << y;
        EXPECT_EQ(image.pixelColor(337, y), QColor(100, 124, 245)) << y;
    }
    // The row just below must not have the line's colour, which fixes the line's lower edge at row
    // 325.
    EXPECT_NE(image.pixelColor(150, 326), QColor(100, 124, 245));
}

class SpectrumWindowTest : public ::testing::Test, protected DspFixture {
protected:
    // The amplitude grows with the channel, 1000, 2000 and 3000 counts, so channels that were
    // swapped or drawn twice show up in the peak text and on the amplitude axis.
    SpectrumWindowTest() {
        // 10 Hz on every channel, 1000 counts, 100 samples per second for 100 s.
        Load(100, 10000,
             [](int c, std::uint32_t i) { return Sinusoid(1000 * (c + 1), 10, 100, i); });
        RefreshTraces(state, frame);
    }

    // Gives a canvas point nColumn pixels right of the panel's left edge, at half its height. The
    // column is not clamped, so callers keep it below the panel's width.
    static QPoint In(const SpectrumPanel& panel, int nColumn) {
        return {panel.rc.left + nColumn, (panel.rc.top + panel.rc.bottom) / 2};
    }
};

TEST_F(SpectrumWindowTest, OpensReadyAndDrawsTheCurvesOnThePanels) {
    AmplitudeSpectrumWindow dlg(state, {0, 10000}, QSize(1280, 1024));
    EXPECT_EQ(dlg.windowTitle().toStdString(), "Spectrum");
    EXPECT_EQ(dlg.StatusText().toStdString(), "Ready");
    // A reference to the window's own state, so later reads see changes made by the mouse, the
    // timer or the menu without asking again.
    const SpectrumWindowState& s = dlg.Spectrum();
    ASSERT_TRUE(s.bReady);
    // 10000 samples are padded to the next power of two. That leaves 8192 bins up to 50 Hz, or 8
    // bins for each of the 1024 columns.
    EXPECT_EQ(s.nPoints, 16384u);
    const QImage image = dlg.RenderImage();
    ASSERT_EQ(image.size(), QSize(1280, 1024));
    // Inside panel 0 away from the grid: the background; the grid colour on a major line.
    const SpectrumPanel& p0 = s.panels[0];
    EXPECT_EQ(image.pixelColor(p0.rc.left + 100, p0.rc.top + 10), QColor(0, 0, 0));
    EXPECT_EQ(image.pixelColor(p0.rc.left + 205, p0.rc.top + 10), QColor(210, 210, 180));
    // The 10 Hz peak: column 205 (10 Hz at 50 Hz over 1024 columns is column 204.8).
    int nYellow = 0;
    // Scans eleven columns around the peak, since the grid line at column 205 is drawn over the
    // curve. Stopping 50 pixels above the base line leaves out the low parts of the curve, so more
    // than ten yellow pixels mean a tall peak.
    for (int x = p0.rc.left + 200; x <= p0.rc.left + 210; ++x)
        for (int y = p0.rc.top + 2; y < p0.nBaseLine - 50; ++y)
            nYellow += image.pixelColor(x, y) == QColor(255, 255, 0);
    EXPECT_GT(nYellow, 10);
}

// Starts from 8 bins per column. Dragging from column 100 to 356 has to make bin 800 the first one
// and widen the selected 2048 bins to the full panel.
TEST_F(SpectrumWindowTest, DragZoomsRightClickUnzooms) {
    AmplitudeSpectrumWindow dlg(state, {0, 10000}, QSize(1280, 1024));
    dlg.show();
    QWidget* pCanvas = dlg.Canvas();
    const SpectrumPanel& p1 = dlg.Spectrum().panels[1];
    QTest::mousePress(pCanvas, Qt::LeftButton, {}, In(p1, 100));
    EXPECT_EQ(dlg.StatusText().toStdString(), "Drag the mouse to define the zoom area...");
    // Built by hand so that the event reports the left button as held, which is what makes it a
    // drag. The button argument is NoButton because Qt names no causing button for a move.
    QMouseEvent move(QEvent::MouseMove, In(p1, 356), pCanvas->mapToGlobal(In(p1, 356)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pCanvas, &move);
    EXPECT_TRUE(dlg.Spectrum().bDragging);
    QTest::mouseRelease(pCanvas, Qt::LeftButton, {}, In(p1, 356));
    EXPECT_EQ(dlg.Spectrum().view.nFirstBin, 100u * 8);
    EXPECT_EQ(dlg.Spectrum().view.nStep, 2u);  // 256 columns of 8 bins: 2048 bins / 1024
    // Zooming starts the scroll timer and unzooming stops it, so a window showing the whole
    // spectrum has no timer running.
    EXPECT_TRUE(dlg.ScrollTimerActive());
    EXPECT_EQ(dlg.StatusText().toStdString(), "Ready");

    QTest::mouseClick(pCanvas, Qt::RightButton, {}, In(p1, 500));
    EXPECT_EQ(dlg.Spectrum().view.nFirstBin, 0u);
    // The whole spectrum again: 8192 bins over 1024 columns.
    EXPECT_EQ(dlg.Spectrum().view.nStep, 8u);
    EXPECT_FALSE(dlg.ScrollTimerActive());
}

TEST_F(SpectrumWindowTest, TimerScrollsWhileThePointerRestsAtTheEdge) {
    AmplitudeSpectrumWindow dlg(state, {0, 10000}, QSize(1280, 1024));
    dlg.show();
    QWidget* pCanvas = dlg.Canvas();
    const SpectrumPanel& p0 = dlg.Spectrum().panels[0];
    QTest::mousePress(pCanvas, Qt::LeftButton, {}, In(p0, 10));
    QMouseEvent move(QEvent::MouseMove, In(p0, 100), pCanvas->mapToGlobal(In(p0, 100)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pCanvas, &move);
    QTest::mouseRelease(pCanvas, Qt::LeftButton, {}, In(p0, 100));
    // The drag covers 90 columns of 8 bins, 720 in all. That is less than one bin for each of the
    // 1024 columns, so the step stops at 1 and the view starts at bin 80.
    ASSERT_EQ(dlg.Spectrum().view.nStep, 1u);
    QMouseEvent rest(QEvent::MouseMove, In(p0, p0.nWidth - 3),
                     pCanvas->mapToGlobal(In(p0, p0.nWidth - 3)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(pCanvas, &rest);
    // sendEvent handles the move before it returns and no event loop runs in between, so this is
    // the scroll from the move alone: 80 plus ten bins. Whatever is added later comes from the
    // timer.
    const std::uint32_t nAfterMove = dlg.Spectrum().view.nFirstBin;
    EXPECT_EQ(nAfterMove, 90u);
    // The 10 ms timer's ticks, however late a loaded machine delivers them.
    EXPECT_TRUE(QTest::qWaitFor([&] { return dlg.Spectrum().view.nFirstBin > nAfterMove; }, 10000));
    EXPECT_GT(dlg.Spectrum().view.nFirstBin, nAfterMove);
}

// Every point of every curve is set in the waveform colour, the last one included, and no
// waveform pixel lies outside the panels.
TEST_F(SpectrumWindowTest, CurvesSetEveryPointAndStayInTheirPanels) {
    AmplitudeSpectrumWindow dlg(state, {0, 10000}, QSize(1280, 1024));
    for (bool bDecibels : {false, true}) {
        // The frequency axis stays linear in both passes, because the grid columns skipped below
        // are evenly spaced only there.
        dlg.SetAxes(false, bDecibels);
        const SpectrumWindowState& s = dlg.Spectrum();
        const QImage image = dlg.RenderImage();
        const QColor waveform(255, 255, 0);
        for (int c = 0; c < 3; ++c) {
            const SpectrumPanel& panel = s.panels[c];
            const std::vector<Point> curve = SpectrumCurve(s, c);
            // Two points for each of the 1024 columns.
            ASSERT_EQ(curve.size(), 2048u);
            int nMissing = 0;
            for (const Point& pt : curve)
                // The amplitude axis and the grid and frequency axis lines are drawn later.
                if (pt.x > panel.rc.left && pt.y < panel.nBaseLine && (pt.x - panel.rc.left) % 41)
                    nMissing += image.pixelColor(pt.x, pt.y) != waveform;
            EXPECT_EQ(nMissing, 0) << c << " " << bDecibels;
            const Point last = curve.back();
            // The curve has to reach the last column, 1023 from the left edge. One that stopped
            // short would still pass the pixel check above.
            EXPECT_EQ(last.x, panel.rc.left + 1023);
        }
        int nOutside = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixelColor(x, y) != waveform)
                    continue;
                bool bInside = false;
                // Right and bottom are exclusive, so a waveform pixel exactly on panel.rc.right
                // counts as outside.
                for (const SpectrumPanel& panel : s.panels)
                    bInside = bInside || (panel.rc.left <= x && x < panel.rc.right &&
                                          panel.rc.top <= y && y < panel.rc.bottom);
                nOutside += !bInside;
            }
        EXPECT_EQ(nOutside, 0) << bDecibels;
    }
}

// The context menu's two check items change the axes and are remembered for the next window;
// the status bar names each channel's peak.
TEST_F(SpectrumWindowTest, AxisChoicesInTheContextMenuAreRemembered) {
    {
        AmplitudeSpectrumWindow dlg(state, {0, 10000}, QSize(1280, 1024));
        // The two axis items, a separator and Export Image...
        ASSERT_EQ(dlg.AxisMenu()->actions().size(), 4);
        EXPECT_TRUE(dlg.LogFrequencyAction()->isCheckable());
        EXPECT_FALSE(dlg.LogFrequencyAction()->isChecked());
        EXPECT_FALSE(dlg.DecibelsAction()->isChecked());
        // 10 Hz falls at bin 1638.4 of 16384, so the highest bin is 1638, or 9.9976 Hz. Being 0.4
        // of a bin off the true frequency lowers the reading from 1000 to 904.64 counts, and the
        // other two channels in proportion.
        EXPECT_EQ(dlg.PeakText().toStdString(),
                  "[Channel: 1]: 9.9976 Hz, 904.64 counts   [Channel: 2]: 9.9976 Hz, 1809.55 "
                  "counts   [Channel: 3]: 9.9976 Hz, 2714.18 counts");
        // trigger toggles the checkable action and runs its handler, as a click in the menu would.
        dlg.LogFrequencyAction()->trigger();
        EXPECT_TRUE(dlg.Spectrum().bLogFrequency);
        // A logarithmic axis cannot begin at 0 Hz, so its first label is the frequency of bin 1.
        EXPECT_EQ(dlg.Spectrum().aFrequencyLabels[0], "0.0061");  // 100 / 16384 Hz
        dlg.DecibelsAction()->trigger();
        EXPECT_TRUE(dlg.Spectrum().bDecibels);
        // The top label follows the largest peak of the three channels, here channel 3, converted
        // to decibels.
        EXPECT_EQ(dlg.Spectrum().aAmplitudeLabels[4], "68.67");  // 20 log10(2714.18)
    }
    std::uint32_t nLog = 0, nDb = 0;
    // Read after the first window is gone, so the choices must have been written while it was open
    // or as it closed.
    EXPECT_TRUE(SettingsPaths().ReadNumber(RegKey::Spectrum, "LogFrequency", nLog));
    EXPECT_TRUE(SettingsPaths().ReadNumber(RegKey::Spectrum, "Decibels", nDb));
    EXPECT_EQ(nLog, 1u);
    EXPECT_EQ(nDb, 1u);
    AmplitudeSpectrumWindow again(state, {0, 10000}, QSize(1280, 1024));
    EXPECT_TRUE(again.LogFrequencyAction()->isChecked());
    EXPECT_TRUE(again.Spectrum().bDecibels);
    again.DecibelsAction()->trigger();
    EXPECT_TRUE(SettingsPaths().ReadNumber(RegKey::Spectrum, "Decibels", nDb));
    // Switching the item off has to write a 0 over the earlier 1. A handler that saved only the
    // switched-on state would leave the 1 behind.
    EXPECT_EQ(nDb, 0u);

    // A right click on the whole spectrum opens the menu; zoomed, it unzooms instead.
    again.show();
    const SpectrumPanel& p1 = again.Spectrum().panels[1];
    QTest::mouseClick(again.Canvas(), Qt::RightButton, {}, In(p1, 500));
    // The click returns while the menu is still open, so the menu has to be opened without
    // blocking. QMenu's exec would run its own event loop and hold the test here.
    EXPECT_TRUE(again.AxisMenu()->isVisible());
    again.AxisMenu()->hide();
}

TEST_F(SpectrumWindowTest, EnterOrEscCloses) {
    for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
        AmplitudeSpectrumWindow dlg(state, {0, 10000}, QSize(1280, 1024));
        dlg.show();
        // The key goes to the window itself, and either key is enough to close it.
        QTest::keyClick(&dlg, key);
        EXPECT_FALSE(dlg.isVisible());
    }
}

TEST(DspCommands, EveryCommandOfTheSubsystemHasAHandler) {
    ScopedMemoryStore settings;
    MainWindow dlg;
    // The tool and menu variants have separate ids and are looked up separately, so a handler
    // registered for just one of a pair is noticed.
    for (int nId : {Cmd::FilterTool, Cmd::Filter, Cmd::NormalTool, Cmd::Normal, Cmd::FilterSettings,
                    Cmd::Spectrum, Cmd::SpectrumTool})
        EXPECT_TRUE(MainWindowTestAccess::Commands(dlg).Has(nId)) << nId;
    // Without a recording the spectrum commands open nothing and say why.
    dlg.State().bFullInterface = true;
    dlg.RunCommand(Cmd::SpectrumTool);
    EXPECT_EQ(MainWindowTestAccess::StatusTexts(dlg)[0],
              "To view spectrum graph, you must first open a file...");
    // With no recording open the filter command must leave the mode at Normal as well, or the
    // state would claim a filter that has nothing to work on.
    dlg.RunCommand(Cmd::FilterTool);
    EXPECT_EQ(dlg.State().filterMode, FilterMode::Normal);
}

// The shipped sample: a local event at 100 samples per second whose S wave arrives at
// 47.6 s with a 4.2 Hz carrier, largest on channel 2.
const std::string kSample = std::string(TREMVIK_SAMPLES) + "/local-event.r01";
// 47.6 s at 100 samples per second. SetUp asserts that rate, because the sample ranges below are
// derived from it.
constexpr std::uint32_t kSArrival = 4760;

// Opens the sample through the main window's own start-up, so the buffers, the filter state and
// the status texts come from the same path as in the program.
class SampleWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The fixed screen size keeps the layout independent of the machine. A fatal assertion in
        // SetUp makes gtest skip the test body, so no test runs on a window without a recording.
        ASSERT_FALSE(dlg.StartUp(ParseCommandLine({"--screen", "1280x1024", kSample})));
        ASSERT_TRUE(dlg.State().bRecordingLoaded);
        ASSERT_EQ(dlg.State().Recording().nSamplingRate, 100u);
    }

    // Samples a .. b of `working` or `loaded` of channel c, less their mean.
    std::vector<double> Stretch(bool bWorking, int c, std::uint32_t a, std::uint32_t b) const {
        const ChannelBuffers& buffers = dlg.State().buffers;
        const SampleArray& x = bWorking ? buffers.working[c] : buffers.loaded[c];
        std::vector<double> v(x.begin() + a, x.begin() + b);
        double dMean = 0.0;
        for (double d : v) dMean += d / v.size();
        for (double& d : v) d -= dMean;
        return v;
    }

    // Largest distance from zero in either direction; -5 and 3 give 5, and an empty vector gives
    // 0.
    static double Peak(const std::vector<double>& v) {
        double d = 0.0;
        for (double x : v) d = std::max(d, std::abs(x));
        return d;
    }

    // Root mean square. For the mean-free vectors from Stretch this equals the standard deviation:
    // -1, 0, 1 gives about 0.816.
    static double Spread(const std::vector<double>& v) {
        double d = 0.0;
        for (double x : v) d += x * x / v.size();
        return std::sqrt(d);
    }

    // Has to stay above dlg. Members are built in declaration order and destroyed in reverse, so
    // the store is there for the main window's whole life.
    ScopedMemoryStore settings;
    MainWindow dlg;
};

// One command with the mode it must lead to. The name becomes part of the test's name, so gtest
// needs it unique and made of letters, digits or underscores; the status includes its leading
// space.
struct FilterCommandCase {
    std::string name;
    int nId;
    FilterMode mode;
    std::string status;
};

class SampleFilterCommand : public SampleWindowTest,
                            public ::testing::WithParamInterface<FilterCommandCase> {};

// Through the command's own menu item or toolbar button, from the other mode and again.
TEST_P(SampleFilterCommand, SwitchesTracesTextsAndCheckMarks) {
    const FilterCommandCase& fc = GetParam();
    EXPECT_EQ(MainWindowTestAccess::StatusTexts(dlg)[1], " NORMAL");
    EXPECT_TRUE(dlg.IsCommandChecked(Cmd::Normal));
    EXPECT_FALSE(dlg.IsCommandChecked(Cmd::Filter));
    // Puts the window in the opposite mode first, so the first trigger below has to make a real
    // change.
    dlg.RunCommand(fc.mode == FilterMode::Filter ? Cmd::Normal : Cmd::Filter);
    // The second pass triggers the command while its mode is already active. The commands set a
    // mode and do not toggle it, so nothing may change.
    for (int nTimes = 0; nTimes < 2; ++nTimes) {
        const std::vector<QAction*> actions = dlg.ActionsFor(fc.nId);
        // A menu item and its toolbar button have different ids, so each id leads to exactly one
        // action.
        ASSERT_EQ(actions.size(), 1u);
        actions.front()->trigger();
        EXPECT_EQ(dlg.State().filterMode, fc.mode) << nTimes;
        EXPECT_EQ(MainWindowTestAccess::StatusTexts(dlg)[1], fc.status) << nTimes;
        EXPECT_EQ(dlg.IsCommandChecked(Cmd::Normal), fc.mode == FilterMode::Normal) << nTimes;
        EXPECT_EQ(dlg.IsCommandChecked(Cmd::Filter), fc.mode == FilterMode::Filter) << nTimes;
        // Compares the first 180 s of the second channel. In normal mode the working samples must
        // equal the loaded ones exactly, so switching back has to restore them and not filter them
        // again.
        const bool bFiltered = Stretch(true, 1, 0, 18000) != Stretch(false, 1, 0, 18000);
        EXPECT_EQ(bFiltered, fc.mode == FilterMode::Filter) << nTimes;
    }
}

INSTANTIATE_TEST_SUITE_P(Commands, SampleFilterCommand,
                         ::testing::Values(FilterCommandCase{.name = "FilterOnButton",
                                                             .nId = Cmd::FilterTool,
                                                             .mode = FilterMode::Filter,
                                                             .status = " FILTER"},
                                           FilterCommandCase{.name = "FilterMenu",
                                                             .nId = Cmd::Filter,
                                                             .mode = FilterMode::Filter,
                                                             .status = " FILTER"},
                                           FilterCommandCase{.name = "FilterOffButton",
                                                             .nId = Cmd::NormalTool,
                                                             .mode = FilterMode::Normal,
                                                             .status = " NORMAL"},
                                           FilterCommandCase{.name = "NormalMenu",
                                                             .nId = Cmd::Normal,
                                                             .mode = FilterMode::Normal,
                                                             .status = " NORMAL"}),
                         [](const ::testing::TestParamInfo<FilterCommandCase>& info) {
                             return info.param.name;
                         });

TEST_F(SampleWindowTest, FilteredSWaveKeepsItsAmplitudeAndPolarity) {
    dlg.RunCommand(Cmd::FilterTool);
    for (int c = 0; c < 3; ++c) {
        const std::vector<double> raw = Stretch(false, c, kSArrival, kSArrival + 800);
        const std::vector<double> out = Stretch(true, c, kSArrival, kSArrival + 800);
        // On channel 1 the scattered coda above 8 Hz is a good part of the peak.
        if (c > 0) {
            EXPECT_NEAR(Peak(out) / Peak(raw), 1.0, 0.05) << c;
        }
        double dDot = 0.0;
        for (std::size_t i = 0; i < raw.size(); ++i) dDot += raw[i] * out[i];
        // With the means removed this is the correlation coefficient, between -1 and 1. An
        // inverted output would come out negative, and a delayed one would fall below the limit
        // because the samples are compared without a shift.
        EXPECT_GT(dDot / (raw.size() * Spread(raw) * Spread(out)), c > 0 ? 0.95 : 0.85) << c;
        // Before the event: the slow drift and the noise above 8 Hz are gone.
        EXPECT_LT(Spread(Stretch(true, c, 500, 3500)), 0.5 * Spread(Stretch(false, c, 500, 3500)))
            << c;
    }
}

// The S wave selected in the main window: the peak at 4.2 Hz, where the labels put it.
TEST_F(SampleWindowTest, SpectrumOfTheSWavePeaksAtItsFrequency) {
    // Sets the selection directly in the state instead of dragging. The three numbers have to
    // agree: 4760 plus 1000 gives the end, 5760.
    ViewState& view = dlg.State().view;
    view.bSelection = true;
    view.nSelStart = kSArrival;
    view.nSelCount = 1000;
    view.nSelEnd = kSArrival + 1000;
    const std::optional<SpectrumStretch> stretch = SpectrumStretchFor(dlg.State());
    ASSERT_TRUE(stretch);
    AmplitudeSpectrumWindow spectrum(dlg.State(), *stretch, QSize(1280, 1024));
    const SpectrumWindowState& s = spectrum.Spectrum();
    // 1000 samples would fit in 1024 points, but 2048 are expected: half of them gives 1024 bins,
    // one per column, hence the step of 1 below.
    ASSERT_EQ(s.nPoints, 2048u);
    ASSERT_EQ(s.view.nStep, 1u);
    // Frequency of a column from the labels of the grid lines (205 columns apart).
    auto LabelHz = [&s](int nColumn) {
        const double f0 = std::stod(s.aFrequencyLabels[0]);
        const double f1 = std::stod(s.aFrequencyLabels[1]);
        return f0 + (f1 - f0) * nColumn / 205.0;
    };
    for (int c = 0; c < 3; ++c) {
        // Skips bin 0, the constant part. The range ends one past nPoints / 2, so the bin at 50 Hz
        // is included.
        const auto first = s.V[c].begin() + 1;
        const auto peak = std::max_element(first, s.V[c].begin() + s.nPoints / 2 + 1);
        // Bins are 50 / 1024 Hz apart, about 0.049, so bin 86 is 4.199 Hz and the tolerance of
        // 0.15 allows about three bins.
        const double dPeakHz = double(peak - s.V[c].begin()) * 50 / 1024;
        EXPECT_NEAR(dPeakHz, 4.2, 0.15) << c;

        // The curve's highest point: at the peak's column, as high as the peak's counts.
        const SpectrumPanel& panel = s.panels[c];
        const std::vector<Point> curve = SpectrumCurve(s, c);
        // Screen y grows downwards, so the curve's highest point has the smallest y.
        const auto top = std::min_element(curve.begin(), curve.end(),
                                          [](Point a, Point b) { return a.y < b.y; });
        EXPECT_NEAR(LabelHz(top->x - panel.rc.left), dPeakHz, 0.2) << c;
        // Counts per pixel from the top label alone. The panel's first and last rows are nHeight -
        // 1 steps apart.
        const double dCountsPerPixel = std::stod(s.aAmplitudeLabels[4]) / (panel.nHeight - 1);
        const double dTopCounts = (panel.nBaseLine - top->y) * dCountsPerPixel;
        // V holds hundredths of a count, hence the division. The tolerance is one pixel of height
        // plus the rounding of the labels.
        EXPECT_NEAR(dTopCounts, *peak / 100.0, dCountsPerPixel + 0.01) << c;
        // The first label above zero stands a quarter of the way up and must give the same scale
        // to within one percent, so the labels in between are evenly spaced too.
        const double dQuarter = std::stod(s.aAmplitudeLabels[1]) / (panel.nHeight / 4);
        EXPECT_NEAR(dQuarter, dCountsPerPixel, 1e-2 * dCountsPerPixel) << c;
    }
}

TEST_F(SampleWindowTest, SWaveSpectrumZoomScrollAndUnzoom) {
    AmplitudeSpectrumWindow spectrum(dlg.State(), {kSArrival, 4000}, QSize(1280, 1024));
    spectrum.show();
    QWidget* pCanvas = spectrum.Canvas();
    const SpectrumWindowState& s = spectrum.Spectrum();
    const SpectrumPanel& p1 = s.panels[1];
    const int y = (p1.rc.top + p1.rc.bottom) / 2;
    auto At = [&](int nColumn, int dy = 0) { return QPoint(p1.rc.left + nColumn, y + dy); };
    // Sends a move that is handled before the call returns. The buttons argument separates a drag
    // from a pointer that merely rests or passes.
    auto Move = [&](QPoint pt, Qt::MouseButtons buttons) {
        QMouseEvent move(QEvent::MouseMove, pt, pCanvas->mapToGlobal(pt), Qt::NoButton, buttons,
                         Qt::NoModifier);
        QApplication::sendEvent(pCanvas, &move);
    };
    // Columns 40 .. 140 of 2 bins: bins 80 on, 200 bins dragged, one bin per column.
    QTest::mousePress(pCanvas, Qt::LeftButton, {}, At(40));
    Move(At(90, 10), Qt::LeftButton);
    Move(At(140, 20), Qt::LeftButton);
    QTest::mouseRelease(pCanvas, Qt::LeftButton, {}, At(140, 20));
    EXPECT_EQ(s.view.nFirstBin, 80u);
    EXPECT_EQ(s.view.nStep, 1u);
    EXPECT_EQ(s.aFrequencyLabels[0], "1.95");   // 80 * 50 / 2048
    EXPECT_EQ(s.aFrequencyLabels[5], "26.95");  // 1104 * 50 / 2048

    // The zoomed curve's peak sits where the zoomed labels say 4.2 Hz.
    const std::vector<Point> curve = SpectrumCurve(s, 1);
    const auto top =
        std::min_element(curve.begin(), curve.end(), [](Point a, Point b) { return a.y < b.y; });
    const double f0 = std::stod(s.aFrequencyLabels[0]);
    const double f1 = std::stod(s.aFrequencyLabels[1]);
    EXPECT_NEAR(f0 + (f1 - f0) * (top->x - p1.rc.left) / 205.0, 4.2, 0.15);

    // Resting at the right edge of the top panel scrolls by ten bins per move and tick.
    const SpectrumPanel& p0 = s.panels[0];
    // The view starts at bin 80, and this single move scrolls it by ten before any timer tick.
    Move({p0.rc.right - 10, y}, Qt::NoButton);
    EXPECT_EQ(s.view.nFirstBin, 90u);
    // The pointer is not moved again, so only the timer can change the first bin from here on.
    EXPECT_TRUE(QTest::qWaitFor([&] { return s.view.nFirstBin != 90; }, 10000));
    EXPECT_GT(s.view.nFirstBin, 90u);
    EXPECT_NE(s.aFrequencyLabels[0], "1.95");
    Move({p0.rc.left + 5, y}, Qt::NoButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return s.view.nFirstBin == 0; }, 20000));
    EXPECT_EQ(s.view.nFirstBin, 0u);  // scrolling back stops at the first bin
    // Moves the pointer away from the edge, so that the timer has no reason to scroll before the
    // right click.
    Move({p0.rc.left + 500, y}, Qt::NoButton);

    QTest::mouseClick(pCanvas, Qt::RightButton, {}, At(300));
    EXPECT_EQ(s.view.nFirstBin, 0u);
    // Back to 2048 bins over 1024 columns, the step the drag started from.
    EXPECT_EQ(s.view.nStep, 2u);
    EXPECT_FALSE(spectrum.ScrollTimerActive());
    // Copied into a vector so that all six labels are compared at once. The parentheses around the
    // expected list keep its commas from splitting the macro's arguments.
    EXPECT_EQ(std::vector<std::string>(s.aFrequencyLabels.begin(), s.aFrequencyLabels.end()),
              (std::vector<std::string>{"0", "10", "20", "30", "40", "50"}));
}

}  // namespace
