// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/mainwindow/RenderSpectrumToFile.h"

#include <QImage>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <memory>
#include <new>
#include <optional>

#include "core/dsp/AmplitudeSpectrum.h"
#include "core/dsp/AmplitudeSpectrumText.h"
#include "core/model/IntegerRange.h"
#include "core/startup/CommandLineOptions.h"
#include "core/startup/Startup.h"
#include "ui/dsp/AmplitudeSpectrumWindow.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/shell/HeadlessPaintGuard.h"

namespace tremvik {

namespace {

// --screen, else 1280 x 1024, whatever display is present: the same command writes the same
// picture everywhere, as --render does.
QSize ScreenFor(const CommandLineOptions& options) {
    if (options.screen)
        return {options.screen->nWidth, options.screen->nHeight};
    return {1280, 1024};
}

void ReportNoStretch(const TremvikState& state) {
    std::fprintf(
        stderr, "%s\n",
        std::string(state.bRecordingLoaded ? kSpectrumEmptySelection : kSpectrumNeedsFile).c_str());
}

// The files of the options loaded into the window, never shown (its messages go to standard
// error), and the stretch of their --from and --to; none, with the reason told and the exit
// status in nStatus, when either fails. When only the first samples of the stretch fit the
// transform, the window's status text goes to standard error.
std::optional<SpectrumStretch> LoadStretch(MainWindow& dlg, const CommandLineOptions& options,
                                           int nWidth, int nHeight, int& nStatus) {
    TremvikState& state = dlg.State();
    nStatus = OpenFilesForHeadlessForm(state, dlg, options, nWidth, nHeight);
    if (nStatus != 0)
        return std::nullopt;
    std::optional<SpectrumStretch> stretch =
        SpectrumStretchForRange(state, options.from, options.to, dlg);
    if (!stretch) {
        ReportNoStretch(state);
        nStatus = 1;
    } else if (stretch->nSelected > stretch->nLength) {
        std::fprintf(stderr, "%s\n", SpectrumReadyText(*stretch).c_str());
    }
    return stretch;
}

}  // namespace

int PrintSpectrumRows(const CommandLineOptions& options) {
    // The main window, never shown, loads the files: its messages go to standard error.
    MainWindow dlg;
    TremvikState& state = dlg.State();
    int nStatus = 0;
    const std::optional<SpectrumStretch> stretch =
        LoadStretch(dlg, options, options.screen ? options.screen->nWidth : 1280,
                    options.screen ? options.screen->nHeight : 1024, nStatus);
    if (!stretch)
        return nStatus;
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

    MainWindow dlg;
    TremvikState& state = dlg.State();
    int nStatus = 0;
    const std::optional<SpectrumStretch> stretch =
        LoadStretch(dlg, options, screen.width(), screen.height(), nStatus);
    if (!stretch)
        return nStatus;

    std::unique_ptr<AmplitudeSpectrumWindow> pSpectrum;
    try {
        pSpectrum = std::make_unique<AmplitudeSpectrumWindow>(state, *stretch, screen);
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "%s\n", std::string(kSpectrumNeedsMemory).c_str());
        return 1;
    }
    AmplitudeSpectrumWindow& spectrum = *pSpectrum;
    // The axes come from the options alone (linear by default), not from the window's last
    // choice; the stored choice stays as it is.
    spectrum.SetAxes(options.bLogFrequency, options.bDecibels);
    // What the window's own "Export Image..." writes: its panels and axes.
    // The style and the title of the options alone, whatever Figure Style was left at.
    const FigureChoice choice{options.style.value_or(FigureStyle::Screen),
                              options.title.value_or(std::string())};
    const bool bWritten =
        spectrum.WritePicture(QString::fromLocal8Bit(options.outPath.c_str()), choice);
    if (HeadlessPaintFailed()) {
        std::fprintf(stderr, "%.*s\n", static_cast<int>(kCannotDrawMessage.size()),
                     kCannotDrawMessage.data());
        return 1;
    }
    if (!bWritten) {
        std::fprintf(stderr, "Cannot write %s\n", options.outPath.c_str());
        return 1;
    }
    return 0;
}

}  // namespace tremvik
