/*
 * Binds the filter and spectrum commands to the main window. Menu and tool ids share one handler,
 * and the handlers hold dlg by reference, so it must outlive their use. In a headless run the
 * modal windows are still built, but their exec() is skipped.
 */
#include <QGuiApplication>
#include <QScreen>

#include "app/CTremvikDlg.h"
#include "app/CommandIds.h"
#include "app/CommandTable.h"
#include "app/Headless.h"
#include "dsp/AmplitudeSpectrum.h"
#include "dsp/CFilterPropertiesDlg.h"
#include "dsp/CSpectrumDlg.h"
#include "dsp/RefreshTraces.h"

namespace {

// W x H of the start-up (or --screen), else the primary screen.
QSize ScreenSize(const TremvikState& state) {
    // Both sizes must be positive; if only one is set, the primary screen decides, and without a
    // screen the fixed size below.
    if (state.nScreenWidth > 0 && state.nScreenHeight > 0)
        return {state.nScreenWidth, state.nScreenHeight};
    if (const QScreen* pScreen = QGuiApplication::primaryScreen())
        return pScreen->size();
    return {1280, 1024};
}

void OpenSpectrumWindow(CTremvikDlg& dlg) {
    const std::optional<SpectrumStretch> stretch = SpectrumStretchForCommand(dlg.State(), dlg);
    if (!stretch)
        return;
    // The wait cursor covers only the building of the dialog; it is restored before exec(), which
    // blocks until the window is closed.
    dlg.SetWaitCursor(true);
    CSpectrumDlg spectrum(dlg.State(), *stretch, ScreenSize(dlg.State()), &dlg);
    dlg.SetWaitCursor(false);
    spectrum.setWindowState(Qt::WindowMaximized);
    if (!MessagesToStderr())  // nobody to close it in a headless run
        spectrum.exec();
}

}  // namespace

void RegisterDspCommands(CommandTable& table, CTremvikDlg& dlg) {
    auto filterOn = [&dlg] { SwitchFilterMode(dlg.State(), dlg, FilterMode::Filter); };
    table.Add(Cmd::FilterTool, filterOn);
    table.Add(Cmd::Filter, filterOn);
    auto filterOff = [&dlg] { SwitchFilterMode(dlg.State(), dlg, FilterMode::Normal); };
    table.Add(Cmd::NormalTool, filterOff);
    table.Add(Cmd::Normal, filterOff);
    table.Add(Cmd::FilterSettings, [&dlg] {
        CFilterPropertiesDlg properties(dlg.State().filterDialog, &dlg);
        if (!MessagesToStderr())  // headless: as if the dialog was cancelled
            properties.exec();
    });
    auto spectrum = [&dlg] { OpenSpectrumWindow(dlg); };
    table.Add(Cmd::Spectrum, spectrum);
    table.Add(Cmd::SpectrumTool, spectrum);
}
