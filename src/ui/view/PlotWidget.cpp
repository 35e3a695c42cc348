// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/view/PlotWidget.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>

#include "core/commands/MouseInteraction.h"
#include "core/model/TremvikState.h"
#include "ui/view/PlotPainter.h"

namespace tremvik {

// Shows the plot and hands input on through callbacks, each of which may be left unset. Painting
// reads the state by reference, so the state must outlive the widget. Client rows and widget rows
// differ by m_nClientTop, which painting and invalidation both subtract.
PlotWidget::PlotWidget(const TremvikState& state, QWidget* parent)
    : QWidget(parent), m_state(state) {
    setObjectName(QStringLiteral("PlotWidget"));
    // Every pixel is painted from the state; nothing to erase first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, Qt sends moves only while a button is held.
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
}

void PlotWidget::InvalidateClientRect(const Rect& rc) {
    // With m_nClientTop 40, client row 100 is widget row 60.
    update(QRect(rc.left, rc.top - m_nClientTop, rc.Width(), rc.Height()));
}

void PlotWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.translate(0, -m_nClientTop);
    PaintPlot(painter, m_state);
    if (m_state.view.bRubberBand) {
        // Inverted, so that it shows on any colour.
        const Rect rc = RubberBandRect(m_state.view);
        // This mode inverts the pixels already there and ignores the pen's colour, so it must
        // follow PaintPlot.
        painter.setCompositionMode(QPainter::RasterOp_NotDestination);
        painter.setPen(QPen(Qt::white, 0));
        painter.setBrush(Qt::NoBrush);
        // A one-pixel outline covers one column and row more than the rectangle's size, hence the
        // - 1.
        painter.drawRect(QRect(rc.left, rc.top, rc.Width() - 1, rc.Height() - 1));
    }
}

void PlotWidget::mousePressEvent(QMouseEvent* pEvent) {
    if (onMouse)
        onMouse(pEvent);
}

void PlotWidget::mouseMoveEvent(QMouseEvent* pEvent) {
    if (onMouse)
        onMouse(pEvent);
}

void PlotWidget::mouseReleaseEvent(QMouseEvent* pEvent) {
    if (onMouse)
        onMouse(pEvent);
}

void PlotWidget::wheelEvent(QWheelEvent* pEvent) {
    constexpr int kNotch = 120;
    m_wheelRest += pEvent->angleDelta();
    // Division truncates towards zero, so both directions behave alike: -150 gives one notch of -1
    // and leaves -30 for the next event.
    const int nY = m_wheelRest.y() / kNotch;
    const int nX = m_wheelRest.x() / kNotch;
    m_wheelRest -= QPoint(nX * kNotch, nY * kNotch);
    if ((nY != 0 || nX != 0) && onWheel)
        onWheel(nY, nX, pEvent->modifiers(), pEvent->position().toPoint().x());
    // Accepted even when no whole notch is reached, so the parent does not get the event too.
    pEvent->accept();
}

void PlotWidget::resizeEvent(QResizeEvent* pEvent) {
    QWidget::resizeEvent(pEvent);
    if (onGeometryChanged)
        onGeometryChanged();
}

void PlotWidget::moveEvent(QMoveEvent* pEvent) {
    QWidget::moveEvent(pEvent);
    if (onGeometryChanged)
        onGeometryChanged();
}

}  // namespace tremvik
