// SPDX-License-Identifier: GPL-3.0-or-later
// View > "Spectrogram Settings..." in the real window: the dialog's values reach the state, the
// settings and the painted plot.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QTest>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <set>
#include <vector>

#include "core/loading/SetUpFullInterface.h"
#include "core/shell/CommandIds.h"
#include "core/shell/SettingsPaths.h"
#include "support/MainWindowTestAccess.h"
#include "support/ScopedSettingsFile.h"
#include "support/ViewFixture.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/view/AmplitudeSpectrogramSettingsDialog.h"
#include "ui/view/PlotPainter.h"
#include "ui/view/PlotWidget.h"

using namespace tremvik;

namespace {

// Paint events of a widget, counted.
class PaintCounter : public QObject {
public:
    int nPaints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        // The comparison adds 1 for a paint event and 0 for the rest.
        nPaints += event->type() == QEvent::Paint;
        // False passes the event on, so the widget still paints while it is being counted.
        return false;
    }
};

// A sine of amplitude 3000 whose frequency rises steadily. The phase t + 19t²/T has the slope 1 +
// 38t/T, so it runs from 1 Hz to 39 Hz; at 100 samples per second that stays below the limit of 50
// Hz and spreads over much of the spectrogram.
std::vector<std::int32_t> Chirp(std::size_t n, double dRate) {
    std::vector<std::int32_t> v(n);
    const double dSeconds = n / dRate;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = i / dRate;
        v[i] = static_cast<std::int32_t>(
            std::lround(3000 * std::sin(2 * std::numbers::pi * (t + 19 * t * t / dSeconds))));
    }
    return v;
}

// One pass through the dialog with good values and one with a bad length, on the same window, so
// the second shows that the first one's values survive.
TEST(SpectrogramWindow, TheDialogsValuesReachTheStateTheSettingsAndThePlot) {
    ScopedSettingsFile settings;
    MainWindow dlg;
    TremvikState& state = dlg.State();
    ASSERT_TRUE(ShowWithFullInterface(dlg));
    LoadSamples(state, dlg, {Chirp(12000, 100), Chirp(12000, 100), Chirp(12000, 100)});
    dlg.ActionsFor(Cmd::Spectrogram).front()->trigger();
    ASSERT_TRUE(state.view.bSpectrogram);
    // Handles the repaint asked for by switching the spectrogram on, before the counter below is
    // installed.
    QApplication::processEvents();

    const std::vector<QAction*> items = dlg.ActionsFor(Cmd::SpectrogramSettings);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]->text(), QStringLiteral("Spectrogram Settings..."));
    QString offeredLength;
    int nOfferedPlacement = -1;
    // The callback plays the user: it notes what the dialog offers before changing it, and its
    // return value of true stands for OK.
    MainWindowTestAccess::SetDriveSpectrogramDialog(dlg, [&](SpectrogramSettingsDialog& d) {
        offeredLength = d.SegmentEdit()->text();
        nOfferedPlacement = d.Placement()->currentIndex();
        d.Placement()->setCurrentIndex(1);  // "Under each strip"
        d.SegmentEdit()->setText(QStringLiteral("512"));
        return true;
    });
    PaintCounter counter;
    dlg.Plot()->installEventFilter(&counter);
    items[0]->trigger();
    // Paint events come through the event loop, later than the trigger, so the test waits for one
    // for up to 5 seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return counter.nPaints > 0; }, 5000));
    EXPECT_EQ(offeredLength, QStringLiteral("256"));
    EXPECT_EQ(nOfferedPlacement, 0);
    EXPECT_TRUE(state.view.bSpectrogramUnder);
    EXPECT_EQ(state.view.nSpectrogramSegment, 512);
    std::uint32_t n = 0;
    // Read through a new SettingsPaths, so the value comes from the settings and not from the
    // window's state.
    ASSERT_TRUE(SettingsPaths().ReadNumber(RegKey::View, "SpectrogramSegment", n));
    EXPECT_EQ(n, 512u);

    // The trace in the upper half of each strip, the spectrogram's colours in the lower.
    QImage image(1280, 1024, QImage::Format_RGB32);
    {
        // In a block of its own, because the painter must have finished before the image's pixels
        // are read.
        QPainter painter(&image);
        PaintPlot(painter, state);
    }
    const QRgb wave = qRgb(RedOf(state.colours.waveform), GreenOf(state.colours.waveform),
                           BlueOf(state.colours.waveform));
    for (int s = 0; s < 3; ++s) {
        SCOPED_TRACE(s);
        const ChannelStrip& strip = state.view.aStrip[s];
        int nTraceWave = 0, nLowerWave = 0;
        std::set<QRgb> lowerColours;
        // Starts one row down, leaving out the strip's top row; the bottoms are exclusive in both
        // loops.
        for (int y = strip.nTop + 1; y < strip.nTraceBottom; ++y)
            for (int x = 0; x < 1200; ++x) nTraceWave += image.pixel(x, y) == wave;
        for (int y = strip.nSpectrogramTop; y < strip.nSpectrogramBottom; ++y)
            for (int x = 0; x < 1200; ++x) {
                nLowerWave += image.pixel(x, y) == wave;
                lowerColours.insert(image.pixel(x, y));
            }
        EXPECT_GT(nTraceWave, 1000);
        EXPECT_EQ(nLowerWave, 0);
        // A blank or evenly filled area would show just a few colours; the chirp's changing levels
        // need many.
        EXPECT_GT(lowerColours.size(), 50u);
    }

    // A length typed wrong: refused, the values in force kept.
    MainWindowTestAccess::SetDriveSpectrogramDialog(dlg, [](SpectrogramSettingsDialog& d) {
        // This change is valid by itself. It must be dropped together with the bad length, so the
        // dialog's values are taken as a whole or not at all.
        d.Placement()->setCurrentIndex(0);
        d.SegmentEdit()->setText(QStringLiteral("500"));
        return true;
    });
    items[0]->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(state.view.bSpectrogramUnder);
    EXPECT_EQ(state.view.nSpectrogramSegment, 512);
}

}  // namespace
