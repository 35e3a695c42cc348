#pragma once

class QPainter;
class QFont;

namespace tremvik {

struct TremvikState;

// Paints the plot area from the state, in the main window's client coordinates: background,
// strip frames and labels, cursor line, amplitude text, readouts, traces (the selection in the
// References colour), pick markers and the border under the toolbar. The plot widget, the
// --render form and the benchmarks all paint through this one function.
void PaintPlot(QPainter& painter, const TremvikState& state);

// The font of the plot's texts: the application font at a fixed pixel size.
QFont PlotFont();

}  // namespace tremvik
