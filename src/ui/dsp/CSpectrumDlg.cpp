/*
 * Shows the amplitude spectra of a stretch in a modal dialog, with a canvas for the panels above a
 * status bar. The canvas forwards mouse input to the core spectrum functions, handing them
 * m_spectrum and the dialog, whose methods set the status text, request repaints and run the
 * scroll timer. A change to the panels discards the canvas's cached image, and the next paint
 * rebuilds it from m_spectrum; the rubber band is drawn over that image and leaves it valid. After
 * a resize, the layout has to be renewed before the scale is computed from it.
 */
#include "ui/dsp/CSpectrumDlg.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStatusBar>

#include "core/dsp/AmplitudeSpectrum.h"
#include "core/dsp/AmplitudeSpectrumScene.h"
#include "core/model/TremvikState.h"
#include "ui/dsp/AmplitudeSpectrumPainter.h"

namespace tremvik {

// The drawing surface over the whole window above the status bar; window coordinates.
class SpectrumCanvas : public QWidget {
public:
    explicit SpectrumCanvas(CSpectrumDlg& dlg) : QWidget(&dlg), m_dlg(dlg) {
        // Needed for moves without a button held, which Qt otherwise does not report.
        setMouseTracking(true);
        // Tells Qt not to clear the background, which is sound because paintEvent copies an image
        // covering the whole canvas.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    // The null image's size of 0 x 0 differs from the canvas's, so Scene() rebuilds at the next
    // paint.
    void SceneChanged() { m_scene = QImage(); }

    QImage& Scene() {
        // The picture is made once per change of the spectrum; the rubber band goes on top.
        if (m_scene.size() != size()) {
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
        painter.drawImage(pEvent->rect(), Scene(), pEvent->rect());
        const SpectrumWindowState& s = m_dlg.m_spectrum;
        if (s.bDragging) {
            // Inverted, so that the band shows on any colour.
            painter.setCompositionMode(QPainter::RasterOp_NotDestination);
            // The colour has no effect in this mode; the pen just selects the pixels to invert.
            painter.setPen(QPen(Qt::white, 0));
            painter.setBrush(Qt::NoBrush);
            const Rect rc = BandRect(s.ptPress, s.ptBandCorner);
            // The outline covers one pixel more than the size passed in, so a band 50 wide passes
            // 49.
            painter.drawRect(rc.left, rc.top, rc.Width() - 1, rc.Height() - 1);
        }
    }

    void mousePressEvent(QMouseEvent* pEvent) override {
        if (pEvent->button() == Qt::LeftButton)
            SpectrumLeftButtonDown(m_dlg.m_spectrum, m_dlg, PointOf(pEvent));
    }

    void mouseMoveEvent(QMouseEvent* pEvent) override {
        // The button state lets the receiver tell a drag from a plain move.
        SpectrumMouseMove(m_dlg.m_spectrum, m_dlg, PointOf(pEvent),
                          (pEvent->buttons() & Qt::LeftButton) != 0);
    }

    void mouseReleaseEvent(QMouseEvent* pEvent) override {
        if (pEvent->button() == Qt::LeftButton)
            SpectrumLeftButtonUp(m_dlg.m_spectrum, m_dlg, PointOf(pEvent));
        else if (pEvent->button() == Qt::RightButton)
            SpectrumRightButtonUp(m_dlg.m_spectrum, m_dlg);
    }

private:
    static Point PointOf(const QMouseEvent* pEvent) {
        // Canvas and dialog share their top left corner, so this is a window coordinate as well.
        const QPoint pt = pEvent->position().toPoint();
        return {pt.x(), pt.y()};
    }

    CSpectrumDlg& m_dlg;
    QImage m_scene;
};

CSpectrumDlg::CSpectrumDlg(const TremvikState& state, const SpectrumStretch& stretch, QSize size,
                           QWidget* parent)
    : QDialog(parent), m_colours(state.colours) {
    setWindowTitle(QStringLiteral("Spectrum"));
    setModal(true);
    m_pCanvas = new SpectrumCanvas(*this);
    m_pStatusBar = new QStatusBar(this);
    m_pStatusBar->setSizeGripEnabled(false);
    m_pStatusPart = new QLabel(m_pStatusBar);
    m_pStatusPart->setFixedWidth(400);
    m_pStatusBar->addWidget(m_pStatusPart);
    m_scrollTimer.setInterval(kSpectrumScrollPeriodMs);
    // The timer runs only between StartScrollTimer and StopScrollTimer; each tick may change the
    // state and call back into the dialog.
    connect(&m_scrollTimer, &QTimer::timeout, this,
            [this] { SpectrumTimer(m_spectrum, *this, kSpectrumScrollTimer); });

    resize(size);
    InitialiseSpectrumWindow(m_spectrum, state, stretch, {0, 0, size.width(), size.height()},
                             kStatusHeight);
    // Places the children now, since Qt delays a hidden dialog's resize event until it is shown.
    ApplyGeometry(size);
    SetStatusText("Ready");
}

CSpectrumDlg::~CSpectrumDlg() = default;

QString CSpectrumDlg::StatusText() const {
    return m_pStatusPart->text();
}

QWidget* CSpectrumDlg::Canvas() const {
    return m_pCanvas;
}

void CSpectrumDlg::ApplyGeometry(QSize size) {
    // The clamp keeps the height from going negative when the window is lower than the status bar.
    m_pCanvas->setGeometry(0, 0, size.width(), std::max(size.height() - kStatusHeight, 0));
    m_pStatusBar->setGeometry(0, size.height() - kStatusHeight, size.width(), kStatusHeight);
    m_pCanvas->SceneChanged();
}

void CSpectrumDlg::resizeEvent(QResizeEvent* pEvent) {
    QDialog::resizeEvent(pEvent);
    const QSize size = this->size();
    // The panels follow the window; their height sets the scale.
    LayoutSpectrum(m_spectrum, {0, 0, size.width(), size.height()}, kStatusHeight);
    // A state that is not ready gets the new layout but no scale.
    if (m_spectrum.bReady)
        ScaleSpectrum(m_spectrum);
    ApplyGeometry(size);
    m_pCanvas->update();
}

void CSpectrumDlg::keyPressEvent(QKeyEvent* pEvent) {
    // Esc or Enter closes the window, as the dialog has no buttons.
    if (pEvent->key() == Qt::Key_Return || pEvent->key() == Qt::Key_Enter) {
        // Enter is caught here; Esc is left to QDialog, which rejects as well.
        reject();
        return;
    }
    QDialog::keyPressEvent(pEvent);
}

QImage CSpectrumDlg::RenderImage() {
    QImage image(size(), QImage::Format_RGB32);
    image.fill(palette().color(QPalette::Window));
    render(&image);
    return image;
}

void CSpectrumDlg::SetStatusText(std::string_view text) {
    m_pStatusPart->setText(QString::fromLatin1(text.data(), qsizetype(text.size())));
}

void CSpectrumDlg::InvalidateAll() {
    m_pCanvas->SceneChanged();
    m_pCanvas->update();
}

void CSpectrumDlg::InvalidateRect(const Rect& rc) {
    // Rebuilds the whole picture but repaints only this part of the canvas.
    m_pCanvas->SceneChanged();
    m_pCanvas->update(rc.left, rc.top, rc.Width(), rc.Height());
}

// Repaints where the band was and where it is now, without discarding the picture; the empty
// rectangles are left out.
void CSpectrumDlg::BandChanged(const Rect& rcOld, const Rect& rcNew) {
    for (const Rect& rc : {rcOld, rcNew})
        if (rc.Width() > 0 && rc.Height() > 0)
            m_pCanvas->update(rc.left, rc.top, rc.Width(), rc.Height());
}

void CSpectrumDlg::StartScrollTimer() {
    m_scrollTimer.start();
}

void CSpectrumDlg::StopScrollTimer() {
    m_scrollTimer.stop();
}

}  // namespace tremvik
