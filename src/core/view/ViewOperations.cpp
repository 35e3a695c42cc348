// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/view/ViewOperations.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>

#include "core/model/IntegerRange.h"
#include "core/model/TremvikState.h"
#include "core/shell/ShellFrame.h"
#include "core/view/AmplitudeSpectrogramLayout.h"
#include "core/view/Rescale.h"
#include "core/view/ViewFrame.h"
#include "core/view/ViewNavigation.h"

namespace tremvik {

namespace {

// Lays out the strips and changes the zoom and scroll position of the view. Time zoom rests on two
// numbers: nDecimation, the samples per plotted block, and nMagnification, the columns per block;
// the zoom steps raise one only while the other is 1. A zoom command sets them, calls Rescale,
// derives the scroll end from the new step, then sets the position and repaints. That order
// matters, because the scroll end depends on the step and the position on the scroll end.
constexpr int kMaxMagnification = 32;

int ScreenWidth(const TremvikState& state) {
    // At least 1, since InitialDecimation divides by it.
    return std::max(state.nScreenWidth, 1);
}

// Position over the width of the bar's current range, or the position itself for an empty range.
double ScrollRatio(const ViewState& view, const ViewFrame& frame) {
    int nMin = 0, nMax = 0;
    frame.GetScrollRange(nMin, nMax);
    const int nWidth = nMax - nMin;
    // Position 300 in a range of 0 to 1200 gives 0.25. Callers must ask before SetScrollMaxToEnd
    // replaces the range.
    return nWidth == 0 ? static_cast<double>(view.nScrollPos)
                       : static_cast<double>(view.nScrollPos) / nWidth;
}

// Keeps view.nScrollMax and the bar's range equal; call it after the decimation and magnification
// are final.
void SetScrollMaxToEnd(TremvikState& state, ViewFrame& frame) {
    ViewState& view = state.view;
    view.nScrollMax = EndScrollPos(view, state.Recording().nSamples, TraceColumns(state));
    frame.SetScrollRange(0, view.nScrollMax);
}

bool IsPowerOfTwo(int n) {
    return n > 0 && std::has_single_bit(static_cast<unsigned>(n));
}

}  // namespace

int LargestPowerOfTwoNotAbove(long long t) {
    if (t < 1)
        return 1;
    const auto p = std::bit_floor(static_cast<unsigned long long>(t));
    // 100 gives 64. A power above INT_MAX is replaced by 2^30, the largest one an int holds.
    return p > static_cast<unsigned long long>(INT_MAX) ? (1 << 30) : static_cast<int>(p);
}

int StripCount(const TremvikState& state) {
    return StripCount(state.view);
}

// Falls back to the screen width while the client area has no width.
int TraceColumns(const TremvikState& state) {
    const int nRight = state.view.rcClient.right;
    return nRight > 0 ? nRight : ScreenWidth(state);
}

int EndScrollPos(const ViewState& view, long long nSamples, int nColumns) {
    const long long d = std::max(view.nDecimation, 1);
    const long long m = std::max(view.nMagnification, 1);
    // A last block that is only partly filled still counts: 1001 samples at d = 4 make 251 blocks.
    const long long nBlocks = d == 1 ? nSamples : (nSamples + d - 1) / d;
    // Block k is drawn at column (k - first) * m; the last one at column nColumns - 1 or left of
    // it.
    const long long nFirst = nBlocks - 1 - (std::max(nColumns, 1) - 1LL) / m;
    if (nFirst <= 0)
        return 0;
    return static_cast<int>(std::min<long long>(nFirst * PointsPerBlock(view), INT_MAX));
}

ZoomAllStep ZoomAllFit(long long nSamples, int nColumns) {
    const long long w = std::max(nColumns, 1);
    // Rounded up so that the blocks fit: 10000 samples in 900 columns need a step of 12, which
    // makes 834 blocks.
    if (nSamples > w)
        return {static_cast<int>(std::min<long long>((nSamples + w - 1) / w, INT_MAX)), 1};
    // With a single sample the division below would be by zero.
    if (nSamples <= 1)
        return {1, 1};
    // The last sample must still have a column: 100 samples in 900 columns give 899 / 99 = 9, and
    // sample 99 stands at 891.
    const long long m = (w - 1) / (nSamples - 1);
    return {1, static_cast<int>(std::clamp<long long>(m, 1, kMaxMagnification))};
}

void LayoutStrips(ViewState& view, const Rect& rcClient, int nToolBarHeight, int nStatusBarHeight) {
    view.rcClient = rcClient;
    view.rcPlot.top = rcClient.top + nToolBarHeight;
    view.rcPlot.bottom = rcClient.bottom - nStatusBarHeight;
    // The plot reaches one pixel past the client area on both sides, so a strip's nWidth is the
    // client width plus 2.
    view.rcPlot.left = rcClient.left - 1;
    view.rcPlot.right = rcClient.right + 1;

    // One strip per channel shown, each its share of the height.
    const int nStrips = StripCount(view);
    const int nHeight = (view.rcPlot.bottom - view.rcPlot.top) / nStrips;
    for (int i = 0; i < 3; ++i) {
        ChannelStrip& strip = view.aStrip[i];
        strip.nLeft = view.rcPlot.left + 1;
        strip.nRight = view.rcPlot.right;
        strip.nWidth = view.rcPlot.right - view.rcPlot.left;
        if (i >= nStrips) {
            // Not shown: no rows, below the plot.
            strip.nHeight = 0;
            strip.nTop = strip.nBottom = strip.nCentre = view.rcPlot.bottom;
            view.rcReadout[i] = {};
            continue;
        }
        strip.nHeight = nHeight;
        // Builds on the bottom that the previous pass set, so the strips must be laid out from the
        // top down.
        strip.nTop = i == 0 ? view.rcPlot.top : view.aStrip[i - 1].nBottom + 1;
        strip.nBottom = strip.nTop + nHeight;
        strip.nCentre = strip.nTop + nHeight / 2;
    }
    ApplyStripSplit(view);
    // Strip 0 is read only after ApplyStripSplit has run on the view; the amplitude box then sits
    // 8 pixels inside its corner, 260 wide and 16 high.
    const ChannelStrip& first = view.aStrip[0];
    view.rcAmplitude = {first.nLeft + 8, first.nTop + 8, first.nLeft + 268, first.nTop + 24};
}

void LayoutStrips(TremvikState& state, const FrameGeometry& geometry) {
    LayoutStrips(state.view, geometry.rcClient, geometry.nToolBarHeight, geometry.nStatusBarHeight);
}

void LayoutStrips(TremvikState& state, const ViewFrame& frame) {
    LayoutStrips(state, frame.GetFrameGeometry());
}

int SampleAtX(const TremvikState& state, int x) {
    const ViewState& view = state.view;
    const long long nDecimation = view.nDecimation;
    const long long nMagnification = std::max(view.nMagnification, 1);
    // Position 300 with 2 points per block and decimation 4 starts at sample 600; x = 100 adds 400
    // at magnification 1. The result is not limited to the recording's length, so a column right
    // of the trace gives an index past its last sample.
    const long long s =
        (view.nScrollPos / PointsPerBlock(view)) * nDecimation + (x * nDecimation) / nMagnification;
    return static_cast<int>(std::clamp<long long>(s, 0, INT_MAX));
}

CursorTime TimeOfSample(const TremvikState& state, int s) {
    return CursorTime{s, InstantOfIndex(state.Recording(), s)};
}

void InitialDecimation(TremvikState& state) {
    ViewState& view = state.view;
    const long long n = state.Recording().nSamples;
    const long long w = ScreenWidth(state);
    // Rounds up, then the loop finds the next power of two: 100000 samples on 1920 pixels need 53,
    // so d = 64. No samples give d = 1.
    const long long t = n / w + (n % w != 0 ? 1 : 0);
    long long d = 1;
    while (d < t) d *= 2;
    // The starting step is also the coarsest one ViewMoreSamples allows. Only the view's scroll
    // end is set here; the caller passes it to the bar.
    view.nDecimationMax = view.nDecimation = static_cast<int>(d);
    view.nScrollMax = EndScrollPos(view, n, TraceColumns(state));
}

void StartViewOfNewRecording(TremvikState& state, ViewFrame& frame) {
    ViewState& v = state.view;
    // As many strips as the recording has channels, in the plot area laid out before.
    const int nStrips = std::clamp<int>(state.Recording().nChannels, 1, 3);
    if (nStrips != v.nStrips) {
        v.nStrips = nStrips;
        // The bar heights are recovered from the rectangles of the last layout, so no frame
        // geometry is needed.
        LayoutStrips(v, v.rcClient, v.rcPlot.top - v.rcClient.top,
                     v.rcClient.bottom - v.rcPlot.bottom);
    }
    v.nMode = ModeNone;
    v.dYZoom = 1.0;
    v.bSetYZoomBudget = true;
    v.nScrollPos = 0;
    v.nScrollMax = 0;
    frame.SetScrollRange(0, 0);
    InitialDecimation(state);
    // A magnification kept from before can leave the recording wider than the window.
    if (v.nScrollMax > 0)
        frame.SetScrollRange(0, v.nScrollMax);
    // Set last: the zoom commands do nothing before these flags are up. The function itself
    // neither rescales nor repaints.
    state.bRecordingLoaded = true;
    v.bViewReady = true;
}

void ViewLessSamples(TremvikState& state, ViewFrame& frame) {
    ViewState& view = state.view;
    view.bCursorArmed = false;
    if (!state.bRecordingLoaded)
        return;
    // Zoom All's whole steps lead back to the powers of two.
    if (view.nDecimation > 1) {
        // A step of 12 goes to 8, then 4, 2 and 1; only after that does the magnification grow.
        view.nDecimation = IsPowerOfTwo(view.nDecimation)
                               ? view.nDecimation / 2
                               : LargestPowerOfTwoNotAbove(view.nDecimation);
    } else {
        view.nDecimation = 1;
        const int m = std::max(view.nMagnification, 1);
        // A magnification of 9 goes to 16, one of 16 to 32, where the limit below holds it.
        view.nMagnification =
            IsPowerOfTwo(m) ? m * 2 : static_cast<int>(std::bit_ceil(static_cast<unsigned>(m)));
        if (view.nMagnification > kMaxMagnification)
            view.nMagnification = kMaxMagnification;
    }
    Rescale(state);
    SetScrollMaxToEnd(state, frame);
    // The position carries over as a count of points, cut to the new end. ZoomAboutColumn
    // overwrites it afterwards.
    view.nScrollPos = std::min(view.nScrollPos, view.nScrollMax);
    frame.SetScrollPos(view.nScrollPos);
    frame.InvalidatePlot();
}

void ViewMoreSamples(TremvikState& state, ViewFrame& frame) {
    ViewState& view = state.view;
    view.bCursorArmed = false;
    if (!state.bRecordingLoaded)
        return;
    // Magnification is undone before decimation grows: 9 goes to 8, 4, 2, 1. A decimation of 12
    // then goes to 16 and doubles from there. The bounds on both branches keep the result within
    // int, as 2^31 would not fit.
    if (view.nDecimation == 1 && view.nMagnification > 1)
        view.nMagnification = IsPowerOfTwo(view.nMagnification)
                                  ? view.nMagnification / 2
                                  : LargestPowerOfTwoNotAbove(view.nMagnification);
    else if (!IsPowerOfTwo(view.nDecimation) && view.nDecimation < (1 << 30))
        view.nDecimation = static_cast<int>(std::bit_ceil(static_cast<unsigned>(view.nDecimation)));
    else if (view.nDecimation <= INT_MAX / 2)
        view.nDecimation *= 2;
    view.nDecimation = std::min(view.nDecimation, std::max(view.nDecimationMax, 1));
    Rescale(state);
    // Taken while the bar still has its old range. Position 300 of 1200 is 0.25, so with a new end
    // of 500 the view moves to 125.
    const double ratio = ScrollRatio(view, frame);
    SetScrollMaxToEnd(state, frame);
    view.nScrollPos = TruncToInt32(view.nScrollMax * ratio);
    frame.SetScrollPos(view.nScrollPos);
    frame.InvalidatePlot();
}

void YZoomIn(TremvikState& state, ViewFrame& frame) {
    ViewState& view = state.view;
    view.bCursorArmed = false;
    if (!state.bRecordingLoaded)
        return;
    // Each step in halves the budget, and at 1 no further step is allowed: a budget of 8 permits
    // three steps, to 4, 2 and 1.
    const int half = view.nYZoomBudget / 2;
    if (half == 0)
        return;
    view.nYZoomBudget = half;
    // Steps of 1 from 1 upwards, doubling below it: 0.25, 0.5, 1, 2, 3. YZoomOut walks the same
    // values back.
    view.dYZoom = view.dYZoom >= 1 ? view.dYZoom + 1 : view.dYZoom * 2;
    Rescale(state);
    frame.InvalidatePlot();
}

void YZoomOut(TremvikState& state, ViewFrame& frame) {
    ViewState& view = state.view;
    view.bCursorArmed = false;
    if (!state.bRecordingLoaded)
        return;
    // At exactly 1 the zoom halves instead of dropping to 0, so it stays positive.
    view.dYZoom = view.dYZoom > 1 ? view.dYZoom - 1 : view.dYZoom / 2;
    // Doubling saturates: a long run of zoom-outs must not overflow the budget.
    view.nYZoomBudget = view.nYZoomBudget > INT_MAX / 2 ? INT_MAX : view.nYZoomBudget * 2;
    Rescale(state);
    frame.InvalidatePlot();
}

namespace {

// What Zoom All and Zoom Normal share: the amplitude zoom back to 1 and the time step given,
// rescaled. False, with nothing changed, when no view is ready.
bool ResetZoom(TremvikState& state, ZoomAllStep step) {
    ViewState& view = state.view;
    // Tested before anything is written, so callers can simply return on false.
    if (!view.bViewReady)
        return false;
    view.bCursorArmed = false;
    view.dYZoom = 1.0;
    view.bSetYZoomBudget = true;
    view.nDecimation = step.nDecimation;
    view.nMagnification = step.nMagnification;
    Rescale(state);
    // The scroll range and position are left to the callers: ZoomAll goes to the start, ZoomNormal
    // keeps the relative position.
    return true;
}

}  // namespace

void ZoomAll(TremvikState& state, ViewFrame& frame) {
    // The smallest whole step that fits, not only powers of two: the recording fills the width.
    if (!ResetZoom(state, ZoomAllFit(state.Recording().nSamples, TraceColumns(state))))
        return;
    state.view.nScrollPos = 0;
    frame.SetScrollPos(0);
    // The fitted step leaves nothing to scroll, so the end normally comes out as 0: 834 blocks in
    // 900 columns give a negative first block.
    SetScrollMaxToEnd(state, frame);
    frame.InvalidatePlot();
}

void ZoomNormal(TremvikState& state, ViewFrame& frame) {
    if (!ResetZoom(state, ZoomAllStep{1, 1}))
        return;
    ViewState& view = state.view;
    // Must precede SetScrollMaxToEnd, which replaces the range that the ratio is measured against.
    const double ratio = ScrollRatio(view, frame);
    SetScrollMaxToEnd(state, frame);
    // With an empty old range the ratio is the position itself, so the product can pass the end;
    // the clamp catches that.
    view.nScrollPos = std::clamp(TruncToInt32(view.nScrollMax * ratio), 0, view.nScrollMax);
    frame.SetScrollPos(view.nScrollPos);
    frame.InvalidatePlot();
}

void ArmZoomArea(TremvikState& state, ShellFrame& frame) {
    ViewState& view = state.view;
    if (!state.bRecordingLoaded)
        return;
    // This only arms the mode; the zoom itself is done by ZoomToArea from the two columns it is
    // given.
    view.bCursorArmed = true;
    view.nCursorKind = 2;
    frame.SetStatusText(0, "Press the left button at the left upper corner of the zoom area...");
    view.nMode = ModeZoomArea;
}

void ZoomToArea(TremvikState& state, ViewFrame& frame, int xPress, int xRelease) {
    ViewState& view = state.view;
    // The area may be dragged in either direction.
    const int xa = std::min(xPress, xRelease);
    const int xb = std::max(xPress, xRelease);
    const long long w = static_cast<long long>(xb) - xa;
    // The area's first sample by the same mapping the pointer uses; it ends at the left edge.
    const int nFirstSample = SampleAtX(state, std::max(xa, 0));

    // Converts the width to samples under the old step: 400 columns at decimation 4 hold 1600
    // samples. An area too narrow for one sample counts as 1, which keeps q above zero for the
    // division below.
    long long span = view.nMagnification > 1 ? w / view.nMagnification : w * view.nDecimation;
    if (span == 0)
        span = 1;

    const int nPixels = std::max(view.rcClient.right - 1, 1);
    const double q = static_cast<double>(span) / nPixels;
    const long long t = static_cast<long long>(q);
    // 1600 samples on 800 pixels give q = 2 and a decimation of 2. With 400 samples q is 0.5, so
    // each sample gets 2 columns.
    if (t >= 1) {
        view.nDecimation = LargestPowerOfTwoNotAbove(t);
        view.nMagnification = LargestPowerOfTwoNotAbove(std::max(view.nMagnification, 1));
    } else {
        view.nDecimation = 1;
        const long long perSample = static_cast<long long>(1.0 / q);
        view.nMagnification = std::min(LargestPowerOfTwoNotAbove(perSample), kMaxMagnification);
    }

    Rescale(state);
    SetScrollMaxToEnd(state, frame);
    // nFirstSample was read under the old step and is placed under the new one. SetScrollMaxToEnd
    // has to come first, because the result is limited to nScrollMax.
    view.nScrollPos = ScrollPosKeepingSample(view, nFirstSample, 0);
    frame.SetScrollPos(view.nScrollPos);
    frame.SetStatusText(0, "Ready");
    frame.InvalidatePlot();
}

void ScrollHorizontal(TremvikState& state, ViewFrame& frame, ScrollCode code) {
    ViewState& view = state.view;
    const long long W = ScreenWidth(state);
    const long long n = state.Recording().nSamples;
    // Starts from the bar's position, in plotted points, rather than from view.nScrollPos.
    long long pos = frame.GetScrollPos();
    switch (code) {
        case ScrollCode::LineLeft:
            pos = pos <= 10 ? 0 : pos - 10;
            break;
        case ScrollCode::LineRight:
            pos += 10;
            break;
        case ScrollCode::PageLeft:
            if (pos > 0)
                pos -= W;
            break;
        case ScrollCode::PageRight:
            if (pos < n)
                pos += W;
            break;
        case ScrollCode::ThumbPosition:
        case ScrollCode::ThumbTrack:
            // While the thumb is dragged the bar reports its place separately from its position.
            pos = frame.GetScrollTrackPos();
            break;
        case ScrollCode::Other:
            break;
    }
    int nMin = 0, nMax = 0;
    frame.GetScrollRange(nMin, nMax);
    // The cases may overshoot and rely on this clamp: a page left from 500 on a 1920 pixel screen
    // gives -1420, which becomes 0.
    view.nScrollPos = static_cast<int>(std::clamp<long long>(pos, 0, std::max(nMax, 0)));
    frame.SetScrollPos(view.nScrollPos);
    frame.InvalidatePlot();
}

}  // namespace tremvik
