#pragma once

#include "core/model/Geometry.h"
#include "core/model/ViewState.h"

namespace tremvik {

struct TremvikState;
class MainFrame;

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

// Plot area, strips and text rectangles from the window's client rectangle and the heights
// of the toolbar and the status bar (0 while they do not exist).
void LayoutStrips(ViewState& view, const Rect& rcClient, int nToolBarHeight, int nStatusBarHeight);
void LayoutStrips(TremvikState& state, const FrameGeometry& geometry);
void LayoutStrips(TremvikState& state, const MainFrame& frame);

// Sample index under window column x (never negative).
int SampleAtX(const TremvikState& state, int x);
// Sample s with its instant: the recording's start + s / rate.
CursorTime TimeOfSample(const TremvikState& state, int s);

// After a load: the decimation that fits the whole recording on the screen width.
void InitialDecimation(TremvikState& state);
// After a load: no mode armed, no zoom, the first sample at the left edge with the initial
// decimation; the recording counts as loaded and the view as ready.
void StartViewOfNewRecording(TremvikState& state, MainFrame& frame);

void ViewLessSamples(TremvikState& state, MainFrame& frame);  // "+", X Zoom Out
void ViewMoreSamples(TremvikState& state, MainFrame& frame);  // "-", X Zoom In
void YZoomIn(TremvikState& state, MainFrame& frame);
void YZoomOut(TremvikState& state, MainFrame& frame);
void ZoomAll(TremvikState& state, MainFrame& frame);
void ZoomNormal(TremvikState& state, MainFrame& frame);
void ArmZoomArea(TremvikState& state, MainFrame& frame);
// Fits the columns between the press and the release of an area drag to the window width.
void ZoomToArea(TremvikState& state, MainFrame& frame, int xPress, int xRelease);
void ScrollHorizontal(TremvikState& state, MainFrame& frame, ScrollCode code);

// Largest power of two not above t (t >= 1).
int LargestPowerOfTwoNotAbove(long long t);

}  // namespace tremvik
