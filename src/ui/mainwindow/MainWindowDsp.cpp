// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's side of the filter and the spectrum.
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

#include <memory>
#include <new>

#include "core/base/Progress.h"
#include "core/dsp/AmplitudeSpectrum.h"
#include "core/shell/SettingsPaths.h"
#include "ui/dsp/AmplitudeSpectrumWindow.h"
#include "ui/dsp/FilterPropertiesDialog.h"
#include "ui/mainwindow/MainWindow.h"

namespace tremvik {

namespace {

// W x H of the start-up (or --screen), else the primary screen.
QSize ScreenSize(const TremvikState& state) {
    if (state.nScreenWidth > 0 && state.nScreenHeight > 0)
        return {state.nScreenWidth, state.nScreenHeight};
    if (const QScreen* pScreen = QGuiApplication::primaryScreen())
        return pScreen->size();
    return {1280, 1024};
}

}  // namespace

void MainWindow::RunFilterPropertiesDialog(FilterSettings& settings) {
    const double dRate =
        m_state.bRecordingLoaded ? static_cast<double>(m_state.Recording().nSamplingRate) : 0.0;
    FilterPropertiesDialog properties(settings, dRate, this);
    if (!m_bHeadless)  // headless: as if the dialog was cancelled
        properties.exec();
    if (!properties.SettingsSaved())
        ShowMessage(kSettingsNotSaved);
}

void MainWindow::SetFilterDescription(std::string_view text) {
    m_filterDescription = std::string(text);
    if (m_statusPanes[1])
        m_statusPanes[1]->setToolTip(QString::fromStdString(m_filterDescription));
}

void MainWindow::ShowSpectrumWindow(const SpectrumStretch& stretch) {
    SetWaitCursor(true);
    std::unique_ptr<AmplitudeSpectrumWindow> pSpectrum;
    try {
        pSpectrum =
            std::make_unique<AmplitudeSpectrumWindow>(m_state, stretch, ScreenSize(m_state), this);
    } catch (const std::bad_alloc&) {
        SetWaitCursor(false);
        ShowMessage(kSpectrumNeedsMemory);  // the main window stays as it was
        return;
    } catch (const StepCancelled&) {
        SetWaitCursor(false);
        SetStatusText(0, kCancelledStatus);
        return;
    }
    SetWaitCursor(false);
    AmplitudeSpectrumWindow& spectrum = *pSpectrum;
    spectrum.setWindowState(Qt::WindowMaximized);
    if (!m_bHeadless)  // nobody to close it in a headless run
        spectrum.exec();
}

}  // namespace tremvik
