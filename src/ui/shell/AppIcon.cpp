// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/shell/AppIcon.h"

#include <QPainter>

#include <cmath>

namespace tremvik {

// Draws a yellow trace on black as short lines from column to column, scaled from a 64 by 48
// design so that other sizes show the same wave.
QPixmap AppPicture(int nWidth, int nHeight) {
    QPixmap pixmap(nWidth, nHeight);
    pixmap.fill(Qt::black);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(255, 255, 0), 1.2));
    const double xScale = 64.0 / nWidth;
    const double yScale = nHeight / 48.0;
    const double yMid = nHeight / 2.0;
    QPointF prev(0, yMid);
    for (int x = 1; x < nWidth; ++x) {
        const double t = x * xScale;
        // The amplitude jumps from 1.5 to 20 at t = 18 and is down to about 7.4 at t = 30.
        const double a = t < 18 ? 1.5 : 20.0 * std::exp(-(t - 18) / 12.0);
        const QPointF pt(x, yMid + yScale * a * std::sin(t * 1.9));
        p.drawLine(prev, pt);
        prev = pt;
    }
    return pixmap;
}

}  // namespace tremvik
