// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/dsp/AmplitudeSpectrumZoom.h"

#include <algorithm>
#include <bit>

#include "core/dsp/AmplitudeSpectrum.h"
#include "core/dsp/AmplitudeSpectrumAxes.h"

namespace tremvik {

namespace {

// The comparisons are strict on all four sides, so a point on the border itself counts as outside.
bool StrictlyInside(const Rect& rc, Point pt) {
    return rc.left < pt.x && pt.x < rc.right && rc.top < pt.y && pt.y < rc.bottom;
}

// Both edge zones of the top panel, in this order.
void EdgeScroll(SpectrumWindowState& s, SpectrumFrame& frame, int x) {
    // The two tests are independent. With a panel from 0 to 1024, x from 1004 to 1024 scrolls
    // forward and x from 0 to 20 scrolls back; both limits are included.
    const Rect& rc = s.panels[0].rc;
    if (rc.right - 20 <= x && x <= rc.right)
        SpectrumScroll(s, frame, true);
    if (rc.left <= x && x <= rc.left + 20)
        SpectrumScroll(s, frame, false);
}

}  // namespace

Rect BandRect(Point a, Point b) {
    // The + 1 puts right and bottom one past the larger corner, so a band whose corners are both
    // (5, 5) becomes {5, 5, 6, 6} and still has an area to redraw.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x) + 1, std::max(a.y, b.y) + 1};
}

void SpectrumLeftButtonDown(SpectrumWindowState& s, SpectrumFrame& frame, Point pt) {
    s.ptPress = pt;
    s.ptBandCorner = pt;
    for (int i = 0; i < 3; ++i) {
        if (StrictlyInside(s.panels[i].rc, pt)) {
            s.nPressPanel = i;
            frame.SetStatusText(kSpectrumDragPrompt);
            break;
        }
    }
}

void SpectrumMouseMove(SpectrumWindowState& s, SpectrumFrame& frame, Point pt, bool bLeftButton) {
    s.nLastMouseX = pt.x;
    if (s.bEdgeScrolling)
        EdgeScroll(s, frame, pt.x);
    // The band follows the mouse only inside the panel where the press was. bZoomAllowed is
    // cleared by the zoom on release and set again by SpectrumUnzoom, so no new band starts in a
    // zoomed view.
    if (StrictlyInside(s.panels[s.nPressPanel].rc, pt) && bLeftButton && s.bZoomAllowed) {
        // The old rectangle has to be computed before ptBandCorner moves. The first move of a drag
        // has no earlier band and passes an empty rectangle.
        const Rect rcOld = s.bDragging ? BandRect(s.ptPress, s.ptBandCorner) : Rect{};
        s.ptBandCorner = pt;
        s.bDragging = true;
        frame.BandChanged(rcOld, BandRect(s.ptPress, s.ptBandCorner));
    }
}

void SpectrumLeftButtonUp(SpectrumWindowState& s, SpectrumFrame& frame, Point pt) {
    // A click without a move never set bDragging, so it only causes a redraw.
    if (s.bDragging) {
        s.bZoomAllowed = false;
        s.bDragging = false;
        SpectrumZoom(s, frame, pt);
        s.bEdgeScrolling = true;
        frame.StartScrollTimer();
        frame.SetStatusText("Ready");
    }
    frame.InvalidateAll();
}

void SpectrumRightButtonUp(SpectrumWindowState& s, SpectrumFrame& frame) {
    if (!s.bZoomAllowed)
        SpectrumUnzoom(s, frame);
}

void SpectrumTimer(SpectrumWindowState& s, SpectrumFrame& frame, int nTimerId) {
    // Uses the x stored by the last mouse move, so a mouse resting in an edge zone keeps scrolling
    // without sending moves.
    if (nTimerId == kSpectrumScrollTimer && s.bEdgeScrolling)
        EdgeScroll(s, frame, s.nLastMouseX);
}

SpectrumView ZoomedView(const SpectrumWindowState& s, Point ptPress, Point ptRelease) {
    const SpectrumPanel& panel = s.panels[s.nPressPanel];
    // Both ends within the panel's columns; the width is the distance between them.
    auto column = [&](int x) {
        return std::clamp(x - panel.rc.left, 0, std::max(panel.nWidth - 1, 0));
    };
    const int a = std::min(column(ptPress.x), column(ptRelease.x));
    const int b = std::max(column(ptPress.x), column(ptRelease.x));
    const std::uint32_t nStep = std::max<std::uint32_t>(s.view.nStep, 1);
    const std::uint32_t nHalf = s.nPoints / 2;
    SpectrumView view;
    std::uint64_t nFirst = 0, nBins = 0;
    if (s.bLogFrequency) {
        // The bins under the two ends on the logarithmic axis.
        const auto bin = [&](int x) {
            return std::min<std::uint64_t>(nHalf, static_cast<std::uint64_t>(ColumnBin(s, x)));
        };
        nFirst = bin(std::min(a, kSpectrumColumns));
        nBins = bin(std::min(b, kSpectrumColumns)) - nFirst;
    } else {
        // A column stands for nStep bins counted from bin 0, which holds because the drag starts
        // from the whole view.
        nFirst = std::uint64_t(std::min(a, kSpectrumColumns)) * nStep;
        nBins = std::uint64_t(b - a) * nStep;
    }
    // The largest power of two not above (dragged bins) / 1024, exactly, never above the
    // whole view's step.
    const std::uint64_t nNew = std::bit_floor(nBins / kSpectrumColumns);
    view.nStep = static_cast<std::uint32_t>(std::clamp<std::uint64_t>(nNew, 1, nStep));
    // Rounds the first bin down to a multiple of the new step: 6410 at step 16 becomes 6400.
    view.nFirstBin = static_cast<std::uint32_t>(nFirst / view.nStep * view.nStep);
    return view;
}

void SpectrumZoom(SpectrumWindowState& s, SpectrumFrame& frame, Point ptRelease) {
    s.view = ZoomedView(s, s.ptPress, ptRelease);
    ViewLabels(s);
    ScaleSpectrum(s);
    frame.InvalidateRect(s.panels[s.nPressPanel].rc);
}

void SpectrumScroll(SpectrumWindowState& s, SpectrumFrame& frame, bool bForward) {
    const std::uint32_t nStep = s.view.nStep;
    const std::uint32_t nDelta = nStep == 1 ? 10 : 5 * nStep;
    if (bForward) {
        // The last start at which all columns still lie within N/2: 65536 points at step 16 give
        // 32768 - 16384 = 16384. The subtraction is unsigned, so the columns must not cover more
        // than N/2 bins.
        const std::uint32_t nLast = s.nPoints / 2 - kSpectrumColumns * nStep;
        s.view.nFirstBin = s.view.nFirstBin + nDelta < nLast ? s.view.nFirstBin + nDelta : nLast;
    } else {
        // Compares before subtracting, because the unsigned bin number would wrap below 0.
        s.view.nFirstBin = s.view.nFirstBin > nDelta ? s.view.nFirstBin - nDelta : 0;
    }
    ViewLabels(s);
    SpectrumViewColumns(s);
    for (const SpectrumPanel& panel : s.panels) frame.InvalidateRect(panel.rc);
    frame.InvalidateRect(s.rcLabelStrip);
}

void SpectrumUnzoom(SpectrumWindowState& s, SpectrumFrame& frame) {
    // The view has to be reset before the labels and the scaling are redone from it. Clearing
    // bEdgeScrolling as well as stopping the timer also ends the scrolling that mouse moves cause.
    s.view.nFirstBin = 0;
    s.view.nStep = WholeSpectrumStep(s);
    s.bEdgeScrolling = false;
    frame.StopScrollTimer();
    s.bDragging = false;
    s.bZoomAllowed = true;
    WholeSpectrumLabels(s);
    ScaleSpectrum(s);
    frame.InvalidateAll();
}

}  // namespace tremvik
