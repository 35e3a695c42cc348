#include "ui/mainwindow/RenderSpectrumToFile.h"

#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <memory>
#include <new>

#include "core/dsp/AmplitudeSpectrum.h"
#include "core/dsp/AmplitudeSpectrumText.h"
#include "core/model/IntegerRange.h"
#include "core/startup/CommandLineOptions.h"
#include "core/startup/Startup.h"
#include "ui/dsp/SpectrumWindow.h"
#include "ui/mainwindow/MainWindow.h"

namespace tremvik {

namespace {

// --screen, else the primary screen when the program could run on it, else 1280 x 1024
// (the offscreen platform reports 800 x 600).
QSize ScreenFor(const CommandLineOptions& options) {
    if (options.screen)
        return {options.screen->nWidth, options.screen->nHeight};
    if (const QScreen* pScreen = QGuiApplication::primaryScreen()) {
        const QSize size = pScreen->geometry().size();
        if (ScreenCheckMessage(size.width(), size.height()).empty())
            return size;
    }
    return {1280, 1024};
}

void ReportNoStretch(const TremvikState& state) {
    std::fprintf(
        stderr, "%s\n",
        std::string(state.bRecordingLoaded ? kSpectrumEmptySelection : kSpectrumNeedsFile).c_str());
}

}  // namespace

int PrintSpectrumRows(const CommandLineOptions& options) {
    // The main window, never shown, loads the files: its messages go to standard error.
    MainWindow dlg;
    TremvikState& state = dlg.State();
    if (const int nStatus = OpenFilesForHeadlessForm(
            state, dlg, options, options.screen ? options.screen->nWidth : 1280,
            options.screen ? options.screen->nHeight : 1024))
        return nStatus;
    const std::optional<SpectrumStretch> stretch =
        SpectrumStretchForRange(state, options.from, options.to, dlg);
    if (!stretch) {
        ReportNoStretch(state);
        return 1;
    }
    // The window's status text when only the first samples of the stretch fit the transform.
    if (stretch->nSelected > stretch->nLength)
        std::fprintf(stderr, "%s\n", SpectrumReadyText(*stretch).c_str());
    // The values the window draws, and its titles.
    auto spectrum = std::make_unique<SpectrumWindowState>();
    ReadSpectrumTitles(*spectrum, state.Recording().aChannelCode);
    try {
        ComputeSpectrumValues(*spectrum, state, *stretch);
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "%s\n", std::string(kSpectrumNeedsMemory).c_str());
        return 1;
    }
    WriteSpectrumRows(*spectrum, stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}

int RenderSpectrumToFile(const CommandLineOptions& options) {
    const QSize screen = ScreenFor(options);
    if (const std::string message = ScreenCheckMessage(screen.width(), screen.height());
        !message.empty()) {
        std::fprintf(stderr, "%s\n", message.c_str());
        return 1;
    }

    // The main window, never shown, loads the files: its messages go to standard error.
    MainWindow dlg;
    TremvikState& state = dlg.State();
    if (const int nStatus =
            OpenFilesForHeadlessForm(state, dlg, options, screen.width(), screen.height()))
        return nStatus;

    const std::optional<SpectrumStretch> stretch =
        SpectrumStretchForRange(state, options.from, options.to, dlg);
    if (!stretch) {
        ReportNoStretch(state);
        return 1;
    }

    if (stretch->nSelected > stretch->nLength)
        std::fprintf(stderr, "%s\n", SpectrumReadyText(*stretch).c_str());
    std::unique_ptr<SpectrumWindow> pSpectrum;
    try {
        pSpectrum = std::make_unique<SpectrumWindow>(state, *stretch, screen);
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "%s\n", std::string(kSpectrumNeedsMemory).c_str());
        return 1;
    }
    SpectrumWindow& spectrum = *pSpectrum;
    // The options turn an axis on for this picture; the stored choice stays as it is.
    const SpectrumWindowState& shown = spectrum.Spectrum();
    if (options.bLogFrequency || options.bDecibels)
        spectrum.SetAxes(shown.bLogFrequency || options.bLogFrequency,
                         shown.bDecibels || options.bDecibels);
    // What the window's own "Export Image..." writes: its panels and axes.
    if (!spectrum.WritePicture(QString::fromLocal8Bit(options.outPath.c_str()))) {
        std::fprintf(stderr, "Cannot write %s\n", options.outPath.c_str());
        return 1;
    }
    return 0;
}

}  // namespace tremvik
