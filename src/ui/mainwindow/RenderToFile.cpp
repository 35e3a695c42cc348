// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/mainwindow/RenderToFile.h"

#include <QApplication>
#include <QPainter>
#include <QtGlobal>

#include <algorithm>
#include <climits>
#include <cstdio>

#include "core/startup/CommandLineOptions.h"
#include "core/startup/FilterOption.h"
#include "core/startup/Startup.h"
#include "core/startup/UnitsOption.h"
#include "core/view/AmplitudeSpectrogramLayout.h"
#include "core/view/ImageFormat.h"
#include "core/view/Rescale.h"
#include "core/view/ViewNavigation.h"
#include "core/view/ViewOperations.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/shell/HeadlessPaintGuard.h"
#include "ui/view/FigurePicture.h"
#include "ui/view/PictureFile.h"
#include "ui/view/PlotPainter.h"

namespace tremvik {

namespace {

constexpr ScreenSize kDefaultScreen{1280, 1024};

QtMessageHandler g_previousHandler = nullptr;

// The offscreen platform complains about size hints of a window nobody sees; only the load
// messages belong on standard error.
void QuietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.contains(QLatin1String("does not support propagateSizeHints")))
        return;
    if (g_previousHandler)
        g_previousHandler(type, context, message);
}

// Installs QuietHandler for one render and puts the previous handler back afterwards.
class QuietMessages {
public:
    QuietMessages() { g_previousHandler = qInstallMessageHandler(QuietHandler); }
    ~QuietMessages() {
        qInstallMessageHandler(g_previousHandler);
        g_previousHandler = nullptr;
    }
    QuietMessages(const QuietMessages&) = delete;
    QuietMessages& operator=(const QuietMessages&) = delete;
};

void ApplyZoom(const CommandLineOptions& options, MainWindow& dlg) {
    TremvikState& state = dlg.State();
    if (options.zoom == "normal")
        ZoomNormal(state, dlg);
    else if (options.zoom == "all")
        ZoomAll(state, dlg);
    for (int i = 0; i < options.nXZoom; ++i) ViewLessSamples(state, dlg);
    for (int i = 0; i > options.nXZoom; --i) ViewMoreSamples(state, dlg);
    if (options.from) {
        const int nSample = static_cast<int>(std::min<long long>(*options.from, INT_MAX));
        state.view.nScrollPos = ScrollPosKeepingSample(state.view, nSample, 0);
        dlg.SetScrollPos(state.view.nScrollPos);
    }
    for (int i = 0; i < options.nYZoom; ++i) YZoomIn(state, dlg);
    for (int i = 0; i > options.nYZoom; --i) YZoomOut(state, dlg);
}

}  // namespace

int RenderMainWindowToFile(const CommandLineOptions& options) {
    const bool bCompanion = !options.companionArgs.empty();
    if (options.files.empty() && !bCompanion && options.sdsRoot.empty()) {
        std::fprintf(stderr, "tremvik: no data file given\n");
        return 2;
    }
    CommandLineOptions startup = options;
    // The companion's positions are served at start-up, picks and start shift included.
    startup.form = bCompanion ? RunForm::Companion : RunForm::Window;
    startup.files.clear();
    startup.sdsRoot.clear();
    if (!startup.screen)
        startup.screen = kDefaultScreen;

    const QuietMessages quiet;
    MainWindow dlg;
    // Laid out and painted as on screen, but never shown.
    dlg.setAttribute(Qt::WA_DontShowOnScreen);
    if (dlg.StartUp(startup))
        return 2;  // the screen size was refused; its message is on standard error
    dlg.resize(startup.screen->nWidth, startup.screen->nHeight);
    dlg.show();
    QApplication::processEvents();

    // A file of the companion's that did not fit (the attached one too) is no picture.
    if (bCompanion ? !dlg.State().bRecordingLoaded || dlg.State().bLoadOutOfMemory
                   : !OpenCommandLineSource(dlg.State(), dlg, options))
        return 1;
    if (!ApplyFilterOption(options, dlg.State(), dlg))
        return 2;
    ApplyUnitsOptions(options, dlg.State(), dlg);
    ApplyZoom(options, dlg);
    // The picture shows the time axis unless asked not to and one scale unless asked for each
    // its own, whatever the menu was left at.
    dlg.State().view.bTimeAxis = !options.bNoTimeAxis;
    if (dlg.State().view.bSeparateScales != options.bSeparateScales) {
        dlg.State().view.bSeparateScales = options.bSeparateScales;
        Rescale(dlg.State());
    }
    // The spectrogram only with --spectrogram (in place of the traces) or --spectrogram-under,
    // of 256-sample segments, its frequencies spaced linearly.
    ViewState& view = dlg.State().view;
    view.bSpectrogram = options.bSpectrogram;
    view.bSpectrogramUnder = options.bSpectrogramUnder;
    view.bSpectrogramLog = false;
    view.nSpectrogramSegment = ViewState{}.nSpectrogramSegment;
    const int nTraceHeight = view.aStrip[0].nHeight;
    ApplyStripSplit(view);
    if (view.aStrip[0].nHeight != nTraceHeight)
        Rescale(dlg.State());
    QApplication::processEvents();

    const QString path = QString::fromLocal8Bit(options.outPath.c_str());
    bool bWritten = false;
    bool bNoMemory = false;
    if (options.bPlotOnly || options.style || options.title) {
        // The figure in the style of the options alone, whatever Figure Style was left at.
        FigureChoice choice = FigureChoiceOfView(dlg.State());
        choice.style = options.style.value_or(FigureStyle::Screen);
        if (options.title)
            choice.title = *options.title;
        bWritten = WriteFigurePicture(dlg.State(), path, choice, &bNoMemory);
    } else if (const std::optional<ImageFormat> format = ImageFormatOfPath(options.outPath)) {
        bWritten = WritePictureFile(
            path, *format, dlg.size(), [&dlg](QPainter& painter) { dlg.render(&painter); },
            &bNoMemory);
    }
    if (HeadlessPaintFailed() || bNoMemory) {
        // A picture with parts missing is no picture: nothing is written over the file.
        std::fprintf(stderr, "%.*s\n", static_cast<int>(kCannotDrawMessage.size()),
                     kCannotDrawMessage.data());
        return 1;
    }
    if (!bWritten) {
        std::fprintf(stderr, "tremvik: cannot write %s\n", options.outPath.c_str());
        return 1;
    }
    return 0;
}

}  // namespace tremvik
