// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/commands/MouseInteraction.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "core/model/TremvikState.h"
#include "core/picking/Events.h"
#include "core/picking/PickingFrame.h"
#include "core/picking/Picks.h"
#include "core/shell/CommandIds.h"
#include "core/shell/ShellFrame.h"
#include "core/view/TraceSpan.h"
#include "core/view/ViewFrame.h"
#include "core/view/ViewOperations.h"

namespace tremvik {

namespace {

// Turns mouse presses, moves and releases into picks, zooms, selections and status-line readouts,
// and keeps the switches for the readouts and the selection. What a press means depends on the
// mode in the view, which is shared by the handlers. In an area mode the press stores the start
// point, moves with a button or key down stretch the rubber band and raise a flag, and the release
// acts on that flag and leaves the mode. Moves also refresh the time, the sample position and the
// data-trace readouts. Drawing is left to the frame: the code here changes the view and
// invalidates what that affects.
bool IsAreaMode(InteractionMode mode) {
    return mode == ModeZoomArea || mode == ModeSelect;
}

Rect Inflated(const Rect& rc, int n) {
    return {rc.left - n, rc.top - n, rc.right + n, rc.bottom + n};
}

Rect Union(const Rect& a, const Rect& b) {
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

// The strip under y; the nearest one above or below the strips.
int StripAtY(const ViewState& view, int y) {
    // Scans from the last strip up, relying on tops that grow with the index. With tops 0, 100 and
    // 200, y = 150 fails at strip 2 and passes at strip 1. Strip 0 is not tested, so any y above
    // the second strip's top lands there.
    for (int c = StripCount(view) - 1; c > 0; --c)
        if (y >= view.aStrip[static_cast<std::size_t>(c)].nTop)
            return c;
    return 0;
}

void InvalidateReadouts(const ViewState& view, ViewFrame& frame) {
    for (const Rect& rc : view.rcReadout) frame.InvalidateRect(rc);
}

// Date, time and sample position under column x, and the data-trace readouts.
void ShowReadout(TremvikState& state, ViewFrame& frame, int x) {
    ViewState& view = state.view;
    const RecordingInfo& rec = state.Recording();
    char szText[64];
    view.cursorTime = TimeOfSample(state, SampleAtX(state, x));
    const CalendarTime t = CalendarOf(view.cursorTime.instant);
    // The pointer's date; a two-digit stored year stays two digits.
    const int nYear = rec.nStartYear >= 0 && rec.nStartYear < 100 ? t.nYear % 100 : t.nYear;
    // %02d is a minimum width: a year of 5 prints as 05, while 2024 keeps its four digits.
    std::snprintf(szText, sizeof szText, " %02d/%02d/%02d", t.nDay, t.nMonth, nYear);
    frame.SetStatusText(2, szText);
    frame.SetStatusText(3, TimeOfDayText(view.cursorTime.instant));

    // The divisions below need a rate; date and time are already shown by now.
    if (rec.nSamplingRate == 0)
        return;
    // Only within the recording's whole seconds.
    const long long i = view.cursorTime.nSample;
    // Both sides are whole seconds by integer division. With 100 samples per second and 1050
    // samples, positions up to 999 pass and 1000 to 1049 do not. On return the sample field and
    // the strip readouts keep their last text.
    if (i / rec.nSamplingRate >= rec.nSamples / rec.nSamplingRate)
        return;
    // The sum is unsigned so that it wraps instead of overflowing; the cast below gives the sign
    // back. Position 5 with an offset of -10 prints as -5.
    const auto nFileSample =
        static_cast<std::uint32_t>(i) + static_cast<std::uint32_t>(rec.nSampleOffset);
    std::snprintf(szText, sizeof szText, " x = %d", static_cast<std::int32_t>(nFileSample));
    frame.SetStatusText(4, szText);

    if (!view.bDataTrace)
        return;
    // Emptied for every strip first, so a channel skipped below shows no value left from an
    // earlier column.
    for (ChannelStrip& strip : view.aStrip) strip.readout.clear();
    const long long n = rec.nSamples;
    // The readout is the mean of the samples from i on, one decimation step long and at least one
    // sample. With i = 100 and a decimation of 4 that is 100 to 103; if n is 102, just 100 and
    // 101.
    const long long nEnd = std::min(n, i + std::max(view.nDecimation, 1));
    for (std::size_t c = 0; c < std::min<std::size_t>(rec.nChannels, 3); ++c) {
        const SampleArray& working = state.buffers.working[c];
        // Never past the n working samples, nor past the array.
        const long long nLast = std::min<long long>(nEnd, static_cast<long long>(working.size()));
        // Besides skipping a channel without samples here, this keeps the divisor nLast - i above
        // zero.
        if (i >= nLast)
            continue;
        double dSum = 0.0;
        for (long long k = i; k < nLast; ++k) dSum += working[static_cast<std::size_t>(k)];
        const double dMean = dSum / static_cast<double>(nLast - i);
        // In counts the mean loses its fraction, toward zero, and prints in hexadecimal. In other
        // units it is scaled and the whole text, unit included, is cut to 29 characters.
        view.aStrip[c].readout = view.aStrip[c].unit.InCounts()
                                     ? DataTraceText(static_cast<int>(dMean))
                                     : (" " + UnitValueText(dMean * view.aStrip[c].unit.dScale) +
                                        " " + view.aStrip[c].unit.unit)
                                           .substr(0, 29);
    }
    InvalidateReadouts(view, frame);
}

}  // namespace

PointerShape PointerFor(const ViewState& view) {
    if (!view.bCursorArmed)
        return PointerShape::Hand;
    // The kind counts only while the cursor is armed; ArmSelect sets kind 2, which gives the
    // arrow.
    if (view.nCursorKind == 3)
        return PointerShape::None;
    return PointerShape::Arrow;
}

Rect RubberBandRect(const ViewState& view) {
    const Point a = view.ptAreaStart;
    const Point b = view.ptAreaLast;
    // A press at (50, 40) dragged to (10, 90) gives left 10, top 40, right 51, bottom 91, so the
    // direction of the drag does not matter.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x) + 1, std::max(a.y, b.y) + 1};
}

std::string DataTraceText(int nMean) {
    char szText[32];
    // 255 prints as " 0x00FF" and -1 as " 0x00FFFFFFFF".
    std::snprintf(szText, sizeof szText, " 0x00%X", static_cast<unsigned>(nMean));
    return szText;
}

namespace {

// The other event whose marker a click at column x hits (within three columns), if any.
std::optional<std::size_t> OtherEventAtColumn(const TremvikState& state, int x) {
    const TraceSpan span = VisibleTraceSpan(state);
    if (span.Empty() || state.bCompanionLinked)
        return std::nullopt;
    // The first event in list order with a marker in reach wins, even if a later event's marker
    // lies nearer to x.
    for (std::size_t n = 0; n < state.events.size(); ++n) {
        if (n == state.nCurrentEvent)
            continue;
        for (const PhasePick& pick : state.events[n].aPick) {
            const std::optional<int> xMark =
                pick.bSet ? SampleMarkerX(state, span, pick.nSample) : std::nullopt;
            if (xMark && std::abs(*xMark - x) <= 3)
                return n;
        }
    }
    return std::nullopt;
}

}  // namespace

void OnLButtonDown(TremvikState& state, PickingFrame& frame, Point pt) {
    ViewState& view = state.view;
    switch (view.nMode) {
        case ModeInsertP:
        case ModeInsertS:
        case ModeInsertCoda:
            // The press's own column, even without a move before it.
            view.cursorTime = TimeOfSample(state, SampleAtX(state, pt.x));
            break;
        default:
            break;
    }
    switch (view.nMode) {
        case ModeInsertP:
            PlacePick(state, frame, Phase::P, StripAtY(view, pt.y));
            break;
        case ModeInsertS:
            PlacePick(state, frame, Phase::S, StripAtY(view, pt.y));
            break;
        case ModeInsertCoda:
            PlacePick(state, frame, Phase::Coda, StripAtY(view, pt.y));
            break;
        case ModeZoomArea:
        case ModeSelect:
            // The old band is invalidated before the points are overwritten, because
            // RubberBandRect computes it from them.
            if (view.bRubberBand)
                frame.InvalidateRect(Inflated(RubberBandRect(view), 1));
            view.bRubberBand = false;
            view.ptAreaStart = view.ptAreaLast = pt;
            frame.SetStatusText(0, MouseText::DragArea);
            break;
        case ModeNone:
            // A click on another event's marker makes that event current, where it is.
            if (const std::optional<std::size_t> n = OtherEventAtColumn(state, pt.x))
                MakeEventCurrent(state, frame, *n, false);
            break;
        default:
            break;
    }
}

void OnMouseMove(TremvikState& state, ViewFrame& frame, unsigned nKeyState, Point pt) {
    if (!state.bFullInterface)
        return;
    ViewState& view = state.view;
    if (nKeyState != 0 && IsAreaMode(view.nMode)) {
        // Taken before ptAreaLast moves. When a drag shrinks from column 30 back to 20, the union
        // still covers 21 to 30, where the old band has to be erased.
        const Rect rcOld = RubberBandRect(view);
        view.ptAreaLast = pt;
        view.bRubberBand = true;
        frame.InvalidateRect(Inflated(Union(rcOld, RubberBandRect(view)), 1));
        // The flags live differently: the release clears bAreaDragged, while bSelection stays set
        // after it until DeSelect. A zoom press released without such a move leaves bAreaDragged
        // false and nothing is zoomed.
        if (view.nMode == ModeZoomArea)
            view.bAreaDragged = true;
        else
            view.bSelection = true;
    }
    if (!state.bRecordingLoaded)
        return;
    if (view.bPickCursor) {
        view.nCursorX = pt.x;
        // Covers the old and the new line over the full height of the strips. From column 40 to 55
        // the rectangle runs from 40 to 56, the right edge being one past the last column.
        frame.InvalidateRect({std::min(view.nPrevCursorX, pt.x), view.aStrip[0].nTop,
                              std::max(view.nPrevCursorX, pt.x) + 1,
                              view.aStrip[static_cast<std::size_t>(StripCount(view) - 1)].nBottom});
        view.nPrevCursorX = pt.x;
    }
    ShowReadout(state, frame, pt.x);
}

void OnLButtonUp(TremvikState& state, ViewFrame& frame, Point pt) {
    ViewState& view = state.view;
    if (view.bRubberBand) {
        frame.InvalidateRect(Inflated(RubberBandRect(view), 1));
        view.bRubberBand = false;
    }
    // The mode ends here even when no recording is loaded; just the zoom is left out.
    if (view.bAreaDragged) {
        view.bAreaDragged = false;
        view.nMode = ModeNone;
        view.bCursorArmed = false;
        if (state.bRecordingLoaded)
            ZoomToArea(state, frame, view.ptAreaStart.x, pt.x);
    }
    // bSelection outlasts the drag, so the mode is tested too. Without that, a later release for
    // another purpose would move the selection.
    if (view.bSelection && view.nMode == ModeSelect) {
        view.nMode = ModeNone;
        view.bCursorArmed = false;
        // From the smaller to the larger sample, and never past the trace's end.
        const int n =
            static_cast<int>(std::min<std::uint32_t>(state.Recording().nSamples, INT32_MAX));
        // Clamped to n itself, since the end is one past the last selected sample. Columns at
        // samples 300 and 120 give start 120, end 300 and count 180.
        const int nA = std::min(SampleAtX(state, view.ptAreaStart.x), n);
        const int nB = std::min(SampleAtX(state, pt.x), n);
        view.nSelStart = std::min(nA, nB);
        view.nSelEnd = std::max(nA, nB);
        view.nSelCount = view.nSelEnd - view.nSelStart;
        frame.SetStatusText(0, MouseText::Ready);
        frame.InvalidatePlot();
    }
}

void ToggleDataTrace(ViewState& view, ViewFrame& frame) {
    // From the switch, not from the menu: a checkable menu item has flipped its own mark by
    // the time its command arrives. The two are kept in step here.
    const bool bOn = !view.bDataTrace;
    frame.CheckCommand(Cmd::DataTrace, bOn);
    view.bDataTrace = bOn;
    // The readouts keep the time labels off their places: the axis changes with them.
    frame.InvalidatePlot();
}

namespace {

// Counts and Voltage exclude each other: the other goes off, this one flips.
void ToggleAmplitudeReadout(ViewFrame& frame, bool& bThis, int nThisCommand, bool& bOther,
                            int nOtherCommand) {
    frame.CheckCommand(nOtherCommand, false);
    bOther = false;
    // A second click on the same command turns it off again, so both may be off but not both on.
    bThis = !bThis;
    frame.CheckCommand(nThisCommand, bThis);
    // Every strip's text with separate scales, and the time labels that keep clear of them.
    frame.InvalidatePlot();
}

}  // namespace

void ToggleCounts(ViewState& view, ViewFrame& frame) {
    ToggleAmplitudeReadout(frame, view.bCounts, Cmd::AmplitudeCounts, view.bVoltage,
                           Cmd::AmplitudeVoltage);
}

void ToggleVoltage(ViewState& view, ViewFrame& frame) {
    ToggleAmplitudeReadout(frame, view.bVoltage, Cmd::AmplitudeVoltage, view.bCounts,
                           Cmd::AmplitudeCounts);
}

void ArmSelect(TremvikState& state, ShellFrame& frame) {
    if (!state.bRecordingLoaded)
        return;
    ViewState& view = state.view;
    view.bCursorArmed = true;
    view.nCursorKind = 2;
    frame.SetStatusText(0, MouseText::PressSelect);
    view.nMode = ModeSelect;
}

void DeSelect(ViewState& view, ViewFrame& frame) {
    if (!view.bSelection)
        return;
    // The sample range stays in the view; this flag alone says whether it counts.
    view.bSelection = false;
    frame.InvalidatePlot();
}

bool DisarmMode(ViewState& view, ViewFrame& frame) {
    // bSelection is neither tested nor cleared, so a finished selection survives and does not by
    // itself make this return true.
    if (view.nMode == ModeNone && !view.bPickCursor && !view.bRubberBand)
        return false;
    view.nMode = ModeNone;
    view.bPickCursor = false;
    view.bCursorArmed = false;
    view.bAreaDragged = false;
    view.bRubberBand = false;
    frame.SetStatusText(0, MouseText::Ready);
    frame.InvalidatePlot();
    return true;
}

}  // namespace tremvik
