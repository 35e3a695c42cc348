// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "core/view/ViewFrame.h"

namespace tremvik {

class CompanionLink;
struct PhaseDescription;
struct PickPopupItems;

enum class SaveAnswer { Save, Discard, Cancel };

// What picking needs of the main window beyond the view: the companion, the pick dialogs and
// the pop-up menu.
class PickingFrame : public virtual ViewFrame {
public:
    // The way to the companion program's window (delivers nothing when it is absent).
    virtual CompanionLink& Companion() = 0;
    // "Description" for description.nDescribedPhase, modal; it sets the three characters from
    // the radio buttons and returns true when closed with OK or Enter.
    virtual bool RunDescriptionDialog(PhaseDescription& description) = 0;
    // The pick pop-up menu at the pointer; the chosen command id, 0 when none was chosen.
    virtual int TrackPickPopupMenu(const PickPopupItems& items) = 0;
    // The save-file dialog of "Save Picks...", QuakeML (.xml) or HYPO71 phase lines (.txt),
    // starting from the suggested name; true and the path when saved.
    virtual bool ChooseSavePicksFile(const std::string& suggested, std::string& path) = 0;
    // "Save the picks?" with Save, Discard and Cancel (Discard in a headless run).
    virtual SaveAnswer AskSavePicks() = 0;
    // "Estimation", modal, on the two intervals in seconds.
    virtual void RunEstimationDialog(double dIntervalSP, double dIntervalPCoda) = 0;
};

}  // namespace tremvik
