#include "core/view/ViewOperations.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>

#include "core/model/IntegerRange.h"
#include "core/model/TremvikState.h"
#include "core/shell/MainFrame.h"
#include "core/view/Rescale.h"

namespace tremvik {

namespace {

constexpr int kMaxMagnification = 32;

int ScreenWidth(const TremvikState& state) {
    return std::max(state.nScreenWidth, 1);
}

int SamplesPerChannel(const TremvikState& state) {
    return static_cast<int>(std::min<std::uint32_t>(state.Recording().nSamples, INT_MAX));
}

// Position over the width of the bar's current range, or the position itself for an empty range.
double ScrollRatio(const ViewState& view, const MainFrame& frame) {
    int nMin = 0, nMax = 0;
    frame.GetScrollRange(nMin, nMax);
    const int nWidth = nMax - nMin;
    return nWidth == 0 ? static_cast<double>(view.nScrollPos)
                       : static_cast<double>(view.nScrollPos) / nWidth;
}

void SetScrollMaxToPlotCount(ViewState& view, MainFrame& frame) {
    view.nScrollMax = std::max(view.nPlotCount, 0);
    frame.SetScrollRange(0, view.nScrollMax);
}

}  // namespace

int LargestPowerOfTwoNotAbove(long long t) {
    if (t < 1)
        return 1;
    const auto p = std::bit_floor(static_cast<unsigned long long>(t));
    return p > static_cast<unsigned long long>(INT_MAX) ? (1 << 30) : static_cast<int>(p);
}

void LayoutStrips(ViewState& view, const Rect& rcClient, int nToolBarHeight, int nStatusBarHeight) {
    view.rcClient = rcClient;
    view.rcPlot.top = rcClient.top + nToolBarHeight;
    view.rcPlot.bottom = rcClient.bottom - nStatusBarHeight;
    view.rcPlot.left = rcClient.left - 1;
    view.rcPlot.right = rcClient.right + 1;

    const int nHeight = (view.rcPlot.bottom - view.rcPlot.top) / 3;
    for (int i = 0; i < 3; ++i) {
        ChannelStrip& strip = view.aStrip[i];
        strip.nLeft = view.rcPlot.left + 1;
        strip.nRight = view.rcPlot.right;
        strip.nWidth = view.rcPlot.right - view.rcPlot.left;
        strip.nHeight = nHeight;
        strip.nTop = i == 0 ? view.rcPlot.top : view.aStrip[i - 1].nBottom + 1;
        strip.nBottom = strip.nTop + nHeight;
        strip.nCentre = strip.nTop + nHeight / 2;
        view.rcReadout[i] = {strip.nRight - 100, strip.nBottom - 25, strip.nRight,
                             strip.nBottom - 5};
    }
    const ChannelStrip& first = view.aStrip[0];
    view.rcAmplitude = {first.nLeft + 8, first.nTop + 8, first.nLeft + 268, first.nTop + 24};
}

void LayoutStrips(TremvikState& state, const FrameGeometry& geometry) {
    LayoutStrips(state.view, geometry.rcClient, geometry.nToolBarHeight, geometry.nStatusBarHeight);
}

void LayoutStrips(TremvikState& state, const MainFrame& frame) {
    LayoutStrips(state, frame.GetFrameGeometry());
}

int SampleAtX(const TremvikState& state, int x) {
    const ViewState& view = state.view;
    const long long nDecimation = view.nDecimation;
    const long long nMagnification = std::max(view.nMagnification, 1);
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
    const long long t = n / w + (n % w != 0 ? 1 : 0);
    long long d = 1;
    while (d < t) d *= 2;
    view.nDecimationMax = view.nDecimation = static_cast<int>(d);
    view.nScrollMax = static_cast<int>(n / d);
}

void StartViewOfNewRecording(TremvikState& state, MainFrame& frame) {
    ViewState& v = state.view;
    v.nMode = ModeNone;
    v.dYZoom = 1.0;
    v.bSetYZoomBudget = true;
    v.nScrollPos = 0;
    v.nScrollMax = 0;
    frame.SetScrollRange(0, 0);
    InitialDecimation(state);
    state.bRecordingLoaded = true;
    v.bViewReady = true;
}

void ViewLessSamples(TremvikState& state, MainFrame& frame) {
    ViewState& view = state.view;
    view.bCursorArmed = false;
    if (!state.bRecordingLoaded)
        return;
    view.nDecimation = static_cast<int>(std::trunc(view.nDecimation / 2.0));
    if (view.nDecimation < 1) {
        view.nDecimation = 1;
        view.nMagnification *= 2;
        if (view.nMagnification > kMaxMagnification)
            view.nMagnification /= 2;
    }
    Rescale(state);
    SetScrollMaxToPlotCount(view, frame);
    frame.InvalidatePlot();
}

void ViewMoreSamples(TremvikState& state, MainFrame& frame) {
    ViewState& view = state.view;
    view.bCursorArmed = false;
    if (!state.bRecordingLoaded)
        return;
    if (view.nDecimation == 1 && view.nMagnification > 1)
        view.nMagnification /= 2;
    else if (view.nDecimation <= INT_MAX / 2)
        view.nDecimation *= 2;
    view.nDecimation = std::min(view.nDecimation, view.nDecimationMax);
    Rescale(state);
    const double ratio = ScrollRatio(view, frame);
    SetScrollMaxToPlotCount(view, frame);
    view.nScrollPos = TruncToInt32(view.nScrollMax * ratio);
    frame.SetScrollPos(view.nScrollPos);
    frame.InvalidatePlot();
}

void YZoomIn(TremvikState& state, MainFrame& frame) {
    ViewState& view = state.view;
    view.bCursorArmed = false;
    if (!state.bRecordingLoaded)
        return;
    const int half = view.nYZoomBudget / 2;
    if (half == 0)
        return;
    view.nYZoomBudget = half;
    view.dYZoom = view.dYZoom >= 1 ? view.dYZoom + 1 : view.dYZoom * 2;
    Rescale(state);
    frame.InvalidatePlot();
}

void YZoomOut(TremvikState& state, MainFrame& frame) {
    ViewState& view = state.view;
    view.bCursorArmed = false;
    if (!state.bRecordingLoaded)
        return;
    view.dYZoom = view.dYZoom > 1 ? view.dYZoom - 1 : view.dYZoom / 2;
    // Doubling saturates: a long run of zoom-outs must not overflow the budget.
    view.nYZoomBudget = view.nYZoomBudget > INT_MAX / 2 ? INT_MAX : view.nYZoomBudget * 2;
    Rescale(state);
    frame.InvalidatePlot();
}

void ZoomAll(TremvikState& state, MainFrame& frame) {
    ViewState& view = state.view;
    if (!view.bViewReady)
        return;
    view.bCursorArmed = false;
    view.dYZoom = 1.0;
    view.bSetYZoomBudget = true;
    view.nDecimation = view.nDecimationMax;
    view.nMagnification = 1;
    Rescale(state);
    view.nScrollPos = 0;
    frame.SetScrollPos(0);
    view.nScrollMax = 0;
    frame.SetScrollRange(0, 0);
    frame.InvalidatePlot();
}

void ZoomNormal(TremvikState& state, MainFrame& frame) {
    ViewState& view = state.view;
    if (!view.bViewReady)
        return;
    view.bCursorArmed = false;
    view.dYZoom = 1.0;
    view.bSetYZoomBudget = true;
    view.nDecimation = 1;
    view.nMagnification = 1;
    Rescale(state);
    const double ratio = ScrollRatio(view, frame);
    const int n = SamplesPerChannel(state);
    view.nScrollMax = n;
    view.nScrollPos = TruncToInt32(n * ratio);
    frame.SetScrollRange(0, n);
    frame.SetScrollPos(view.nScrollPos);
    frame.InvalidatePlot();
}

void ArmZoomArea(TremvikState& state, MainFrame& frame) {
    ViewState& view = state.view;
    if (!state.bRecordingLoaded)
        return;
    view.bCursorArmed = true;
    view.nCursorKind = 2;
    frame.SetStatusText(0, "Press the left button at the left upper corner of the zoom area...");
    view.nMode = ModeZoomArea;
}

void ZoomToArea(TremvikState& state, MainFrame& frame, int xPress, int xRelease) {
    ViewState& view = state.view;
    const int xa = std::min(xPress, xRelease);
    const int xb = std::max(xPress, xRelease);
    const long long w = static_cast<long long>(xb) - xa;
    const int n = SamplesPerChannel(state);
    const unsigned W = static_cast<unsigned>(ScreenWidth(state));

    double ratio = 1.0;
    if (static_cast<unsigned>(view.nScrollMax) > W)
        ratio = static_cast<double>(n) / view.nScrollMax;

    long long first = 0;
    long long span = 0;
    if (view.nMagnification > 1) {
        first = xa / view.nMagnification + view.nScrollPos;
        span = w / view.nMagnification;
    } else {
        const long long xaSamples = static_cast<long long>(xa) * view.nDecimation;
        first = TruncToInt32(view.nScrollPos + xaSamples / ratio);
        span = w * view.nDecimation;
    }
    if (span == 0)
        span = 1;

    const double oldRange = static_cast<unsigned>(view.nScrollMax) >= W
                                ? static_cast<double>(view.nScrollMax)
                                : static_cast<double>(n);

    const int nPixels = std::max(view.rcClient.right - 1, 1);
    const double q = static_cast<double>(span) / nPixels;
    const long long t = static_cast<long long>(q);
    if (t >= 1) {
        view.nDecimation = LargestPowerOfTwoNotAbove(t);
    } else {
        view.nDecimation = 1;
        const long long perSample = static_cast<long long>(1.0 / q);
        view.nMagnification = std::min(LargestPowerOfTwoNotAbove(perSample), kMaxMagnification);
    }

    Rescale(state);

    // An area from the very first column lands at 0 without dividing through infinity.
    const int p = std::max(view.nPlotCount, 0);
    if (first == 0) {
        view.nScrollPos = 0;
    } else {
        const double scale = oldRange / static_cast<double>(first);
        view.nScrollPos = std::clamp(TruncToInt32(p / scale), 0, p);
    }
    view.nScrollMax = p;
    frame.SetScrollRange(0, p);
    frame.SetScrollPos(view.nScrollPos);
    frame.SetStatusText(0, "Ready");
    frame.InvalidatePlot();
}

void ScrollHorizontal(TremvikState& state, MainFrame& frame, ScrollCode code) {
    ViewState& view = state.view;
    const long long W = ScreenWidth(state);
    const long long n = state.Recording().nSamples;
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
            pos = frame.GetScrollTrackPos();
            break;
        case ScrollCode::Other:
            break;
    }
    int nMin = 0, nMax = 0;
    frame.GetScrollRange(nMin, nMax);
    view.nScrollPos = static_cast<int>(std::clamp<long long>(pos, 0, std::max(nMax, 0)));
    frame.SetScrollPos(view.nScrollPos);
    frame.InvalidatePlot();
}

}  // namespace tremvik
