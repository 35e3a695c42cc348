// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dsp/AmplitudeSpectrumPainter.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPen>

#include "ui/shell/QtColour.h"

namespace tremvik {

namespace {

const QColor kGridColour(210, 210, 180);
const QColor kGridDashColour(168, 168, 136);

// Width 0 makes a cosmetic pen in Qt: the line stays one pixel wide whatever scale the painter
// has.
QPen PenFor(ScenePen pen, const ColourSettings& colours) {
    switch (pen) {
        case ScenePen::Grid:
            return QPen(kGridColour, 0);
        case ScenePen::GridDashed: {
            QPen dashed(kGridDashColour, 0, Qt::CustomDashLine);
            // Four units drawn, two left open, measured in pen widths.
            dashed.setDashPattern({4, 2});
            return dashed;
        }
        case ScenePen::Waveform:
            return QPen(ToQColor(colours.waveform), 0);
        case ScenePen::Black:
            break;
    }
    // Black leaves the switch to end here, as would a value without a case of its own.
    return QPen(Qt::black, 0);
}

// The platform's lines stop one pixel before their end point.
QLine LineWithoutEnd(Point from, Point to) {
    const int dx = to.x - from.x, dy = to.y - from.y;
    // QLine includes its end point, so the end moves back one step along each axis on which the
    // line runs: (10,5) to (20,5) becomes (10,5) to (19,5). An axis without movement stays as it
    // is.
    const int ex = dx == 0 ? 0 : (dx > 0 ? 1 : -1), ey = dy == 0 ? 0 : (dy > 0 ? 1 : -1);
    return QLine(from.x, from.y, to.x - ex, to.y - ey);
}

}  // namespace

QFont SpectrumFont() {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    // A size in pixels rather than points keeps the text the same height at any screen resolution.
    font.setPixelSize(11);
    return font;
}

void PaintSpectrumScene(QPainter& painter, const std::vector<SceneItem>& scene,
                        const ColourSettings& colours, const QFont& font) {
    // Paired with the restore at the end, so the caller gets back its own pen, brush, font and
    // render hints.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setFont(font);
    const QFontMetrics metrics(font);
    const QColor background = ToQColor(colours.background);
    const QColor waveform = ToQColor(colours.waveform);
    for (const SceneItem& item : scene) {
        switch (item.kind) {
            case SceneItem::Kind::FilledRect:
                // Outline on the rectangle's edge pixels, the brush inside.
                painter.setPen(QPen(Qt::black, 0));
                painter.setBrush(background);
                // An outline drawn by drawRect covers one pixel more than the width passed in,
                // hence the - 1: a Width() of 100 passes 99 and covers 100 columns.
                painter.drawRect(item.rc.left, item.rc.top, item.rc.Width() - 1,
                                 item.rc.Height() - 1);
                // Without this reset, a later Frame item would be filled with the background and
                // hide what it surrounds.
                painter.setBrush(Qt::NoBrush);
                break;
            case SceneItem::Kind::Line:
                painter.setPen(PenFor(item.pen, colours));
                painter.drawLine(LineWithoutEnd(item.from, item.to));
                break;
            case SceneItem::Kind::Text:
                painter.setPen(Qt::black);
                // The item's y is the top of the text while drawText expects the baseline, so the
                // font's ascent is added.
                painter.drawText(
                    item.from.x, item.from.y + metrics.ascent(),
                    QString::fromLatin1(item.text.data(), qsizetype(item.text.size())));
                break;
            case SceneItem::Kind::Frame:
                painter.setPen(QPen(kGridColour, 0));
                painter.drawRect(item.rc.left, item.rc.top, item.rc.Width() - 1,
                                 item.rc.Height() - 1);
                break;
            case SceneItem::Kind::Polyline: {
                painter.setPen(QPen(waveform, 0));
                std::vector<QPoint> points;
                points.reserve(item.points.size());
                for (const Point& pt : item.points) points.emplace_back(pt.x, pt.y);
                // Every point joined to the next, and every point set, the last one too. A
                // steep line may end a pixel past its end point: the panel clips it.
                painter.save();
                // The clip belongs to this curve alone; the inner save and restore keep it from
                // cutting off later items.
                painter.setClipRect(item.rc.left, item.rc.top, item.rc.Width(), item.rc.Height());
                if (points.size() > 1)
                    painter.drawPolyline(points.data(), static_cast<int>(points.size()));
                // A curve of a single point has no line to draw and shows through this call alone.
                painter.drawPoints(points.data(), static_cast<int>(points.size()));
                painter.restore();
                break;
            }
        }
    }
    painter.restore();
}

}  // namespace tremvik
