// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "core/model/Geometry.h"
#include "core/shell/ShellFrame.h"
#include "core/view/ImageFormat.h"

namespace tremvik {

// What the view needs of the main window: the horizontal scroll bar, repaints, the frame's
// geometry, the picture of the plot and the keys dialog.
class ViewFrame : public virtual ShellFrame {
public:
    virtual void SetScrollRange(int nMin, int nMax) = 0;
    virtual void SetScrollPos(int nPos) = 0;
    virtual void InvalidatePlot() = 0;
    virtual void InvalidateRect(const Rect& rc) = 0;
    // The horizontal scroll bar as it stands: its range, position and (while the thumb is
    // being dragged) the tracking position.
    virtual void GetScrollRange(int& nMin, int& nMax) const = 0;
    virtual int GetScrollPos() const = 0;
    virtual int GetScrollTrackPos() const = 0;
    // Client rectangle of the main window and the heights of toolbar and status bar
    // (0 for a bar that does not exist yet), for LayoutStrips.
    virtual FrameGeometry GetFrameGeometry() const = 0;
    // "Export Image": the save dialog for a PNG, SVG or PDF file; true and the path when OK.
    virtual bool ChooseImageFileDialog(std::string& path) = 0;
    // Writes the plot area as the window draws it; false when the file cannot be written.
    virtual bool WritePlotImage(const std::string& path, ImageFormat format) = 0;
    // Help > "Keys and Mouse", modal (not shown in a headless run).
    virtual void RunKeysAndMouseDialog() = 0;
    // The filter in force ("BP 1–10 Hz, order 4, zero-phase"), empty while none is: status
    // pane 1's tool tip (strip 1 draws it from the state).
    virtual void SetFilterDescription(std::string_view text) { (void)text; }
    // "Go To Time": a time of day or a full ISO 8601 time as typed; false when cancelled.
    virtual bool AskGoToTime(std::string& text) {
        (void)text;
        return false;
    }
    // "Spectrogram Settings": the placement (under each trace or in its place) and the segment
    // length as typed, offered at their current values; false when cancelled.
    virtual bool AskSpectrogramSettings(bool& bUnder, std::string& segment) {
        (void)bUnder;
        (void)segment;
        return false;
    }
};

}  // namespace tremvik
