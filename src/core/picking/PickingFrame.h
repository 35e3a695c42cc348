// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/view/ViewFrame.h"

namespace tremvik {

class CompanionLink;
struct EventRow;
struct PhaseDescription;
struct PickPopupItems;
struct TriggerParameters;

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
    // The open-file dialog of "Load Picks...", QuakeML (.xml), starting from the suggested
    // file; true and the path when chosen (never in a headless run).
    virtual bool ChooseLoadPicksFile(const std::string& suggested, std::string& path) = 0;
    // The question whether to load the picks file beside a recording just opened, Yes or No;
    // true for Yes (never in a headless run).
    virtual bool AskLoadPicksBeside(std::string_view question) = 0;
    // "Save the picks?" with Save, Discard and Cancel (Discard in a headless run).
    virtual SaveAnswer AskSavePicks() = 0;
    // "Estimation", modal, on the two intervals in seconds.
    virtual void RunEstimationDialog(double dIntervalSP, double dIntervalPCoda) = 0;
    // "Events", modal: the rows in their order; the row chosen, or -1 (always in a headless
    // run).
    virtual int RunEventsDialog(const std::vector<EventRow>& rows) {
        (void)rows;
        return -1;
    }
    // "Detect Events", modal, on the parameters; true when closed with Detect (never in a
    // headless run).
    virtual bool RunDetectEventsDialog(TriggerParameters& params) {
        (void)params;
        return false;
    }
};

}  // namespace tremvik
