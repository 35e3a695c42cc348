// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QPainter>

#include <cstdlib>
#include <set>

#include "core/loading/SetUpFullInterface.h"
#include "core/startup/CommandLine.h"
#include "core/view/TraceSpan.h"
#include "support/FakeFrame.h"
#include "support/MainWindowTestAccess.h"
#include "support/ScopedSettingsFile.h"
#include "support/ViewFixture.h"
#include "ui/mainwindow/MainStatusBar.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/view/PlotPainter.h"
#include "ui/view/PlotWidget.h"

using namespace tremvik;

namespace {

const QRgb kUnpainted = qRgb(255, 0, 255);

QRgb Rgb(Colour c) {
    return qRgb(RedOf(c), GreenOf(c), BlueOf(c));
}

void SetLabels(TremvikState& state) {
    for (int i = 0; i < 3; ++i)
        state.view.aStrip[i].label = "[Channel: " + std::to_string(i + 1) + "]";
}

// The client area painted through PaintPlot, on a canvas that shows unpainted pixels.
QImage Paint(const TremvikState& state) {
    QImage image(state.view.rcClient.right, state.view.rcClient.bottom, QImage::Format_RGB32);
    image.fill(kUnpainted);
    QPainter painter(&image);
    PaintPlot(painter, state);
    return image;
}

int CountInRows(const QImage& image, int nTop, int nBottom, QRgb colour, int x0 = 0, int x1 = -1) {
    if (x1 < 0)
        x1 = image.width();
    int n = 0;
    for (int y = std::max(nTop, 0); y < std::min(nBottom, image.height()); ++y)
        for (int x = x0; x < x1; ++x) n += image.pixel(x, y) == colour;
    return n;
}

class PlotPaintTest : public ::testing::Test {
protected:
    TremvikState state;
    FakeFrame frame;
    PlotPaintTest() {
        state.nScreenWidth = 1280;
        state.colours.background = MakeColour(0, 0, 64);
        LayoutStrips(state, frame);
        SetLabels(state);
    }
    QRgb Wave() const { return Rgb(state.colours.waveform); }
    QRgb Refs() const { return Rgb(state.colours.references); }
    QRgb Back() const { return Rgb(state.colours.background); }
};

TEST_F(PlotPaintTest, BeforeALoadOnlyBackgroundFramesLabelsAndBorder) {
    const QImage image = Paint(state);
    const Rect& rc = state.view.rcPlot;
    const std::set<QRgb> allowed = {Back(), Refs(), qRgb(0, 0, 0), qRgb(192, 192, 192)};
    for (int y = rc.top - 1; y < rc.bottom; ++y)
        for (int x = 0; x < image.width(); ++x)
            ASSERT_TRUE(allowed.count(image.pixel(x, y))) << x << "," << y;
    // Border: grey above the plot area, black on its first row.
    for (int x = 0; x < image.width(); ++x) {
        ASSERT_EQ(image.pixel(x, rc.top - 1), qRgb(192, 192, 192)) << x;
        ASSERT_EQ(image.pixel(x, rc.top), qRgb(0, 0, 0)) << x;
    }
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const ChannelStrip& s = state.view.aStrip[i];
        EXPECT_EQ(CountInRows(image, s.nCentre, s.nCentre + 1, Refs()), image.width());
        if (i < 2) {
            EXPECT_EQ(CountInRows(image, s.nBottom, s.nBottom + 1, Refs()), image.width());
        }
        if (i > 0) {
            EXPECT_EQ(CountInRows(image, s.nTop, s.nTop + 1, Refs()), image.width());
        }
        // The label: References pixels in its corner, nothing right of it.
        EXPECT_GT(CountInRows(image, s.nBottom - 24, s.nBottom - 8, Refs(), 8, 120), 30);
        EXPECT_EQ(CountInRows(image, s.nBottom - 24, s.nBottom - 8, Refs(), 200), 0);
        EXPECT_EQ(CountInRows(image, s.nTop, s.nBottom, Wave()), 0);
    }
}

TEST_F(PlotPaintTest, TracesInTheWaveformColourInsideEachStrip) {
    LoadSamples(state, frame,
                {ZigZag(180000, 3000), ZigZag(180000, 1500, -70000), ZigZag(180000, 500, 8388608)});
    const QImage image = Paint(state);
    const Rect& rc = state.view.rcPlot;
    for (int y = rc.top; y < rc.bottom; ++y)
        for (int x = 0; x < image.width(); ++x)
            ASSERT_NE(image.pixel(x, y), kUnpainted) << x << "," << y;
    // Largest range 6000, rounded up to 7000: 7000 / 310 + 1 = 23 counts per pixel.
    const int aHalfHeight[] = {3000 / 23, 1500 / 23, 500 / 23};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const ChannelStrip& s = state.view.aStrip[i];
        // Whole recording on one screen: trace pixels in (nearly) every column, about
        // centred on the strip's centre line, and none beyond its amplitude.
        const int nTop = s.nCentre - aHalfHeight[i] - 2, nBottom = s.nCentre + aHalfHeight[i] + 2;
        EXPECT_GT(CountInRows(image, nTop, nBottom, Wave()), 1200);
        EXPECT_EQ(CountInRows(image, s.nTop, nTop, Wave()), 0);
        EXPECT_EQ(CountInRows(image, nBottom, s.nBottom + 1, Wave()), 0);
        EXPECT_GT(CountInRows(image, s.nCentre - aHalfHeight[i] - 2, s.nCentre, Wave()), 500);
        EXPECT_GT(CountInRows(image, s.nCentre + 1, s.nCentre + aHalfHeight[i] + 2, Wave()), 500);
        EXPECT_GT(CountInRows(image, s.nBottom - 24, s.nBottom - 8, Refs(), 8, 120), 30);
    }
}

TEST_F(PlotPaintTest, SelectionInTheReferencesColour) {
    LoadSamples(state, frame, {ZigZag(1000, 3000)});
    state.view.bSelection = true;
    state.view.nSelStart = 100;
    state.view.nSelEnd = 200;
    const QImage image = Paint(state);
    const ChannelStrip& s = state.view.aStrip[0];
    // The trace column of 101..199 is References only; the lines into 100 and out of 200
    // join the neighbours.
    for (int x = 101; x < 200; ++x)
        EXPECT_EQ(CountInRows(image, s.nTop + 1, s.nCentre, Wave(), x, x + 1), 0) << x;
    EXPECT_GT(CountInRows(image, s.nTop + 1, s.nCentre, Refs(), 101, 200), 50);
    EXPECT_GT(CountInRows(image, s.nTop + 1, s.nCentre, Wave(), 0, 99), 50);
    EXPECT_GT(CountInRows(image, s.nTop + 1, s.nCentre, Wave(), 202, 300), 50);
}

TEST_F(PlotPaintTest, PickMarkersAndAmplitudeText) {
    LoadSamples(state, frame, {ZigZag(1000, 3000)});
    state.view.nDecimation = 1;
    state.view.nMagnification = 8;
    Rescale(state);
    state.picks[Phase::P].nSample = 10;
    state.picks[Phase::S].nSample = 40;
    const Rect& rc = state.view.rcPlot;
    QImage image = Paint(state);
    for (int x : {80, 320}) {
        SCOPED_TRACE(x);
        // The whole column, but where a trace crosses it: References.
        EXPECT_GE(CountInRows(image, rc.top + 1, rc.bottom, Refs(), x, x + 1),
                  rc.Height() - 1 - 20);
        // Its letter right of the line.
        EXPECT_GT(CountInRows(image, rc.top + 6, rc.top + 20, Refs(), x + 6, x + 16), 5);
    }
    EXPECT_EQ(CountInRows(image, rc.top + 6, rc.top + 20, Refs(), 100, 268), 0);

    state.view.bCounts = true;
    image = Paint(state);
    const Rect& a = state.view.rcAmplitude;
    EXPECT_GT(CountInRows(image, a.top, a.bottom, Refs(), a.left, a.right), 100);
}

// The time axis: ticks up from every strip's bottom, labels above the lowest strip's ticks,
// none over the channel label or the pick letters, and nothing at all when switched off.
TEST_F(PlotPaintTest, TimeAxisKeepsClearOfLabelsAndPickLetters) {
    LoadSamples(state, frame, {ZigZag(180000, 300), ZigZag(180000, 300), ZigZag(180000, 300)});
    ZoomNormal(state, frame);  // a tick every second, 100 pixels apart, from x = 0
    state.picks[Phase::P].nSample = 300;
    const QImage withAxis = Paint(state);
    state.view.bTimeAxis = false;
    const QImage without = Paint(state);
    const ChannelStrip& lowest = state.view.aStrip[2];
    const Rect& rc = state.view.rcPlot;
    const int nLabelTop = lowest.nBottom - 40, nLabelBottom = lowest.nBottom - 7;

    // Ticks at 200 and 500 on every strip, none between.
    for (int i = 0; i < 3; ++i) {
        const ChannelStrip& s = state.view.aStrip[i];
        for (int x : {200, 500})
            EXPECT_GE(CountInRows(withAxis, s.nBottom - 4, s.nBottom, Refs(), x, x + 1), 4)
                << i << " " << x;
        EXPECT_EQ(CountInRows(withAxis, s.nBottom - 4, s.nBottom, Refs(), 210, 290), 0) << i;
    }
    // A label centred on the tick at 500 ("10:00:05"), and nothing of the axis when off (right
    // of the pick's line at 300).
    EXPECT_GT(CountInRows(withAxis, nLabelTop, nLabelBottom, Refs(), 470, 530), 30);
    EXPECT_EQ(CountInRows(without, nLabelTop, nLabelBottom, Refs(), 350, 1280), 0);
    EXPECT_EQ(CountInRows(without, lowest.nBottom - 6, lowest.nBottom, Refs(), 350, 1280), 0);
    // The channel label and the pick letter look the same either way.
    EXPECT_EQ(withAxis.copy(0, lowest.nBottom - 24, 140, 16),
              without.copy(0, lowest.nBottom - 24, 140, 16));
    EXPECT_EQ(withAxis.copy(300, rc.top, 40, 24), without.copy(300, rc.top, 40, 24));
}

// At a vertical zoom far past the strip's height each trace stays within its own strip: no
// waveform pixel in the neighbours' strips, none over the time labels.
TEST_F(PlotPaintTest, EachTraceIsClippedToItsStrip) {
    LoadSamples(state, frame,
                {ZigZag(3000, 5000), std::vector<std::int32_t>(3000, 0),
                 std::vector<std::int32_t>(3000, 0)});
    ZoomNormal(state, frame);
    for (int i = 0; i < 12; ++i) YZoomIn(state, frame);
    const QImage image = Paint(state);
    const ChannelStrip& first = state.view.aStrip[0];
    EXPECT_GT(CountInRows(image, first.nTop, first.nBottom + 1, Wave()), 1000);
    for (int i = 1; i < 3; ++i) {
        const ChannelStrip& s = state.view.aStrip[i];
        EXPECT_EQ(CountInRows(image, s.nTop, s.nCentre, Wave()), 0) << i;
        EXPECT_EQ(CountInRows(image, s.nCentre + 1, s.nBottom + 1, Wave()), 0) << i;
    }
    EXPECT_EQ(CountInRows(image, state.view.rcPlot.top - 1, first.nTop, Wave()), 0);

    // The lowest strip's own trace passes behind its time labels, never over them.
    LoadSamples(state, frame,
                {std::vector<std::int32_t>(3000, 0), std::vector<std::int32_t>(3000, 0),
                 ZigZag(3000, 5000, 0, 7)});
    ZoomNormal(state, frame);
    for (int i = 0; i < 12; ++i) YZoomIn(state, frame);
    const QImage labelled = Paint(state);
    const ChannelStrip& lowest = state.view.aStrip[2];
    // The label of 00:00:03 centred on x = 300, in the row above the date row.
    const int nRow = QFontMetrics(PlotFont()).height();
    const int nBottom = std::min(lowest.nBottom, state.view.rcPlot.bottom - 1);
    EXPECT_EQ(CountInRows(labelled, nBottom - 7 - 2 * nRow, nBottom - 7 - nRow, Wave(), 280, 320),
              0);
    EXPECT_GT(CountInRows(labelled, nBottom - 7 - 2 * nRow, nBottom - 7 - nRow, Refs(), 280, 320),
              20);
}

TEST_F(PlotPaintTest, SeparateScalesShowEachStripsAmplitudeAtTheSamePlace) {
    state.view.bSeparateScales = true;
    state.view.bCounts = true;
    LoadSamples(state, frame, {ZigZag(1000, 50), ZigZag(1000, 5000), ZigZag(1000, 500)});
    const QImage image = Paint(state);
    const Rect& a = state.view.rcAmplitude;
    for (int i = 0; i < 3; ++i) {
        const int nShift = state.view.aStrip[i].nTop - state.view.aStrip[0].nTop;
        EXPECT_GT(CountInRows(image, a.top + nShift, a.bottom + nShift, Refs(), a.left, a.right),
                  100)
            << i;
    }
    // Each its own: 100, 10000 and 1000 counts of range.
    EXPECT_EQ(AmplitudeText(state.view, 0), " Amplitude = \xB1 100 counts");
    EXPECT_EQ(AmplitudeText(state.view, 1), " Amplitude = \xB1 10000 counts");
    EXPECT_EQ(AmplitudeText(state.view, 2), " Amplitude = \xB1 1000 counts");
}

// The window as a user sees it, at the screen size of a 1280 x 1024 display.
TEST(MainWindowPicture, ShowsTheStripsBetweenToolBarAndStatusBar) {
    MainWindow dlg;
    TremvikState& state = dlg.State();
    state.nScreenWidth = 1280;
    state.nScreenHeight = 1024;
    SetLabels(state);
    dlg.setAttribute(Qt::WA_DontShowOnScreen);
    dlg.resize(1280, 1024);
    dlg.show();
    SetUpFullInterface(state, dlg);
    QApplication::processEvents();
    LoadSamples(state, dlg, {ZigZag(90000, 3000), ZigZag(90000, 2000), ZigZag(90000, 1000)});
    QApplication::processEvents();

    PlotWidget* pPlot = dlg.Plot();
    EXPECT_EQ(state.view.rcPlot.top, 42);  // toolbar height
    EXPECT_EQ(pPlot->ClientTop(), 41);     // the grey border row is the plot widget's first
    EXPECT_EQ(state.view.rcClient.right, 1280);
    const QImage window = dlg.grab().toImage();
    if (const char* p = std::getenv("TREMVIK_TEST_PICTURE"))
        window.save(QString::fromLocal8Bit(p));
    const QPoint origin = pPlot->mapTo(&dlg, QPoint(0, -pPlot->ClientTop()));
    const QImage image =
        window.copy(origin.x(), origin.y(), state.view.rcClient.right, state.view.rcClient.bottom);
    const QRgb wave = Rgb(state.colours.waveform), refs = Rgb(state.colours.references);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const ChannelStrip& s = state.view.aStrip[i];
        EXPECT_GT(CountInRows(image, s.nTop, s.nBottom, wave), 1000);
        EXPECT_GT(CountInRows(image, s.nBottom - 24, s.nBottom - 8, refs, 8, 120), 30);
    }
    EXPECT_EQ(image.pixel(640, 41), qRgb(192, 192, 192));
    EXPECT_EQ(image.pixel(640, 42), qRgb(0, 0, 0));
}

// The sample recording opened as `tremvik FILE` opens it, on a 1280 x 1024 screen, with the
// settings of a first start.
TEST(MainWindowPicture, TheSampleRecordingOnItsCentreLines) {
    ScopedSettingsFile settings;
    MainWindow dlg;
    dlg.setAttribute(Qt::WA_DontShowOnScreen);
    const std::string sample = std::string(TREMVIK_SAMPLES) + "/local-event.r01";
    ASSERT_FALSE(dlg.StartUp(ParseCommandLine({"--screen", "1280x1024", sample})));
    dlg.resize(1280, 1024);
    dlg.show();
    QApplication::processEvents();
    const TremvikState& state = dlg.State();
    ASSERT_TRUE(state.bRecordingLoaded);
    EXPECT_EQ(MainWindowTestAccess::StatusPanes(dlg)->Pane(1)->text(), QStringLiteral(" NORMAL"));
    EXPECT_EQ(state.view.nDecimation, state.view.nDecimationMax);  // the whole recording

    const QImage window = dlg.grab().toImage();
    PlotWidget* pPlot = dlg.Plot();
    const QPoint origin = pPlot->mapTo(&dlg, QPoint(0, -pPlot->ClientTop()));
    const QImage image =
        window.copy(origin.x(), origin.y(), state.view.rcClient.right, state.view.rcClient.bottom);
    const QRgb wave = Rgb(state.colours.waveform), refs = Rgb(state.colours.references);
    const int nTraceEnd = state.view.nPlotCount / 2;  // one block a column
    ASSERT_LT(nTraceEnd, 1200);
    int nInStrips = 0;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const ChannelStrip& s = state.view.aStrip[i];
        EXPECT_EQ(s.label, "[Channel: " + std::to_string(i + 1) + "]");
        nInStrips += CountInRows(image, s.nTop, s.nBottom + 1, wave);
        // The quiet start within a few pixels of the centre line, and the trace reaching out
        // on both sides of it where the event is.
        EXPECT_GT(CountInRows(image, s.nCentre - 4, s.nCentre + 5, wave, 0, 200), 200);
        EXPECT_EQ(CountInRows(image, s.nTop, s.nCentre - 4, wave, 0, 200), 0);
        EXPECT_EQ(CountInRows(image, s.nCentre + 5, s.nBottom, wave, 0, 200), 0);
        EXPECT_GT(CountInRows(image, s.nTop, s.nCentre - 20, wave), 50);
        EXPECT_GT(CountInRows(image, s.nCentre + 21, s.nBottom, wave), 50);
        // The centre line shows right of where the trace ends; the label in its corner.
        EXPECT_EQ(CountInRows(image, s.nCentre, s.nCentre + 1, refs, nTraceEnd + 2),
                  image.width() - nTraceEnd - 2);
        EXPECT_GT(CountInRows(image, s.nBottom - 24, s.nBottom - 8, refs, 8, 120), 30);
    }
    // No trace pixel outside the strips.
    EXPECT_EQ(CountInRows(image, 0, image.height(), wave), nInStrips);
}

}  // namespace
