// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace tremvik {

struct TremvikState;
struct ViewState;
class ViewFrame;

// The scroll position (in plotted points) at which SampleAtX(x) falls within one plotted block
// at or before nSample, in the view's current mapping; never before the start, never past
// nScrollMax.
int ScrollPosKeepingSample(const ViewState& view, int nSample, int x);

// Plotted points that one wheel notch scrolls: a tenth of the screen width in pixels.
int WheelScrollPoints(const ViewState& view, int nScreenWidth);

// The wheel's zoom in time: the step of "+" (bIn) or "-", with the sample under window
// column x kept under it.
void ZoomAboutColumn(TremvikState& state, ViewFrame& frame, int x, bool bIn);

// Moves the view by n plotted points (negative: towards the start), within the bar's range.
void ScrollByPoints(TremvikState& state, ViewFrame& frame, long long n);
// Home and End: the first plotted point at the left edge, or the last scroll position.
void ScrollToStart(TremvikState& state, ViewFrame& frame);
void ScrollToEnd(TremvikState& state, ViewFrame& frame);
// Scrolls so that the sample falls at a third of the traces' width (as near as the ends allow).
void ScrollSampleToAThird(TremvikState& state, ViewFrame& frame, int nSample);

}  // namespace tremvik
