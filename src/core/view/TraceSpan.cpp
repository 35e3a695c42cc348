// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/view/TraceSpan.h"

#include <algorithm>
#include <cstdio>

#include "core/model/TremvikState.h"
#include "core/view/ViewOperations.h"

namespace tremvik {

TraceSpan VisibleTraceSpan(const TremvikState& state) {
    const ViewState& view = state.view;
    TraceSpan span;
    span.nPointsPerBlock = PointsPerBlock(view);
    span.nMagnification = std::max(view.nMagnification, 1);
    const long long ppb = span.nPointsPerBlock;
    long long nPlot = std::max(view.nPlotCount, 0);
    for (const SampleArray& plotted : state.buffers.plotted)
        nPlot = std::min<long long>(nPlot, plotted.size());
    const long long first = std::clamp<long long>(view.nScrollPos, 0, nPlot);

    long long end = nPlot;
    if (nPlot / ppb > view.aStrip[0].nWidth)
        end = std::min(view.aStrip[0].nWidth * ppb + first, nPlot);
    // Blocks at x up to the client's right edge; later ones are all outside.
    const long long nVisibleBlocks = std::max(view.rcClient.right, 0) / span.nMagnification + 1;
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
    sel.bActive = view.bSelection && view.nDecimation >= 1;
    if (!sel.bActive)
        return sel;
    const std::uint32_t d = static_cast<std::uint32_t>(view.nDecimation);
    const std::uint32_t ppb = static_cast<std::uint32_t>(PointsPerBlock(view));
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
        if (g.nChannel != static_cast<std::uint32_t>(nChannel + 1) || g.nCount == 0)
            continue;
        const long long nFirst = static_cast<long long>(g.nFirst) / d * span.nPointsPerBlock;
        const long long nLast =
            static_cast<long long>(g.nFirst + g.nCount - 1) / d * span.nPointsPerBlock;
        if (nLast < span.nFirst || nFirst >= span.nLast)
            continue;
        const int k0 = static_cast<int>(std::max<long long>(nFirst, span.nFirst));
        const int k1 = static_cast<int>(std::min<long long>(nLast, span.nLast - 1));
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

std::optional<int> PickMarkerX(const TremvikState& state, const TraceSpan& span, Phase phase) {
    const int s = state.picks[phase].nSample;
    const int d = state.view.nDecimation;
    if (s < 0 || d < 1)
        return std::nullopt;
    const long long k = static_cast<long long>(s / d) * span.nPointsPerBlock;
    if (k < span.nFirst || k >= span.nLast)
        return std::nullopt;
    return span.XOf(static_cast<int>(k));
}

namespace {

std::string AmplitudeTextOf(const ViewState& view, int nEdgeCounts, double dPerCount) {
    char sz[64] = {};
    // True values, whether counts or voltage is asked for: the file gives no volts per count.
    if ((view.bCounts || view.bVoltage) && dPerCount != 1.0 && dPerCount > 0.0)
        return " Amplitude = \xB1" + ScaledValueText(nEdgeCounts * dPerCount);
    if (view.bCounts)
        std::snprintf(sz, sizeof sz, " Amplitude = \xB1 %d counts", nEdgeCounts);
    else if (view.bVoltage)
        std::snprintf(sz, sizeof sz, " Amplitude = \xB1 %d uVolts",
                      static_cast<int>(std::min(nEdgeCounts * 1.192093, 2147483647.0)));
    return sz;
}

}  // namespace

std::string AmplitudeText(const ViewState& view) {
    // Channels of different scales share no value: their counts.
    return AmplitudeTextOf(view, view.nEdgeCounts, view.dPerCount > 0.0 ? view.dPerCount : 1.0);
}

std::string AmplitudeText(const ViewState& view, int nStrip) {
    return AmplitudeTextOf(view, view.aStrip[nStrip].nEdgeCounts, view.aStrip[nStrip].dPerCount);
}

void SetAmplitudeUnits(ViewState& view, const RecordingUnits& units, int nChannels) {
    view.dPerCount = units[0].dPerCount;
    for (int k = 0; k < 3; ++k) {
        view.aStrip[k].dPerCount = units[k].dPerCount;
        if (k < nChannels && units[k].dPerCount != view.dPerCount)
            view.dPerCount = 0.0;
    }
}

std::string ScaledValueText(double dValue) {
    char sz[64];
    std::snprintf(sz, sizeof sz, " %.2g", dValue);
    std::string text = sz;
    // "3.1e-06" -> "3.1e-6"
    const std::size_t nE = text.find('e');
    if (nE != std::string::npos) {
        std::size_t nDigits = nE + 2;
        while (nDigits + 1 < text.size() && text[nDigits] == '0') text.erase(nDigits, 1);
    }
    return text;
}

}  // namespace tremvik
