// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace tremvik {

// Window pixel coordinates, right and bottom exclusive as on the platform.
struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point&) const = default;
};

struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool operator==(const Rect&) const = default;
};

// What LayoutStrips needs of the main window.
struct FrameGeometry {
    Rect rcClient;
    int nToolBarHeight = 0;    // 0 while there is no toolbar
    int nStatusBarHeight = 0;  // 0 while there is no status bar
};

}  // namespace tremvik
