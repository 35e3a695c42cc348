// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/view/TraceSpan.h"

#include <algorithm>
#include <cstdio>

#include "core/model/TremvikState.h"
#include "core/view/ViewOperations.h"

namespace tremvik {

// Turns the view's scroll position, decimation and magnification into what a repaint draws: the
// range of plotted points, the window columns of picks and stretches, and the texts beside them.
// VisibleTraceSpan comes first, since the column functions take its TraceSpan and place their
// results with XOf. Samples become points by one rule, sample / nDecimation * points per block, so
// marks land on the block that holds their sample. SetAmplitudeUnits stores the scales that the
// AmplitudeText overloads read.
TraceSpan VisibleTraceSpan(const TremvikState& state) {
    const ViewState& view = state.view;
    TraceSpan span;
    span.nPointsPerBlock = PointsPerBlock(view);
    span.nMagnification = std::max(view.nMagnification, 1);
    const long long ppb = span.nPointsPerBlock;
    // The shortest plotted buffer limits the count too, so an index below nPlot is valid in all of
    // them.
    long long nPlot = std::max(view.nPlotCount, 0);
    for (const SampleArray& plotted : state.buffers.plotted)
        nPlot = std::min<long long>(nPlot, plotted.size());
    const long long first = std::clamp<long long>(view.nScrollPos, 0, nPlot);

    long long end = nPlot;
    if (nPlot / ppb > view.aStrip[0].nWidth)
        end = std::min(view.aStrip[0].nWidth * ppb + first, nPlot);
    // Blocks at x up to the client's right edge; later ones are all outside.
    const long long nVisibleBlocks = std::max(view.rcClient.right, 0) / span.nMagnification + 1;
    // With right = 100, magnification 4, 2 points per block and first = 10 there are 100 / 4 + 1 =
    // 26 blocks, so end is at most 62 and the last block starts at x = 100.
    end = std::min(end, first + nVisibleBlocks * ppb);
    // The loop runs whole blocks from `first`; a block cut by `end` is finished, but no point
    // at or past nPlotCount is read.
    const long long nBlocks = (std::max(end - first, 0LL) + ppb - 1) / ppb;
    span.nFirst = static_cast<int>(first);
    span.nLast = static_cast<int>(std::min(first + nBlocks * ppb, nPlot));
    return span;
}

SelectionSpan PlottedSelection(const ViewState& view) {
    SelectionSpan sel;
    // A decimation below 1 turns the selection off, which keeps the divisions below away from
    // zero.
    sel.bActive = view.bSelection && view.nDecimation >= 1;
    if (!sel.bActive)
        return sel;
    const std::uint32_t d = static_cast<std::uint32_t>(view.nDecimation);
    const std::uint32_t ppb = static_cast<std::uint32_t>(PointsPerBlock(view));
    // Each end becomes the first point of the block that holds its sample: with d = 4 and 2 points
    // per block, samples 10 and 21 give points 4 and 10.
    sel.nLow = static_cast<std::uint32_t>(view.nSelStart) / d * ppb;
    sel.nHigh = static_cast<std::uint32_t>(view.nSelEnd) / d * ppb;
    return sel;
}

namespace {

std::vector<std::pair<int, int>> StretchColumns(const TremvikState& state, const TraceSpan& span,
                                                int nChannel,
                                                const std::vector<MiniSeedStretch>& stretches) {
    std::vector<std::pair<int, int>> columns;
    const long long d = state.view.nDecimation;
    if (d < 1 || span.Empty())
        return columns;
    for (const MiniSeedStretch& g : stretches) {
        // nChannel counts from 0, the stretches' channels from 1. An empty stretch has no last
        // sample, so the formula for nLast would not hold for it.
        if (g.nChannel != static_cast<std::uint32_t>(nChannel + 1) || g.nCount == 0)
            continue;
        const long long nFirst = static_cast<long long>(g.nFirst) / d * span.nPointsPerBlock;
        const long long nLast =
            static_cast<long long>(g.nFirst + g.nCount - 1) / d * span.nPointsPerBlock;
        if (nLast < span.nFirst || nFirst >= span.nLast)
            continue;
        const int k0 = static_cast<int>(std::max<long long>(nFirst, span.nFirst));
        const int k1 = static_cast<int>(std::min<long long>(nLast, span.nLast - 1));
        // The right column is the last one its block covers: at magnification 4 a block at x = 8
        // fills columns 8 to 11.
        columns.emplace_back(span.XOf(k0), span.XOf(k1) + std::max(span.nMagnification - 1, 0));
    }
    return columns;
}

}  // namespace

std::vector<std::pair<int, int>> FilledColumns(const TremvikState& state, const TraceSpan& span,
                                               int nChannel) {
    return StretchColumns(state, span, nChannel, state.filled);
}

std::vector<std::pair<int, int>> OverlapColumns(const TremvikState& state, const TraceSpan& span,
                                                int nChannel) {
    return StretchColumns(state, span, nChannel, state.overlapped);
}

std::string StretchLegendText(bool bFilled, bool bOverlap) {
    std::string text;
    if (bFilled)
        text = "amber: no data, filled";
    if (bOverlap)
        text += std::string(text.empty() ? "" : "   ") + "violet: overlap, first record shown";
    return text;
}

std::optional<int> SampleMarkerX(const TremvikState& state, const TraceSpan& span, long long s) {
    const int d = state.view.nDecimation;
    // Integer division truncates towards zero, so without this test sample -1 at d = 4 would be
    // marked at point 0.
    if (s < 0 || d < 1)
        return std::nullopt;
    // Sample 10 with d = 4 and 2 points per block is point 4; in a span starting at point 2 with
    // magnification 3 it stands at x = 3.
    const long long k = static_cast<long long>(s / d) * span.nPointsPerBlock;
    if (k < span.nFirst || k >= span.nLast)
        return std::nullopt;
    return span.XOf(static_cast<int>(k));
}

std::optional<int> PickMarkerX(const TremvikState& state, const TraceSpan& span, Phase phase) {
    return SampleMarkerX(state, span, state.picks[phase].nSample);
}

std::optional<AmplitudeMarker> AmplitudeMarkerOf(const TremvikState& state, const TraceSpan& span) {
    const std::optional<AmplitudeMeasurement>& a = state.units.amplitude;
    // Only channels 0 to 2 have an entry in aStrip, so this test must precede the indexing below.
    if (!a || a->nChannel > 2)
        return std::nullopt;
    const std::optional<int> x = SampleMarkerX(state, span, a->nSample);
    if (!x)
        return std::nullopt;
    const ChannelStrip& strip = state.view.aStrip[a->nChannel];
    char sz[48];
    std::snprintf(sz, sizeof sz, "A = %.4g nm", a->dAmplitudeNm);
    return AmplitudeMarker{*x, strip.nTop, strip.nBottom, sz};
}

std::string StripUnitText(const ChannelStrip& strip) {
    return strip.unit.InCounts() ? std::string() : "  [" + strip.unit.unit + "]";
}

std::string UnitValueText(double dValue) {
    char sz[40];
    std::snprintf(sz, sizeof sz, "%.2g", dValue);
    std::string s = sz;
    // "2.3e-06" as "2.3e-6".
    if (const auto e = s.find('e'); e != std::string::npos) {
        // k moves to the first exponent digit. Zeros are erased only while another digit follows,
        // so one digit remains; the plus goes last. 150 prints as "1.5e+02" and ends as "1.5e2".
        std::size_t k = e + 1;
        if (k < s.size() && (s[k] == '-' || s[k] == '+'))
            ++k;
        while (k + 1 < s.size() && s[k] == '0') s.erase(k, 1);
        if (s[e + 1] == '+')
            s.erase(e + 1, 1);
    }
    return s;
}

std::optional<std::pair<int, int>> PickUncertaintyColumns(const TremvikState& state,
                                                          const TraceSpan& span, Phase phase) {
    const PhasePick& pick = state.picks[phase];
    const int d = state.view.nDecimation;
    // A marker that is drawn also proves the span is not empty, so the clamp in column() gets its
    // bounds in order.
    if (!pick.bSnapped || !PickMarkerX(state, span, phase) || d < 1)
        return std::nullopt;
    auto column = [&](long long nSample) {
        const long long k = std::clamp<long long>(std::max(nSample, 0LL) / d * span.nPointsPerBlock,
                                                  span.nFirst, span.nLast - 1);
        return span.XOf(static_cast<int>(k));
    };
    // A pick at 100 with 8 samples below and 12 above runs from 92 to 112; at d = 4 and 2 points
    // per block these are points 46 and 56 before clipping.
    return std::pair{column(static_cast<long long>(pick.nSample) - pick.nLowerSamples),
                     column(static_cast<long long>(pick.nSample) + pick.nUpperSamples)};
}

namespace {

// A channel in a unit shows its value in it; a channel of another scale than 1 its true value,
// whether counts or voltage is asked for (the file gives no volts per count).
std::string AmplitudeTextOf(const ViewState& view, int nEdgeCounts, double dPerCount,
                            const ChannelUnitScale& unit) {
    char sz[64] = {};
    if ((view.bCounts || view.bVoltage) && !unit.InCounts())
        return " Amplitude = \xB1 " + UnitValueText(nEdgeCounts * unit.dScale) + " " + unit.unit;
    // No space after the sign here, because ScaledValueText starts with one. A scale of 0 or less
    // falls through to the plain texts below.
    if ((view.bCounts || view.bVoltage) && dPerCount != 1.0 && dPerCount > 0.0)
        return " Amplitude = \xB1" + ScaledValueText(nEdgeCounts * dPerCount);
    // Counts win when both flags are set, and with neither sz stays empty. The microvolt value is
    // capped before the cast, since a double beyond the range of int has no defined conversion;
    // 1000 counts give 1192.
    if (view.bCounts)
        std::snprintf(sz, sizeof sz, " Amplitude = \xB1 %d counts", nEdgeCounts);
    else if (view.bVoltage)
        std::snprintf(sz, sizeof sz, " Amplitude = \xB1 %d uVolts",
                      static_cast<int>(std::min(nEdgeCounts * 1.192093, 2147483647.0)));
    return sz;
}

}  // namespace

std::string AmplitudeText(const ViewState& view) {
    // One scale for all strips: the unit of the channels when they share it; channels of
    // different scales share no value: their counts.
    const ChannelUnitScale& first = view.aStrip[0].unit;
    for (const ChannelStrip& s : view.aStrip)
        if (s.unit.unit != first.unit)
            return AmplitudeTextOf(view, view.nEdgeCounts, 1.0, {});
    // SetAmplitudeUnits leaves 0 in view.dPerCount when the channels' scales differ; it becomes 1
    // here, so no single channel's scale is applied to all.
    return AmplitudeTextOf(view, view.nEdgeCounts, view.dPerCount > 0.0 ? view.dPerCount : 1.0,
                           first);
}

// Passes the strip's own scale as it stands. nStrip is not checked and must be a valid index of
// aStrip.
std::string AmplitudeText(const ViewState& view, int nStrip) {
    return AmplitudeTextOf(view, view.aStrip[nStrip].nEdgeCounts, view.aStrip[nStrip].dPerCount,
                           view.aStrip[nStrip].unit);
}

void SetAmplitudeUnits(ViewState& view, const RecordingUnits& units, int nChannels) {
    view.dPerCount = units[0].dPerCount;
    for (int k = 0; k < 3; ++k) {
        view.aStrip[k].dPerCount = units[k].dPerCount;
        // Channels at or past nChannels do not count: scales 1, 1, 2 keep the common 1 for two
        // channels but give 0 for three. Once 0, the common scale stays 0.
        if (k < nChannels && units[k].dPerCount != view.dPerCount)
            view.dPerCount = 0.0;
    }
}

std::string ScaledValueText(double dValue) {
    return " " + UnitValueText(dValue);
}

}  // namespace tremvik
