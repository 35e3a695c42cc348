// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

#include "core/dsp/AmplitudeSpectrumState.h"

namespace tremvik {

// What the zoom and scroll logic needs of the spectrum window.
class SpectrumFrame {
public:
    virtual ~SpectrumFrame() = default;
    virtual void SetStatusText(std::string_view text) = 0;  // the window's status pane 0
    virtual void InvalidateAll() = 0;
    virtual void InvalidateRect(const Rect& rc) = 0;
    // The rubber band moved (it is drawn from ptPress to ptBandCorner while bDragging).
    virtual void BandChanged(const Rect& rcOld, const Rect& rcNew) = 0;
    virtual void StartScrollTimer() = 0;  // timer 1001, every 10 ms
    virtual void StopScrollTimer() = 0;
};

inline constexpr std::string_view kSpectrumDragPrompt = "Drag the mouse to define the zoom area...";

void SpectrumLeftButtonDown(SpectrumWindowState& s, SpectrumFrame& frame, Point pt);
void SpectrumMouseMove(SpectrumWindowState& s, SpectrumFrame& frame, Point pt, bool bLeftButton);
void SpectrumLeftButtonUp(SpectrumWindowState& s, SpectrumFrame& frame, Point pt);
void SpectrumRightButtonUp(SpectrumWindowState& s, SpectrumFrame& frame);
void SpectrumTimer(SpectrumWindowState& s, SpectrumFrame& frame, int nTimerId);

// The view for a drag in the press panel from ptPress to ptRelease, from the whole view:
// the first bin under the left end, the largest power of two not above the dragged bins
// / 1024 (at least 1). Both ends are taken within the panel's 1024 columns, so a drag
// from right to left or out of the panel gives a view inside the spectrum.
SpectrumView ZoomedView(const SpectrumWindowState& s, Point ptPress, Point ptRelease);

void SpectrumZoom(SpectrumWindowState& s, SpectrumFrame& frame, Point ptRelease);
void SpectrumScroll(SpectrumWindowState& s, SpectrumFrame& frame, bool bForward);
void SpectrumUnzoom(SpectrumWindowState& s, SpectrumFrame& frame);

// The rubber band's rectangle between two corners, normalised.
Rect BandRect(Point a, Point b);

}  // namespace tremvik
