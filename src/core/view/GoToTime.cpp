// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/view/GoToTime.h"

#include <climits>

#include "core/base/TimeWindow.h"
#include "core/model/TremvikState.h"
#include "core/view/ViewFrame.h"
#include "core/view/ViewNavigation.h"

namespace tremvik {

// Moves the view to a typed time. GoToTimeCommand asks for the text, GoToTime has ResolveGoToTime
// turn it into an instant, checks that against the recording and scrolls. Either refusal comes
// before the view is changed, so the scroll position stays as it was.
std::optional<Instant> ResolveGoToTime(std::string_view text, Instant start) {
    if (const std::optional<Instant> t = InstantFromTypedText(text))
        return t;
    const std::optional<std::int64_t> nOfDay = TimeOfDayFromText(text);
    if (!nOfDay)
        return std::nullopt;
    const std::int64_t nMidnight =
        FloorDiv(start.nMicroseconds, kMicrosecondsPerDay) * kMicrosecondsPerDay;
    Instant t{nMidnight + *nOfDay};
    // With a start at 23:50, 00:10 first lands before the start and moves on a day. A time equal
    // to the start stays on its date.
    if (t < start)
        t.nMicroseconds += kMicrosecondsPerDay;
    return t;
}

bool GoToTime(TremvikState& state, ViewFrame& frame, std::string_view text) {
    if (!state.bRecordingLoaded)
        return false;
    const RecordingInfo& rec = state.Recording();
    const std::optional<Instant> t = ResolveGoToTime(text, rec.start);
    if (!t) {
        frame.ShowMessage("\"" + std::string(text) +
                          "\" is not a time: give a time of day (13:40 or 13:40:05.250) or a "
                          "date and time (2026-05-03T13:40:00Z).");
        return false;
    }
    const Instant last = InstantOfIndex(rec, rec.nSamples > 0 ? rec.nSamples - 1 : 0);
    // Both ends are inclusive: the instant of the last sample can still be reached.
    if (*t < rec.start || *t > last) {
        frame.ShowMessage(IsoText(*t) + " is outside the recording (" + IsoText(rec.start) +
                          " to " + IsoText(last) + ").");
        return false;
    }
    const std::int64_t nSample = SampleAtInstant(rec.start, *t, rec.nSamplingRate);
    // The sample index is 64-bit, so it is capped at INT_MAX before the cast; half the plot width
    // names the centre column.
    ViewState& view = state.view;
    view.nScrollPos = ScrollPosKeepingSample(
        view, static_cast<int>(std::min<std::int64_t>(nSample, INT_MAX)), view.rcPlot.Width() / 2);
    frame.SetScrollPos(view.nScrollPos);
    frame.InvalidatePlot();
    return true;
}

void GoToTimeCommand(TremvikState& state, ViewFrame& frame) {
    if (!state.bRecordingLoaded)
        return;
    std::string text;
    // The result can be dropped, as GoToTime has already shown its message.
    if (frame.AskGoToTime(text))
        GoToTime(state, frame, text);
}

}  // namespace tremvik
