#pragma once

#include "view/Geometry.h"

struct ViewState;

// The plot area and the three strips from the window's client rectangle and the heights of
// the toolbar and the status bar (0 while they do not exist).
void LayoutStrips(ViewState& view, const Rect& rcClient, int nToolBarHeight, int nStatusBarHeight);
