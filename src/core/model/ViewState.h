// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/model/TraceUnits.h"

#include "core/base/Instant.h"
#include "core/model/FigureStyle.h"
#include "core/model/Geometry.h"

namespace tremvik {

enum InteractionMode : int {
    ModeNone = 0,
    ModeInsertP = 1,
    ModeInsertS = 2,
    ModeInsertCoda = 3,
    ModeZoomArea = 10,
    ModeSelect = 11,
};

// One horizontal strip of the plot area, in window pixels, with its channel statistics.
struct ChannelStrip {
    int nTop = 0, nBottom = 0, nLeft = 0, nRight = 0, nWidth = 0, nHeight = 0, nCentre = 0;
    // nHeight and nCentre are the trace's, which ends at nTraceBottom; the spectrogram fills
    // [nSpectrogramTop, nSpectrogramBottom) (empty while View > Spectrogram is off).
    int nTraceBottom = 0, nSpectrogramTop = 0, nSpectrogramBottom = 0;
    std::string label;    // user text, at most 29 characters
    std::string readout;  // data-trace readout, at most 29 characters
    int nMin = 0, nMax = 0, nMean = 0, nRange = 0;
    int nEdgeCounts = 0;  // this strip's half-strip excursion in counts (its own or the common)
    double dCountsPerPixel = 1.0;  // at zoom 1 (divide by dYZoom for the shown scale)
    double dPerCount = 1.0;        // the channel's value of one count
    ChannelUnitScale unit;         // what a count of the shown trace is (View > Units)
};

// The loaded sample under the pointer and its instant.
struct CursorTime {
    int nSample = 0;
    Instant instant;
};

struct ViewState {
    int nDecimation = 0;
    int nDecimationMax = 0;
    int nMagnification = 1;
    double dYZoom = 0.0;
    int nYZoomBudget = 0;
    // The next Rescale sets nYZoomBudget from the largest range: at start-up and whenever
    // dYZoom goes back to 1.0 (a load, Zoom All, Zoom Normal).
    bool bSetYZoomBudget = true;
    int nScrollPos = 0;
    int nScrollMax = 0;
    int nPlotCount = 0;
    int nEdgeCounts = 0;
    double dPerCount = 1.0;  // of every channel shown; 0 when the channels differ
    InteractionMode nMode = ModeNone;
    bool bCursorArmed = false;
    std::uint8_t nCursorKind = 0;  // 2 area modes, 3 pick modes
    bool bPickCursor = false;
    int nCursorX = 0, nPrevCursorX = 0;
    Point ptAreaStart, ptAreaLast;
    bool bAreaDragged = false;
    bool bRubberBand = false;  // the drag's rectangle from ptAreaStart to ptAreaLast is shown
    bool bSelection = false;
    int nSelStart = 0, nSelEnd = 0, nSelCount = 0;
    bool bCounts = false, bVoltage = false, bDataTrace = false;
    CursorTime cursorTime;
    bool bViewReady = false;
    bool bTimeAxis = true;         // View > "Time Axis"
    bool bSeparateScales = false;  // View > "Scale Channels Separately"
    bool bSpectrogram = false;     // View > "Spectrogram": in place of each strip's trace
    bool bSpectrogramLog = false;  // View > "Spectrogram Log Frequency"
    // View > "Spectrogram Settings...": under each strip's trace instead of in its place, and
    // the samples of each segment.
    bool bSpectrogramUnder = false;
    int nSpectrogramSegment = 256;
    FigureStyle figureStyle = FigureStyle::Screen;  // File > "Figure Style"
    Rect rcClient;  // the main window's client rectangle as last laid out
    Rect rcPlot;
    int nStrips = 3;  // strips shown: one per channel of the recording
    std::array<ChannelStrip, 3> aStrip;
    std::array<Rect, 3> rcReadout;
    Rect rcAmplitude;
};

}  // namespace tremvik
