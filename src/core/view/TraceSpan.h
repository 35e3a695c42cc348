// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/model/ChannelUnits.h"
#include "core/model/PhasePick.h"
#include "core/model/ViewState.h"

namespace tremvik {

struct TremvikState;
struct ViewState;

// The plotted points one repaint draws: indexes nFirst .. nLast - 1 of `plotted`, point k at
// window x = ((k - nFirst) / nPointsPerBlock) * nMagnification. Never reaches past nPlotCount,
// and stops after the first block right of the client area (its joining line is visible).
struct TraceSpan {
    int nFirst = 0;
    int nLast = 0;
    int nPointsPerBlock = 1;
    int nMagnification = 1;

    bool Empty() const { return nLast <= nFirst; }
    int XOf(int k) const { return ((k - nFirst) / nPointsPerBlock) * nMagnification; }
};

TraceSpan VisibleTraceSpan(const TremvikState& state);

// Plotted points from the selection's start to its end, inclusive, in the References colour.
struct SelectionSpan {
    bool bActive = false;
    std::uint32_t nLow = 0, nHigh = 0;
    bool Contains(int k) const {
        return bActive && nLow <= static_cast<std::uint32_t>(k) &&
               static_cast<std::uint32_t>(k) <= nHigh;
    }
};

SelectionSpan PlottedSelection(const ViewState& view);

// Window columns [first, last] of the filled stretches of a channel within the span.
std::vector<std::pair<int, int>> FilledColumns(const TremvikState& state, const TraceSpan& span,
                                               int nChannel);
// The same for the stretches the data cover twice.
std::vector<std::pair<int, int>> OverlapColumns(const TremvikState& state, const TraceSpan& span,
                                                int nChannel);
// The legend of a strip that shows filled or overlapping stretches; empty when it shows none.
std::string StretchLegendText(bool bFilled, bool bOverlap);

// Column of a pick's marker line, when the pick is placed and its block is drawn.
std::optional<int> PickMarkerX(const TremvikState& state, const TraceSpan& span, Phase phase);
// The same for any loaded sample.
std::optional<int> SampleMarkerX(const TremvikState& state, const TraceSpan& span,
                                 long long nSample);

// Columns [first, last] of a snapped pick's uncertainty (its stretch clipped to the span), when
// its marker is drawn.
std::optional<std::pair<int, int>> PickUncertaintyColumns(const TremvikState& state,
                                                          const TraceSpan& span, Phase phase);

// The Wood-Anderson amplitude of the picks on its channel's strip: its column, the strip's
// top and bottom, and "A = 123.4 nm" (magnification 1); nothing when it is not shown.
struct AmplitudeMarker {
    int x = 0, nTop = 0, nBottom = 0;
    std::string text;
};
std::optional<AmplitudeMarker> AmplitudeMarkerOf(const TremvikState& state, const TraceSpan& span);

// " Amplitude = \xB1 %d counts" or "... uVolts"; empty while neither is switched on.
std::string AmplitudeText(const ViewState& view);
// "  [m/s]" after a strip's label while its trace is in a unit; empty in counts.
std::string StripUnitText(const ChannelStrip& strip);
// Two significant digits, the exponent without padding: "2.3e-6", "0.012", "1.5e+2" as "1.5e2".
std::string UnitValueText(double dValue);
// The channels' values of one count into the view's strips and their common one.
void SetAmplitudeUnits(ViewState& view, const RecordingUnits& units, int nChannels);
// A value of a channel counted at another scale than 1, as " 3.1e-6" or " 250".
std::string ScaledValueText(double dValue);
// The same for strip nStrip's own scale (the channels' scales may differ).
std::string AmplitudeText(const ViewState& view, int nStrip);

}  // namespace tremvik
