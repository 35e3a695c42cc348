// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/view/ViewNavigation.h"

#include <algorithm>
#include <climits>

#include "core/model/TremvikState.h"
#include "core/view/ViewFrame.h"
#include "core/view/ViewOperations.h"

namespace tremvik {

namespace {

// Moves the view along the recording and keeps a chosen sample in place while the time step
// changes. Each move ends the same way: view.nScrollPos and the scroll bar get the same position,
// then the plot is invalidated. Commands that take the state do nothing until a recording is
// loaded, while the two functions that take only the view just compute.
void SetScrollPosInRange(ViewState& view, ViewFrame& frame, long long pos) {
    int nMin = 0, nMax = 0;
    frame.GetScrollRange(nMin, nMax);
    // The outer max keeps the clamp's bounds in order should the bar report a negative end.
    view.nScrollPos = static_cast<int>(std::clamp<long long>(pos, 0, std::max(nMax, 0)));
    frame.SetScrollPos(view.nScrollPos);
    frame.InvalidatePlot();
}

}  // namespace

int ScrollPosKeepingSample(const ViewState& view, int nSample, int x) {
    const long long nDecimation = std::max(view.nDecimation, 1);
    const long long nMagnification = std::max(view.nMagnification, 1);
    // Inverts SampleAtX. For sample 1000 at x = 100 with decimation 4, magnification 1 and 2
    // points per block, the left edge is sample 600, so the position is 600 / 4 * 2 = 300.
    const long long ppb = PointsPerBlock(view);
    // SampleAtX(x) = (nScrollPos / ppb) * nDecimation + (x * nDecimation) / nMagnification.
    const long long nFirstSample =
        nSample - (static_cast<long long>(x) * nDecimation) / nMagnification;
    if (nFirstSample <= 0)
        return 0;
    const long long pos = nFirstSample / nDecimation * ppb;
    // nScrollMax must already belong to the current step, so callers that change the step update
    // it first.
    return static_cast<int>(std::clamp<long long>(pos, 0, std::max(view.nScrollMax, 0)));
}

int WheelScrollPoints(const ViewState& view, int nScreenWidth) {
    const long long nPixels = std::max(nScreenWidth / 10, 1);
    // A 1920 pixel screen gives 192 pixels: 384 points at 2 per block and magnification 1, or 48
    // at 1 per block and magnification 4. The clamp below keeps a notch from scrolling nothing.
    const long long n = nPixels * PointsPerBlock(view) / std::max(view.nMagnification, 1);
    return static_cast<int>(std::clamp<long long>(n, 1, INT_MAX));
}

void ZoomAboutColumn(TremvikState& state, ViewFrame& frame, int x, bool bIn) {
    if (!state.bRecordingLoaded)
        return;
    // Read before the zoom, because the step change alters which sample lies under x.
    const int nSample = SampleAtX(state, x);
    if (bIn)
        ViewLessSamples(state, frame);
    else
        ViewMoreSamples(state, frame);
    // Replaces the position the zoom step chose, using the nScrollMax it has just updated.
    state.view.nScrollPos = ScrollPosKeepingSample(state.view, nSample, x);
    frame.SetScrollPos(state.view.nScrollPos);
    frame.InvalidatePlot();
}

void ScrollByPoints(TremvikState& state, ViewFrame& frame, long long n) {
    if (!state.bRecordingLoaded)
        return;
    SetScrollPosInRange(state.view, frame, static_cast<long long>(frame.GetScrollPos()) + n);
}

void ScrollToStart(TremvikState& state, ViewFrame& frame) {
    if (!state.bRecordingLoaded)
        return;
    SetScrollPosInRange(state.view, frame, 0);
}

void ScrollSampleToAThird(TremvikState& state, ViewFrame& frame, int nSample) {
    if (!state.bRecordingLoaded)
        return;
    const ChannelStrip& strip = state.view.aStrip[0];
    const int x = std::max(strip.nWidth, 0) / 3;
    SetScrollPosInRange(state.view, frame, ScrollPosKeepingSample(state.view, nSample, x));
}

void ScrollToEnd(TremvikState& state, ViewFrame& frame) {
    if (!state.bRecordingLoaded)
        return;
    // The clamp to the bar's range turns this into its last position.
    SetScrollPosInRange(state.view, frame, LLONG_MAX);
}

}  // namespace tremvik
