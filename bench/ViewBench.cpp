// SPDX-License-Identifier: GPL-3.0-or-later
// The waveform view: one paint of the whole main window must not depend on the recording's
// length, and Rescale, the only pass over all samples, against summing the same samples.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "core/startup/CommandLineOptions.h"
#include "core/startup/Startup.h"
#include "core/view/Rescale.h"
#include "core/view/ViewOperations.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/shell/Headless.h"
#include "ui/view/PlotPainter.h"

using namespace tremvik;

namespace {

const std::string kSample = std::string(TREMVIK_SAMPLES) + "/local-event.r01";
const std::string kLong = std::string(TREMVIK_BENCH_DATA) + "/long-30min-1000sps.r01";

enum Zoom { kZoomAll, kZoomNormal, kMagnified32 };
enum File { kSampleFile, kLongFile };

// A main window at the given screen width, laid out as on screen but never shown, with the
// file opened as `tremvik FILE` opens it. Kept for the whole run: loading is not measured.
// Closed before the application object goes (main() clears it).
std::map<std::pair<int, int>, std::unique_ptr<MainWindow>> g_windows;

MainWindow* Window(File file, int nWidth) {
    auto& pDlg = g_windows[{file, nWidth}];
    if (pDlg)
        return pDlg.get();
    const int nHeight = nWidth == 1920 ? 1080 : 1024;
    pDlg = std::make_unique<MainWindow>();
    pDlg->setAttribute(Qt::WA_DontShowOnScreen);
    CommandLineOptions options;
    options.screen = ScreenSize{nWidth, nHeight};
    if (pDlg->StartUp(options))
        return nullptr;
    pDlg->resize(nWidth, nHeight);
    pDlg->show();
    QApplication::processEvents();
    if (!OpenCommandLineFiles(pDlg->State(), *pDlg, {file == kSampleFile ? kSample : kLong}))
        return nullptr;
    QApplication::processEvents();
    return pDlg.get();
}

// The zoom state, scrolled to the middle of the recording where it can scroll.
void SetZoom(MainWindow& dlg, Zoom zoom) {
    TremvikState& state = dlg.State();
    ZoomAll(state, dlg);
    if (zoom == kZoomAll)
        return;
    ZoomNormal(state, dlg);
    if (zoom == kMagnified32)
        for (int i = 0; i < 5; ++i) ViewLessSamples(state, dlg);
    state.view.nScrollPos = state.view.nScrollMax / 2;
    dlg.SetScrollPos(state.view.nScrollPos);
}

const char* ZoomName(Zoom zoom) {
    return zoom == kZoomAll ? "ZoomAll" : zoom == kZoomNormal ? "ZoomNormal" : "Magnified32";
}

// The plot area through PaintPlot, as the plot widget paints it on every repaint.
void BM_PaintPlot(benchmark::State& bs) {
    const auto file = static_cast<File>(bs.range(0));
    const int nWidth = static_cast<int>(bs.range(1));
    const auto zoom = static_cast<Zoom>(bs.range(2));
    MainWindow* pDlg = Window(file, nWidth);
    if (!pDlg) {
        bs.SkipWithError("cannot open the recording; build target bench_data");
        return;
    }
    SetZoom(*pDlg, zoom);
    const TremvikState& state = pDlg->State();
    QImage image(state.view.rcClient.right, state.view.rcClient.bottom, QImage::Format_RGB32);
    for (auto _ : bs) {
        QPainter painter(&image);
        PaintPlot(painter, state);
        painter.end();
        benchmark::DoNotOptimize(image.bits());
    }
    bs.SetLabel(std::string(file == kSampleFile ? "sample " : "30min1000sps ") + ZoomName(zoom));
    bs.counters["points"] = state.view.nPlotCount;
    // Columns the traces reach: what the paint's cost follows, whatever the recording's length.
    const int ppb = state.view.nDecimation == 1 ? 1 : 2;
    bs.counters["columns"] =
        std::min<long long>(static_cast<long long>(state.view.nPlotCount - state.view.nScrollPos) /
                                ppb * state.view.nMagnification,
                            state.view.aStrip[0].nWidth);
}

// The whole window (menu bar, toolbar, plot, status bar, scroll bar) rendered into an image.
void BM_PaintWindow(benchmark::State& bs) {
    const auto file = static_cast<File>(bs.range(0));
    const int nWidth = static_cast<int>(bs.range(1));
    const auto zoom = static_cast<Zoom>(bs.range(2));
    MainWindow* pDlg = Window(file, nWidth);
    if (!pDlg) {
        bs.SkipWithError("cannot open the recording; build target bench_data");
        return;
    }
    SetZoom(*pDlg, zoom);
    QImage image(pDlg->size(), QImage::Format_RGB32);
    for (auto _ : bs) {
        pDlg->render(&image);
        benchmark::DoNotOptimize(image.bits());
    }
    bs.SetLabel(std::string(file == kSampleFile ? "sample " : "30min1000sps ") + ZoomName(zoom));
}

void PaintArgs(benchmark::internal::Benchmark* b) {
    for (int file : {kSampleFile, kLongFile})
        for (int width : {1280, 1920})
            for (int zoom : {kZoomAll, kZoomNormal, kMagnified32}) b->Args({file, width, zoom});
    b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_PaintPlot)->Apply(PaintArgs);
BENCHMARK(BM_PaintWindow)->Apply(PaintArgs);

// The floor: summing every working sample of the three channels once.
void BM_SumSamples(benchmark::State& bs) {
    MainWindow* pDlg = Window(kLongFile, 1280);
    if (!pDlg) {
        bs.SkipWithError("cannot open the recording; build target bench_data");
        return;
    }
    const TremvikState& state = pDlg->State();
    const std::size_t n = state.Recording().nSamples;
    for (auto _ : bs) {
        std::int64_t sum = 0;
        for (int c = 0; c < 3; ++c) {
            const std::int32_t* p = state.buffers.working[c].data();
            for (std::size_t i = 0; i < n; ++i) sum += p[i];
        }
        benchmark::DoNotOptimize(sum);
    }
    bs.SetItemsProcessed(static_cast<std::int64_t>(bs.iterations()) * 3 * n);
    bs.SetLabel("5.4 million samples");
}
BENCHMARK(BM_SumSamples)->Unit(benchmark::kMillisecond);

// Rescale over the 30-minute file at the decimation after loading, one sample per point,
// and one in between.
void BM_Rescale(benchmark::State& bs) {
    MainWindow* pDlg = Window(kLongFile, 1280);
    if (!pDlg) {
        bs.SkipWithError("cannot open the recording; build target bench_data");
        return;
    }
    TremvikState& state = pDlg->State();
    ZoomAll(state, *pDlg);
    const int nDecimation = static_cast<int>(bs.range(0));
    if (nDecimation > 0)
        state.view.nDecimation = nDecimation;
    for (auto _ : bs) Rescale(state);
    bs.SetItemsProcessed(static_cast<std::int64_t>(bs.iterations()) * 3 *
                         state.Recording().nSamples);
    bs.SetLabel("nDecimation " + std::to_string(state.view.nDecimation));
    ZoomAll(state, *pDlg);
}
BENCHMARK(BM_Rescale)->Arg(0)->Arg(1)->Arg(16)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    SetHeadlessRun(true);
    // The windows save their settings on the way out: keep them away from the user's own.
    QTemporaryDir settingsDir;
    if (qEnvironmentVariableIsEmpty("TREMVIK_SETTINGS"))
        qputenv("TREMVIK_SETTINGS", (settingsDir.path() + "/settings.ini").toLocal8Bit());
    QApplication app(argc, argv);
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    g_windows.clear();
    return 0;
}
