// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/model/Geometry.h"
#include "core/model/ViewState.h"

namespace tremvik {

class ShellFrame;
struct TremvikState;
class ViewFrame;

// Scroll-bar actions, as the window reports them.
enum class ScrollCode {
    LineLeft,
    LineRight,
    PageLeft,
    PageRight,
    ThumbPosition,
    ThumbTrack,
    Other,  // to the ends, end of scroll: the position stays
};

// Plotted points per block: 1 without decimation, else a block's minimum and maximum.
inline int PointsPerBlock(const ViewState& view) {
    return view.nDecimation == 1 ? 1 : 2;
}

// Strips shown, 1 to 3.
inline int StripCount(const ViewState& view) {
    return view.nStrips < 1 ? 1 : (view.nStrips > 3 ? 3 : view.nStrips);
}
int StripCount(const TremvikState& state);

// Plot area, strips and text rectangles from the window's client rectangle and the heights
// of the toolbar and the status bar (0 while they do not exist).
void LayoutStrips(ViewState& view, const Rect& rcClient, int nToolBarHeight, int nStatusBarHeight);
void LayoutStrips(TremvikState& state, const FrameGeometry& geometry);
void LayoutStrips(TremvikState& state, const ViewFrame& frame);

// Window columns that show the trace: the client area's width (the screen width before any
// layout).
int TraceColumns(const TremvikState& state);

// The scroll position (in plotted points) that draws the recording's last sample in the
// rightmost of nColumns columns, or 0 when the whole recording fits: the end of the scroll
// range at the view's decimation and magnification.
int EndScrollPos(const ViewState& view, long long nSamples, int nColumns);

// Zoom All's step: the smallest whole decimation whose blocks fit nColumns columns, or for a
// recording narrower than that, decimation 1 and the largest whole magnification (at most 32)
// that keeps it within them.
struct ZoomAllStep {
    int nDecimation = 1;
    int nMagnification = 1;
};
ZoomAllStep ZoomAllFit(long long nSamples, int nColumns);

// Sample index under window column x (never negative).
int SampleAtX(const TremvikState& state, int x);
// Sample s with its instant: the recording's start + s / rate.
CursorTime TimeOfSample(const TremvikState& state, int s);

// After a load: the decimation that fits the whole recording on the screen width.
void InitialDecimation(TremvikState& state);
// After a load: no mode armed, no zoom, the first sample at the left edge with the initial
// decimation; the recording counts as loaded and the view as ready.
void StartViewOfNewRecording(TremvikState& state, ViewFrame& frame);

// "+", X Zoom Out, and "-", X Zoom In: halve or double the step, or from a step that is not a
// power of two (after Zoom All) go to the next power of two below or above it.
void ViewLessSamples(TremvikState& state, ViewFrame& frame);
void ViewMoreSamples(TremvikState& state, ViewFrame& frame);
void YZoomIn(TremvikState& state, ViewFrame& frame);
void YZoomOut(TremvikState& state, ViewFrame& frame);
void ZoomAll(TremvikState& state, ViewFrame& frame);
void ZoomNormal(TremvikState& state, ViewFrame& frame);
void ArmZoomArea(TremvikState& state, ShellFrame& frame);
// Fits the columns between the press and the release of an area drag to the window width.
void ZoomToArea(TremvikState& state, ViewFrame& frame, int xPress, int xRelease);
void ScrollHorizontal(TremvikState& state, ViewFrame& frame, ScrollCode code);

// Largest power of two not above t (t >= 1).
int LargestPowerOfTwoNotAbove(long long t);

}  // namespace tremvik
