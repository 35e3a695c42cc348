// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSize>
#include <QString>

#include <string>

#include "core/model/FigureStyle.h"

class QColor;
class QPainter;

namespace tremvik {

struct TremvikState;

// A figure of the plot area for a report: a title line above the strips, each strip with a
// scale bar and its value, in the colours of `style`. With an empty title the line is left out.
struct FigureChoice {
    FigureStyle style = FigureStyle::Screen;
    std::string title;
};

// The figure as File > "Export Image..." writes it: the view's style and the title of what
// it shows (station, date, start and end, filter, units).
FigureChoice FigureChoiceOfView(const TremvikState& state);

// The height of the title line in pixels (0 for an empty title).
int FigureTitleHeight(const std::string& title);
// The figure's size: the plot area's width, its height and the title line's.
QSize FigureSize(const TremvikState& state, const FigureChoice& choice);

// The title line across nWidth pixels at the top of a picture, in the given colours; nothing
// for an empty title.
void PaintFigureTitle(QPainter& painter, int nWidth, const std::string& title,
                      const QColor& background, const QColor& text);

// Paints the figure with its top-left corner at (0, 0).
void PaintFigure(QPainter& painter, const TremvikState& state, const FigureChoice& choice);

// The figure into a PNG, SVG or PDF file, the format chosen by the extension; texts stay texts
// in SVG and PDF. False when it cannot be written (or the extension names no such format), with
// *pNoMemory (when given) set when the picture itself could not be made.
bool WriteFigurePicture(const TremvikState& state, const QString& path, const FigureChoice& choice,
                        bool* pNoMemory = nullptr);

}  // namespace tremvik
