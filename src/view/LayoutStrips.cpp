/*
 * Stacks three channel strips of equal height between the tool bar and the status bar, then places
 * the readout boxes and the amplitude box from the strips' edges.
 */
#include "view/LayoutStrips.h"

#include "view/ViewState.h"

void LayoutStrips(ViewState& view, const Rect& rcClient, int nToolBarHeight, int nStatusBarHeight)
{
    Rect& rc = view.rcPlot;
    rc.top = rcClient.top + nToolBarHeight;
    rc.bottom = rcClient.bottom - nStatusBarHeight;
    rc.left = rcClient.left - 1;
    rc.right = rcClient.right + 1;
    for (int i = 0; i < 3; ++i) {
        ChannelStrip& s = view.aStrip[i];
        s.nLeft = rc.left + 1;
        s.nRight = rc.right;
        s.nWidth = rc.right - rc.left;
        s.nHeight = (rc.bottom - rc.top) / 3;
        // Needs the strip above to be laid out already: with heights of 200 from 0 the tops are 0,
        // 201 and 402.
        s.nTop = i == 0 ? rc.top : view.aStrip[i - 1].nBottom + 1;
        s.nBottom = s.nTop + s.nHeight;
        s.nCentre = s.nTop + s.nHeight / 2;
        view.rcReadout[i] = {s.nRight - 100, s.nBottom - 25, s.nRight, s.nBottom - 5};
    }
    const ChannelStrip& s1 = view.aStrip[0];
    view.rcAmplitude = {s1.nLeft + 8, s1.nTop + 8, s1.nLeft + 268, s1.nTop + 24};
}
