// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/picking/PickPopup.h"

#include "core/model/TremvikState.h"
#include "core/picking/PhaseDescription.h"
#include "core/picking/PickHandoff.h"
#include "core/picking/PickingFrame.h"
#include "core/picking/Picks.h"
#include "core/picking/UndoPicks.h"
#include "core/shell/CommandIds.h"

namespace tremvik {

// P and S each switch on two items, while a coda has just its removal. With only S set, describing
// and removing S are enabled and the other three flags stay false.
PickPopupItems PickPopupItemsFor(const TremvikState& state) {
    PickPopupItems items;
    items.bDescribeP = items.bRemoveP = state.picks[Phase::P].bSet;
    items.bDescribeS = items.bRemoveS = state.picks[Phase::S].bSet;
    items.bRemoveCoda = state.picks[Phase::Coda].bSet;
    return items;
}

// Without a pick no menu is shown. A menu closed without a choice yields 0, which lands in the
// default case of RunPickPopupCommand and changes nothing.
void OnPickPopupMenu(TremvikState& state, PickingFrame& frame) {
    const bool bAnySet =
        state.picks[Phase::P].bSet || state.picks[Phase::S].bSet || state.picks[Phase::Coda].bSet;
    if (!bAnySet)
        return;
    RunPickPopupCommand(state, frame, frame.TrackPickPopupMenu(PickPopupItemsFor(state)));
}

void RunPickPopupCommand(TremvikState& state, PickingFrame& frame, int nId) {
    switch (nId) {
        case Cmd::PopupDescribeP:
        case Cmd::PopupDescribeS: {
            const Phase phase = nId == Cmd::PopupDescribeP ? Phase::P : Phase::S;
            // Taken before the dialog can alter the description, so that RecordPickChange gets the
            // earlier state; it is called after a cancelled dialog too.
            const PickSnapshot before = TakePickSnapshot(state);
            // The flag is tested again because this function can be called with an id that did not
            // come from the menu's enabled items.
            if (state.picks[phase].bSet && DescribePhase(state, frame, phase))
                HandOffPicksIfLinked(state, frame);
            RecordPickChange(state, frame, before);
            break;
        }
        // A removal hands off by itself; the menu sends the record once more.
        case Cmd::PopupRemoveP:
            // No snapshot here: each removal takes its own and records the change itself.
            RemoveP(state, frame);
            HandOffPicksIfLinked(state, frame);
            break;
        case Cmd::PopupRemoveS:
            RemoveS(state, frame);
            HandOffPicksIfLinked(state, frame);
            break;
        case Cmd::PopupRemoveCoda:
            RemoveCoda(state, frame);
            HandOffPicksIfLinked(state, frame);
            break;
        case Cmd::PopupRemoveAll:
            RemoveAllPicks(state, frame);
            HandOffPicksIfLinked(state, frame);
            break;
        default:
            break;
    }
}

}  // namespace tremvik
