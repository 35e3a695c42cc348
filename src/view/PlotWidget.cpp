/*
 * Draws the plot from the state it refers to, shifts between client and widget coordinates by
 * m_nClientTop, and passes moves and resizes on through onGeometryChanged when that is set.
 */
#include "view/PlotWidget.h"

#include <QPaintEvent>
#include <QPainter>

#include "view/PlotPainter.h"

PlotWidget::PlotWidget(const TremvikState& state, QWidget* parent) : QWidget(parent), m_state(state)
{
    setObjectName(QStringLiteral("PlotWidget"));
    // Every pixel is painted from the state; nothing to erase first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, Qt sends mouse moves only while a button is held.
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
}

void PlotWidget::InvalidateClientRect(const Rect& rc)
{
    update(QRect(rc.left, rc.top - m_nClientTop, rc.Width(), rc.Height()));
}

void PlotWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Client row m_nClientTop lands on the widget's row 0.
    painter.translate(0, -m_nClientTop);
    PaintPlot(painter, m_state);
}

void PlotWidget::resizeEvent(QResizeEvent* pEvent)
{
    QWidget::resizeEvent(pEvent);
    if (onGeometryChanged)
        onGeometryChanged();
}

void PlotWidget::moveEvent(QMoveEvent* pEvent)
{
    QWidget::moveEvent(pEvent);
    if (onGeometryChanged)
        onGeometryChanged();
}
