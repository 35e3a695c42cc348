// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dsp/AmplitudeSpectrumWindow.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStatusBar>

#include <optional>

#include "core/dsp/AmplitudeSpectrum.h"
#include "core/dsp/AmplitudeSpectrumAxes.h"
#include "core/dsp/AmplitudeSpectrumScene.h"
#include "core/dsp/AmplitudeSpectrumText.h"
#include "core/model/TremvikState.h"
#include "core/view/ImageFormat.h"
#include "ui/dsp/AmplitudeSpectrumPainter.h"
#include "ui/view/FigurePicture.h"
#include "ui/view/PictureFile.h"

namespace tremvik {

// The drawing surface over the whole window above the status bar; window coordinates.
class SpectrumCanvas : public QWidget {
public:
    explicit SpectrumCanvas(AmplitudeSpectrumWindow& dlg) : QWidget(&dlg), m_dlg(dlg) {
        // Without tracking, Qt would report moves only while a button is held.
        setMouseTracking(true);
        // Qt no longer clears the background before painting, so paintEvent has to cover the whole
        // exposed area itself; the image, as large as the canvas, does that.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    // A null image has size 0 x 0, which makes the size test in Scene() fail and forces a rebuild
    // at the next paint. Several changes between two paints therefore cost one rebuild.
    void SceneChanged() { m_scene = QImage(); }

    QImage& Scene() {
        // The picture is made once per change of the spectrum; the rubber band goes on top.
        if (m_scene.size() != size()) {
            // The image starts with undefined pixels, so it is filled before the scene is drawn;
            // the scene need not cover the space around the panels.
            m_scene = QImage(size(), QImage::Format_RGB32);
            m_scene.fill(palette().color(QPalette::Window));
            QPainter painter(&m_scene);
            PaintSpectrumScene(painter, BuildSpectrumScene(m_dlg.m_spectrum), m_dlg.m_colours,
                               SpectrumFont());
        }
        return m_scene;
    }

protected:
    void paintEvent(QPaintEvent* pEvent) override {
        QPainter painter(this);
        // Image and canvas share the same coordinates, so the exposed rectangle serves as both
        // target and source.
        painter.drawImage(pEvent->rect(), Scene(), pEvent->rect());
        const SpectrumWindowState& s = m_dlg.m_spectrum;
        if (s.bDragging) {
            // Inverted, so that the band shows on any colour.
            painter.setCompositionMode(QPainter::RasterOp_NotDestination);
            // The composition mode ignores the pen's colour; the pen only decides which pixels are
            // inverted.
            painter.setPen(QPen(Qt::white, 0));
            painter.setBrush(Qt::NoBrush);
            const Rect rc = BandRect(s.ptPress, s.ptBandCorner);
            painter.drawRect(rc.left, rc.top, rc.Width() - 1, rc.Height() - 1);
        }
    }

    void mousePressEvent(QMouseEvent* pEvent) override {
        if (pEvent->button() == Qt::LeftButton)
            SpectrumLeftButtonDown(m_dlg.m_spectrum, m_dlg, PointOf(pEvent));
    }

    void mouseMoveEvent(QMouseEvent* pEvent) override {
        // With tracking on, moves also arrive without a button held, so the button state goes
        // along to tell a drag from a hover.
        SpectrumMouseMove(m_dlg.m_spectrum, m_dlg, PointOf(pEvent),
                          (pEvent->buttons() & Qt::LeftButton) != 0);
    }

    void mouseReleaseEvent(QMouseEvent* pEvent) override {
        if (pEvent->button() == Qt::LeftButton) {
            SpectrumLeftButtonUp(m_dlg.m_spectrum, m_dlg, PointOf(pEvent));
        } else if (pEvent->button() == Qt::RightButton) {
            // Zoomed, the right button returns to the whole spectrum; else it offers the axes.
            const bool bWasZoomed = !m_dlg.m_spectrum.bZoomAllowed;
            // The zoom state is read before this call, because the call may end the zoom; read
            // afterwards, one click could both unzoom and open the menu.
            SpectrumRightButtonUp(m_dlg.m_spectrum, m_dlg);
            if (!bWasZoomed)
                m_dlg.ShowAxisMenu(pEvent->globalPosition().toPoint());
        }
    }

    void contextMenuEvent(QContextMenuEvent* pEvent) override {
        // The mouse's menu opens on release (above); the keyboard's here.
        if (pEvent->reason() != QContextMenuEvent::Mouse)
            m_dlg.ShowAxisMenu(pEvent->globalPos());
        // Accepted for the mouse as well, so that the event does not travel on to the dialog.
        pEvent->accept();
    }

private:
    static Point PointOf(const QMouseEvent* pEvent) {
        // The position is relative to the canvas, which sits at (0, 0) of the dialog, so it is a
        // window coordinate too.
        const QPoint pt = pEvent->position().toPoint();
        return {pt.x(), pt.y()};
    }

    AmplitudeSpectrumWindow& m_dlg;
    QImage m_scene;
};

AmplitudeSpectrumWindow::AmplitudeSpectrumWindow(const TremvikState& state,
                                                 const SpectrumStretch& stretch, QSize size,
                                                 QWidget* parent)
    : QDialog(parent), m_colours(state.colours) {
    setWindowTitle(QStringLiteral("Spectrum"));
    setModal(true);
    // The dialog is the parent and deletes the canvas, as it does the status bar and the menu.
    m_pCanvas = new SpectrumCanvas(*this);
    m_pStatusBar = new QStatusBar(this);
    m_pStatusBar->setSizeGripEnabled(false);
    m_pStatusPane = new QLabel(m_pStatusBar);
    m_pStatusPane->setFixedWidth(400);
    m_pStatusBar->addWidget(m_pStatusPane);
    m_pPeakPart = new QLabel(m_pStatusBar);
    // The stretch factor of 1 gives this label the width left over by the fixed status pane.
    m_pStatusBar->addWidget(m_pPeakPart, 1);
    m_pAxisMenu = new QMenu(this);
    m_pLogFrequency = m_pAxisMenu->addAction(QStringLiteral("Logarithmic Frequency Axis"));
    m_pDecibels = m_pAxisMenu->addAction(QStringLiteral("Amplitude in Decibels"));
    for (QAction* pAction : {m_pLogFrequency, m_pDecibels}) {
        pAction->setCheckable(true);
        // Qt emits triggered for a user's choice but not for setChecked, so SetAxes can set the
        // marks without coming back here. The mark has already changed when the signal arrives.
        connect(pAction, &QAction::triggered, this, [this] { AxesChosen(); });
    }
    m_pAxisMenu->addSeparator();
    m_pExport = m_pAxisMenu->addAction(QStringLiteral("Export Image..."));
    connect(m_pExport, &QAction::triggered, this, [this] { ExportChosen(); });
    // Sets only the period; ticks begin when StartScrollTimer is called.
    m_scrollTimer.setInterval(kSpectrumScrollPeriodMs);
    connect(&m_scrollTimer, &QTimer::timeout, this,
            [this] { SpectrumTimer(m_spectrum, *this, kSpectrumScrollTimer); });

    resize(size);
    InitialiseSpectrumWindow(m_spectrum, state, stretch, {0, 0, size.width(), size.height()},
                             kStatusHeight);
    // For a hidden dialog Qt holds back the resize event until it is shown, so the children are
    // placed by hand here. This lets the window be rendered without ever being shown.
    ApplyGeometry(size);
    SetStatusText(SpectrumReadyText(stretch));
    // The marks are taken from the state after its initialisation, so that menu and panels agree
    // from the start.
    m_pLogFrequency->setChecked(m_spectrum.bLogFrequency);
    m_pDecibels->setChecked(m_spectrum.bDecibels);
    const std::string peaks = SpectrumPeakText(m_spectrum);
    m_pPeakPart->setText(QString::fromLatin1(peaks.data(), qsizetype(peaks.size())));
}

QString AmplitudeSpectrumWindow::PeakText() const {
    return m_pPeakPart->text();
}

void AmplitudeSpectrumWindow::ShowAxisMenu(QPoint ptGlobal) {
    m_pAxisMenu->popup(ptGlobal);
}

// Stops edge scrolling before the axes change, then brings state, menu marks and picture into
// step. Callers other than the menu can use it without altering the stored choice.
void AmplitudeSpectrumWindow::SetAxes(bool bLogFrequency, bool bDecibels) {
    m_scrollTimer.stop();
    SetSpectrumAxes(m_spectrum, bLogFrequency, bDecibels);
    m_pLogFrequency->setChecked(bLogFrequency);
    m_pDecibels->setChecked(bDecibels);
    InvalidateAll();
}

void AmplitudeSpectrumWindow::AxesChosen() {
    // Both marks are read although one was clicked, since the axes are set and stored as a pair.
    SetAxes(m_pLogFrequency->isChecked(), m_pDecibels->isChecked());
    StoreSpectrumAxes(m_spectrum);
}

AmplitudeSpectrumWindow::~AmplitudeSpectrumWindow() = default;

QString AmplitudeSpectrumWindow::StatusText() const {
    return m_pStatusPane->text();
}

QWidget* AmplitudeSpectrumWindow::Canvas() const {
    return m_pCanvas;
}

void AmplitudeSpectrumWindow::ApplyGeometry(QSize size) {
    // The bar takes the bottom kStatusHeight pixels: a window 800 high gives a canvas of 770 and a
    // bar at y = 770. A window lower than the bar gives the canvas height 0 rather than a negative
    // one.
    m_pCanvas->setGeometry(0, 0, size.width(), std::max(size.height() - kStatusHeight, 0));
    m_pStatusBar->setGeometry(0, size.height() - kStatusHeight, size.width(), kStatusHeight);
    m_pCanvas->SceneChanged();
}

void AmplitudeSpectrumWindow::resizeEvent(QResizeEvent* pEvent) {
    QDialog::resizeEvent(pEvent);
    const QSize size = this->size();
    // The panels follow the window; their height sets the scale.
    LayoutSpectrum(m_spectrum, {0, 0, size.width(), size.height()}, kStatusHeight);
    // Scaling depends on the panel heights, so it follows the layout, and it is skipped while the
    // state is not ready.
    if (m_spectrum.bReady)
        ScaleSpectrum(m_spectrum);
    ApplyGeometry(size);
    m_pCanvas->update();
}

void AmplitudeSpectrumWindow::keyPressEvent(QKeyEvent* pEvent) {
    // Esc or Enter closes the window, as the dialog has no buttons.
    if (pEvent->key() == Qt::Key_Return || pEvent->key() == Qt::Key_Enter) {
        // Closes with the result Rejected; Esc reaches the same end through QDialog::keyPressEvent
        // below.
        reject();
        return;
    }
    QDialog::keyPressEvent(pEvent);
}

QImage AmplitudeSpectrumWindow::RenderImage() {
    QImage image(size(), QImage::Format_RGB32);
    image.fill(palette().color(QPalette::Window));
    // Draws the dialog with its children, so the status bar is included, unlike in WritePicture.
    render(&image);
    return image;
}

bool AmplitudeSpectrumWindow::WritePicture(const QString& path) const {
    return WritePicture(path, FigureChoice{});
}

bool AmplitudeSpectrumWindow::WritePicture(const QString& path, const FigureChoice& choice) const {
    // The extension decides the format, and an unknown one returns false before anything is
    // written.
    const std::optional<ImageFormat> format = ImageFormatOfPath(path.toStdString());
    if (!format)
        return false;
    const bool bPrint = choice.style == FigureStyle::Print;
    // A copy, so the print colours do not reach the window's own painting.
    ColourSettings colours = m_colours;
    QColor surround = palette().color(QPalette::Window);
    QColor text = palette().color(QPalette::WindowText);
    if (bPrint) {
        colours.background = MakeColour(255, 255, 255);
        colours.waveform = MakeColour(0, 0, 0);
        surround = Qt::white;
        text = Qt::black;
    }
    const int nTitle = FigureTitleHeight(choice.title);
    // The title is added above the canvas rather than taken from it: a canvas of 1000 x 770 with a
    // title 24 high gives 1000 x 794.
    const QSize size = m_pCanvas->size() + QSize(0, nTitle);
    return WritePictureFile(path, *format, size, [&](QPainter& painter) {
        painter.fillRect(QRect(QPoint(0, 0), size), surround);
        PaintFigureTitle(painter, size.width(), choice.title, surround, text);
        // Moves the origin below the title, so the scene keeps its window coordinates.
        painter.translate(0, nTitle);
        // The scene is drawn anew instead of copying the cached image, so vector formats receive
        // lines and text rather than pixels. A rubber band in progress is not part of it.
        PaintSpectrumScene(painter, BuildSpectrumScene(m_spectrum), colours, SpectrumFont());
    });
}

void AmplitudeSpectrumWindow::ExportChosen() {
    QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("Export Image"), QString(),
        QStringLiteral("PNG image (*.png);;SVG drawing (*.svg);;PDF document (*.pdf)"));
    // An empty path means that the file dialog was cancelled.
    if (path.isEmpty())
        return;
    // "spectrum" becomes "spectrum.png", while "run.3" counts as having the suffix "3" and keeps
    // its name.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".png");
    std::string message;
    // Tested here as well because WritePicture returns false for an unknown type and for a failed
    // write alike, and the two get different messages.
    if (!ImageFormatOfPath(path.toStdString()))
        message = UnknownImageTypeMessage(path.toStdString());
    else if (!WritePicture(path))
        message = "Cannot write " + path.toStdString();
    if (!message.empty())
        QMessageBox::information(this, QCoreApplication::applicationName(),
                                 QString::fromStdString(message));
}

void AmplitudeSpectrumWindow::SetStatusText(std::string_view text) {
    m_pStatusPane->setText(QString::fromLatin1(text.data(), qsizetype(text.size())));
}

void AmplitudeSpectrumWindow::InvalidateAll() {
    m_pCanvas->SceneChanged();
    m_pCanvas->update();
}

void AmplitudeSpectrumWindow::InvalidateRect(const Rect& rc) {
    // The whole cached picture is dropped and rebuilt, though only the given rectangle is copied
    // to the screen.
    m_pCanvas->SceneChanged();
    m_pCanvas->update(rc.left, rc.top, rc.Width(), rc.Height());
}

// The band is not in the cached picture, so the picture stays valid: repainting the old rectangle
// erases the band and repainting the new one draws it. Empty rectangles are skipped.
void AmplitudeSpectrumWindow::BandChanged(const Rect& rcOld, const Rect& rcNew) {
    for (const Rect& rc : {rcOld, rcNew})
        if (rc.Width() > 0 && rc.Height() > 0)
            m_pCanvas->update(rc.left, rc.top, rc.Width(), rc.Height());
}

void AmplitudeSpectrumWindow::StartScrollTimer() {
    // On a running timer this starts the period over.
    m_scrollTimer.start();
}

void AmplitudeSpectrumWindow::StopScrollTimer() {
    m_scrollTimer.stop();
}

}  // namespace tremvik
