// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QImage>
#include <QTimer>

#include <memory>
#include <string>

#include "core/dsp/AmplitudeSpectrumState.h"
#include "core/dsp/AmplitudeSpectrumZoom.h"
#include "core/model/ColourSettings.h"
#include "ui/view/FigurePicture.h"

class QAction;
class QLabel;
class QMenu;
class QStatusBar;

namespace tremvik {

struct TremvikState;

class SpectrumCanvas;

// "Spectrum": the amplitude spectra of the three channels of a stretch, one panel above the
// other, with rubber-band zoom, edge scrolling and right-click unzoom. Full screen, modal.
class AmplitudeSpectrumWindow : public QDialog, private SpectrumFrame {
    Q_OBJECT
public:
    static constexpr int kStatusHeight = 30;

    // Computes everything for a window of `size` (the screen) at once.
    AmplitudeSpectrumWindow(const TremvikState& state, const SpectrumStretch& stretch, QSize size,
                            QWidget* parent = nullptr);
    ~AmplitudeSpectrumWindow() override;

    const SpectrumWindowState& Spectrum() const { return m_spectrum; }
    QString StatusText() const;
    QString PeakText() const;  // the status bar's second part: each channel's peak
    QWidget* Canvas() const;
    bool ScrollTimerActive() const { return m_scrollTimer.isActive(); }

    // The window as it would be on the screen, for the headless form.
    QImage RenderImage();
    // The panels and their axes (the window without its status bar), painted as the window
    // paints them, as a PNG, SVG or PDF file by the extension; false when it cannot be written.
    bool WritePicture(const QString& path) const;
    // The same as a figure (--render-spectrum --style, --title): under its title line (none for
    // an empty title), and for Print black curves on white panels and a white surround.
    bool WritePicture(const QString& path, const FigureChoice& choice) const;
    // The context menu's "Export Image...": asks for the file and writes WritePicture.
    QAction* ExportAction() const { return m_pExport; }

    // The context menu's check items: the frequency axis logarithmic, the amplitude in dB.
    // Choosing one stores both choices; SetAxes alone stores nothing.
    QAction* LogFrequencyAction() const { return m_pLogFrequency; }
    QAction* DecibelsAction() const { return m_pDecibels; }
    QMenu* AxisMenu() const { return m_pAxisMenu; }
    void SetAxes(bool bLogFrequency, bool bDecibels);

protected:
    void resizeEvent(QResizeEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;

private:
    friend class SpectrumCanvas;

    void ApplyGeometry(QSize size);
    void ShowAxisMenu(QPoint ptGlobal);
    void AxesChosen();
    void ExportChosen();

    // SpectrumFrame
    void SetStatusText(std::string_view text) override;
    void InvalidateAll() override;
    void InvalidateRect(const Rect& rc) override;
    void BandChanged(const Rect& rcOld, const Rect& rcNew) override;
    void StartScrollTimer() override;
    void StopScrollTimer() override;

    SpectrumWindowState m_spectrum;
    ColourSettings m_colours;
    SpectrumCanvas* m_pCanvas = nullptr;
    QStatusBar* m_pStatusBar = nullptr;
    QLabel* m_pStatusPane = nullptr;
    QLabel* m_pPeakPart = nullptr;
    QMenu* m_pAxisMenu = nullptr;
    QAction* m_pLogFrequency = nullptr;
    QAction* m_pDecibels = nullptr;
    QAction* m_pExport = nullptr;
    QTimer m_scrollTimer;
};

}  // namespace tremvik
