// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

#include <functional>

#include "core/model/Geometry.h"

namespace tremvik {

struct TremvikState;

// The plot area of the main window. It paints the state through PaintPlot in the window's
// client coordinates: its own top row is client row ClientTop() (the toolbar's height, or 0
// before there is a toolbar). Mouse handlers map event positions with ToClient().
class PlotWidget : public QWidget {
    Q_OBJECT
public:
    PlotWidget(const TremvikState& state, QWidget* parent);

    void SetClientTop(int nTop) { m_nClientTop = nTop; }
    int ClientTop() const { return m_nClientTop; }
    Point ToClient(const QPoint& pos) const { return {pos.x(), pos.y() + m_nClientTop}; }
    void InvalidateClientRect(const Rect& rc);

    // Called after the widget has been moved or resized (the strips are laid out again).
    std::function<void()> onGeometryChanged;
    // Mouse presses, moves and releases over the plot (the mouse handling routes them).
    std::function<void(QMouseEvent*)> onMouse;
    // Whole wheel notches (120 eighths of a degree each; finer wheels add up to them), with
    // the modifiers and the pointer's column.
    std::function<void(int nNotchesY, int nNotchesX, Qt::KeyboardModifiers, int x)> onWheel;

protected:
    void paintEvent(QPaintEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;
    void moveEvent(QMoveEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseMoveEvent(QMouseEvent* pEvent) override;
    void mouseReleaseEvent(QMouseEvent* pEvent) override;
    void wheelEvent(QWheelEvent* pEvent) override;

private:
    const TremvikState& m_state;
    int m_nClientTop = 0;
    QPoint m_wheelRest;  // eighths of a degree not yet making a whole notch
};

}  // namespace tremvik
