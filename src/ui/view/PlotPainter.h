// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <QString>

class QPainter;
class QFont;

namespace tremvik {

struct FigureColours;
struct TremvikState;

// Paints the plot area from the state, in the main window's client coordinates: background,
// strip frames and labels, cursor line, amplitude text, readouts, traces (the selection in the
// References colour), pick markers and the border under the toolbar. The plot widget, the
// --render form and the benchmarks all paint through this one function.
void PaintPlot(QPainter& painter, const TremvikState& state);
// The same in the colours of a figure (the window's own for the Screen style).
void PaintPlot(QPainter& painter, const TremvikState& state, const FigureColours& colours);

// The plot area in client coordinates as a picture shows it: the strips, their labels and
// markers and the time axis, from the window's left edge to its right edge.
QRect PlotAreaRect(const TremvikState& state);

// The font of the plot's texts: the application font at a fixed pixel size.
QFont PlotFont();

}  // namespace tremvik
