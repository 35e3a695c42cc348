#include "ui/mainwindow/RenderSpectrumToFile.h"

#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <limits>

#include "core/dsp/AmplitudeSpectrum.h"
#include "core/model/IntegerRange.h"
#include "core/workflow/CommandLineOptions.h"
#include "core/workflow/Startup.h"
#include "ui/dsp/CSpectrumDlg.h"
#include "ui/mainwindow/CTremvikDlg.h"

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

}  // namespace

int RenderSpectrumToFile(const CommandLineOptions& options) {
    const QSize screen = ScreenFor(options);
    if (const std::string message = ScreenCheckMessage(screen.width(), screen.height());
        !message.empty()) {
        std::fprintf(stderr, "%s\n", message.c_str());
        return 1;
    }

    // The main window, never shown, loads the files: its messages go to standard error.
    CTremvikDlg dlg;
    TremvikState& state = dlg.State();
    if (!OpenFilesForHeadlessForm(state, dlg, options, screen.width(), screen.height()))
        return 1;

    // --from A --to B: the samples from A up to B, as a selection in the main window.
    if (options.from || options.to) {
        const long long nFrom = options.from.value_or(0);
        const long long nTo = options.to.value_or(state.Recording().nSamples);
        state.view.bSelection = true;
        state.view.nSelStart = SaturateToInt32(nFrom);
        state.view.nSelEnd = SaturateToInt32(nTo);
        state.view.nSelCount = SaturateToInt32(nTo - nFrom);
    }
    const std::optional<SpectrumStretch> stretch = SpectrumStretchForCommand(state, dlg);
    if (!stretch) {
        std::fprintf(
            stderr, "%s\n",
            std::string(state.bRecordingLoaded ? kSpectrumEmptySelection : kSpectrumNeedsFile)
                .c_str());
        return 1;
    }

    CSpectrumDlg spectrum(state, *stretch, screen);
    const QImage image = spectrum.RenderImage();
    const QString path = QString::fromLocal8Bit(options.outPath.c_str());
    if (!image.save(path, "PNG")) {
        std::fprintf(stderr, "Cannot write %s\n", options.outPath.c_str());
        return 1;
    }
    return 0;
}

}  // namespace tremvik
