// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/picking/Events.h"

#include <algorithm>
#include <cstdio>
#include <numeric>

#include "core/model/TremvikState.h"
#include "core/picking/Estimation.h"
#include "core/picking/PickingFrame.h"
#include "core/picking/Picks.h"
#include "core/picking/UndoPicks.h"
#include "core/shell/CommandIds.h"
#include "core/view/ViewNavigation.h"

namespace tremvik {

namespace {

// The sample an event is ordered and found by: its P, else its S, else its coda; none: -1.
int EventSample(const EventPicks& event) {
    for (Phase phase : {Phase::P, Phase::S, Phase::Coda}) {
        const PhasePick& pick = event.aPick[static_cast<int>(phase)];
        if (pick.bSet)
            return pick.nSample;
    }
    // No pick gives -1, and callers test the sign, so a pick on sample 0 still counts as a pick.
    return -1;
}

// Event indexes in time order; events without a pick last, in their order.
std::vector<std::size_t> TimeOrder(const std::vector<EventPicks>& events) {
    std::vector<std::size_t> order(events.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // The sort has to be stable: events on the same sample, and all those without a pick, keep the
    // order of their indexes.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const int na = EventSample(events[a]), nb = EventSample(events[b]);
        // When just one of the two has a pick, that one goes first; comparing the numbers alone
        // would put -1 ahead of every real sample. With samples 500, -1 and 200 the order is 2, 0,
        // 1.
        if ((na < 0) != (nb < 0))
            return nb < 0;
        return na < nb;
    });
    return order;
}

// The picks stored away and the other event shown, as one undoable step.
void SwitchTo(TremvikState& state, PickingFrame& frame, std::vector<EventPicks> events,
              std::size_t nCurrent, const PickSnapshot& before) {
    // Copied before the list is moved or cleared below; nCurrent must be a valid index into
    // events, which the callers see to.
    const EventPicks shown = events[nCurrent];
    // The amplitude was measured on the picks that are no longer the current ones.
    state.units.amplitude.reset();
    // The list is kept only for two events or more. A lone event lives just in the state's current
    // picks with an empty list, which is why EventCount and AllEvents treat an empty list as one
    // event.
    if (events.size() > 1) {
        state.events = std::move(events);
        state.nCurrentEvent = nCurrent;
    } else {
        state.events.clear();
        state.nCurrentEvent = 0;
    }
    // The list and index are settled before the event is shown, and the commands come last because
    // Delete Event depends on the new count. The caller must have taken the snapshot before
    // changing anything, or undo would have no earlier state to return to.
    ShowCurrentEvent(state, frame, shown);
    RecordPickChange(state, frame, before);
    UpdateEventCommands(state, frame);
}

}  // namespace

std::size_t EventCount(const TremvikState& state) {
    return std::max<std::size_t>(state.events.size(), 1);
}

// The stored entry of the current event may lag behind the picks on screen, so it is overwritten
// with them in the copy returned; the state itself is not changed. The resize guarantees one
// element, so size() - 1 cannot wrap around.
std::vector<EventPicks> AllEvents(const TremvikState& state) {
    std::vector<EventPicks> events = state.events;
    if (events.empty())
        events.resize(1);
    events[std::min(state.nCurrentEvent, events.size() - 1)] = CurrentEventPicks(state);
    return events;
}

void NewEvent(TremvikState& state, PickingFrame& frame) {
    if (!state.bRecordingLoaded || state.bCompanionLinked)
        return;
    const PickSnapshot before = TakePickSnapshot(state);
    std::vector<EventPicks> events = AllEvents(state);
    events.emplace_back();
    // EventCount still reads the unchanged state, so it gives the index of the event just
    // appended: with events 0 and 1 present, the new one is 2.
    SwitchTo(state, frame, std::move(events), EventCount(state), before);
    frame.SetStatusText(PickStatusPart::Prompt, EventText::NewEvent);
}

void DeleteEvent(TremvikState& state, PickingFrame& frame) {
    if (!state.bRecordingLoaded || state.bCompanionLinked || EventCount(state) < 2)
        return;
    const PickSnapshot before = TakePickSnapshot(state);
    std::vector<EventPicks> events = AllEvents(state);
    // Clamped the same way as in AllEvents, so the entry erased is the one that holds the current
    // picks.
    const std::size_t nGone = std::min(state.nCurrentEvent, events.size() - 1);
    events.erase(events.begin() + static_cast<std::ptrdiff_t>(nGone));
    SwitchTo(state, frame, std::move(events), std::min(nGone, events.size() - 1), before);
}

void MakeEventCurrent(TremvikState& state, PickingFrame& frame, std::size_t n, bool bScroll) {
    std::vector<EventPicks> events = AllEvents(state);
    if (n >= events.size())
        return;
    // Choosing the event that is already current in a stored list records no undo step, yet the
    // view still scrolls to it below. With an empty list only n = 0 gets this far, and it goes
    // through SwitchTo.
    if (n != state.nCurrentEvent || state.events.empty()) {
        const PickSnapshot before = TakePickSnapshot(state);
        // The list is passed as a copy, not moved, because events[n] is read again for the
        // scrolling.
        SwitchTo(state, frame, events, n, before);
    }
    const int nSample = EventSample(events[n]);
    if (bScroll && nSample >= 0)
        ScrollSampleToAThird(state, frame, nSample);
}

void AddEvents(TremvikState& state, PickingFrame& frame, const std::vector<EventPicks>& added) {
    if (added.empty())
        return;
    // One snapshot covers the whole batch, so a single undo takes back all the added events.
    const PickSnapshot before = TakePickSnapshot(state);
    std::vector<EventPicks> events;
    for (const EventPicks& event : AllEvents(state))
        if (EventSample(event) >= 0)
            events.push_back(event);
    // Counted after the events without a pick were dropped, so it is the index of the first added
    // one: of three own events with one empty, two remain and nFirst is 2. A recording with no
    // picks yet gives 0, and its empty event disappears.
    const std::size_t nFirst = events.size();
    events.insert(events.end(), added.begin(), added.end());
    SwitchTo(state, frame, std::move(events), nFirst, before);
    if (const int nSample = EventSample(added.front()); nSample >= 0)
        ScrollSampleToAThird(state, frame, nSample);
}

void UpdateEventCommands(const TremvikState& state, ShellFrame& frame) {
    const bool bOwn = state.bRecordingLoaded && !state.bCompanionLinked;
    frame.EnableCommand(Cmd::NewEvent, bOwn);
    // The same condition as the guard in DeleteEvent, so the command is enabled exactly when it
    // would act.
    frame.EnableCommand(Cmd::DeleteEvent, bOwn && EventCount(state) > 1);
    frame.EnableCommand(Cmd::EventsList, bOwn);
    frame.EnableCommand(Cmd::LoadPicks, bOwn);
    for (int nId : {Cmd::DetectEvents, Cmd::NextTrigger, Cmd::PreviousTrigger, Cmd::AcceptTrigger})
        frame.EnableCommand(nId, bOwn);
}

std::vector<EventRow> EventRows(const TremvikState& state) {
    const std::vector<EventPicks> events = AllEvents(state);
    const RecordingInfo& rec = state.Recording();
    const EstimationParameters params = LoadEstimationParameters();
    std::vector<EventRow> rows;
    for (std::size_t n : TimeOrder(events)) {
        const EventPicks& e = events[n];
        EventRow row;
        // The row's place follows time, but nEvent keeps the index into AllEvents that
        // MakeEventCurrent expects.
        row.nEvent = n;
        row.bCurrent = n == std::min(state.nCurrentEvent, events.size() - 1);
        row.numberText = std::to_string(rows.size() + 1);
        const PhasePick& p = e.aPick[static_cast<int>(Phase::P)];
        const PhasePick& s = e.aPick[static_cast<int>(Phase::S)];
        const PhasePick& coda = e.aPick[static_cast<int>(Phase::Coda)];
        if (p.bSet)
            row.timeOfP = TimeOfDayText(PickInstant(rec, p)).substr(1);
        // Without a sampling rate the division has no meaning, so the texts stay empty. The
        // difference is signed: P at sample 1000 and S at 1250 with a rate of 100 give "2.50", and
        // an S before the P gives a negative value.
        if (p.bSet && s.bSet && rec.nSamplingRate > 0) {
            const double dSP = static_cast<double>(s.nSample - p.nSample) / rec.nSamplingRate;
            char sz[32];
            std::snprintf(sz, sizeof sz, "%.2f", dSP);
            row.sMinusP = sz;
            // The distance needs only S - P, so a missing coda is passed as 0. The size text that
            // comes back is then left out, and the column stays empty instead of reading
            // "undefined".
            const double dPCoda =
                coda.bSet ? static_cast<double>(coda.nSample - p.nSample) / rec.nSamplingRate : 0.0;
            const EstimationResult result = Estimate(params, dSP, dPCoda);
            row.distanceText = result.distanceText;
            if (coda.bSet)
                row.magnitudeText = result.sizeText;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// Uses the same order as EventRows, so the number at the markers agrees with the list. If events 0
// and 1 have their P at samples 500 and 200, event 0 is number 2; an index that does not exist
// gives 0.
std::size_t EventNumber(const TremvikState& state, std::size_t nEvent) {
    const std::vector<std::size_t> order = TimeOrder(AllEvents(state));
    const auto it = std::find(order.begin(), order.end(), nEvent);
    return it == order.end() ? 0 : static_cast<std::size_t>(it - order.begin()) + 1;
}

void OpenEventsList(TremvikState& state, PickingFrame& frame) {
    if (!state.bRecordingLoaded || state.bCompanionLinked)
        return;
    const std::vector<EventRow> rows = EventRows(state);
    // The dialog returns a row, not an event index, so it is translated through nEvent; a negative
    // or too large answer leaves the current event alone.
    const int nChosen = frame.RunEventsDialog(rows);
    if (nChosen >= 0 && static_cast<std::size_t>(nChosen) < rows.size())
        MakeEventCurrent(state, frame, rows[static_cast<std::size_t>(nChosen)].nEvent);
}

}  // namespace tremvik
