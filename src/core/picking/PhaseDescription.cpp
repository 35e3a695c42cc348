// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/picking/PhaseDescription.h"

#include "core/model/TremvikState.h"
#include "core/picking/PickHandoff.h"
#include "core/picking/PickingFrame.h"

namespace tremvik {

// Translates between the characters of a phase code and the radio buttons of the description
// dialog, and runs that dialog. DescribePhase takes the stored code from the handoff record, turns
// it into choices in state.picks.description, and writes the code and phase name back only after
// confirmation. Because the lookups return a table entry for an unknown character too, confirming
// can replace such a character with the fallback's.
const DescriptionChoice& ChoiceForCharacter(std::span<const DescriptionChoice> choices, char ch,
                                            int nFallbackId) {
    // The table must not be empty. Its last entry serves when nFallbackId is not in it.
    const DescriptionChoice* pFallback = &choices.back();
    for (const DescriptionChoice& choice : choices) {
        if (choice.ch == ch)
            return choice;
        if (choice.nId == nFallbackId)
            pFallback = &choice;
    }
    return *pFallback;
}

const DescriptionChoice& ArrivalChoiceFor(char ch) {
    return ChoiceForCharacter(kArrivalChoices, ch, 1034);
}

const DescriptionChoice& FirstMotionChoiceFor(char ch) {
    return ChoiceForCharacter(kFirstMotionChoices, ch, 1040);
}

const DescriptionChoice& WeightChoiceFor(char ch) {
    // A space is in the weight table and selects "Nothing"; only a character outside the table,
    // such as NUL, falls back to "4".
    return ChoiceForCharacter(kWeightChoices, ch, 1045);
}

std::string BuildPhaseCode(Phase phase, char chArrival, char chFirstMotion, char chWeight) {
    // P with 'I', 'U' and '0' gives "IPU0". Any phase other than S gets the letter P.
    return {chArrival, phase == Phase::S ? 'S' : 'P', chFirstMotion, chWeight};
}

std::span<const char* const> PhaseNamesFor(int nDescribedPhase) {
    if (nDescribedPhase == 2)
        return kSPhaseNames;
    return kPPhaseNames;
}

std::string PhaseNameOf(const PhasePick& pick, Phase phase) {
    if (phase == Phase::Coda)
        return "END";
    const auto names = PhaseNamesFor(phase == Phase::S ? 2 : 1);
    for (const char* szName : names)
        if (pick.phaseName == szName)
            return szName;
    // An empty name or one of the other phase becomes the plain name: "Sg" on a P pick gives "P".
    return names.front();
}

DescriptionTitles DescriptionTitlesFor(int nDescribedPhase) {
    if (nDescribedPhase == 2)
        return {"S Description", "S Arrival", "S First Motion", "S Weight"};
    return {"P Description", "P Arrival", "P First Motion", "P Weight"};
}

bool DescribePhase(TremvikState& state, PickingFrame& frame, Phase phase) {
    PhaseDescription& description = state.picks.description;
    description.nDescribedPhase = phase == Phase::S ? 2 : 1;
    std::string code = PhaseCodeOf(state.handoff, phase);
    // PhaseCodeOf stops at a NUL and may return fewer characters; the padding makes indexes 0, 2
    // and 3 valid. Index 1 is the phase letter, which is not a choice.
    code.resize(kPhaseCodeChars, '\0');
    // The characters follow the buttons the dialog shows, so that OK stores what is seen.
    description.chArrival = ArrivalChoiceFor(code[0]).ch;
    description.chFirstMotion = FirstMotionChoiceFor(code[2]).ch;
    description.chWeight = WeightChoiceFor(code[3]).ch;
    description.phaseName = PhaseNameOf(state.picks[phase], phase);
    description.bDescriptionConfirmed = false;

    description.bDescriptionConfirmed = frame.RunDescriptionDialog(description);
    // On cancel the stored code and the pick keep their values, though the description has already
    // been overwritten.
    if (description.bDescriptionConfirmed) {
        SetPhaseCode(state.handoff, phase,
                     BuildPhaseCode(phase, description.chArrival, description.chFirstMotion,
                                    description.chWeight));
        PhasePick& pick = state.picks[phase];
        // The name must be in the pick first, because PhaseNameOf reads it from there.
        pick.phaseName = description.phaseName;
        pick.phaseName = PhaseNameOf(pick, phase);  // a name of the other phase is refused
        frame.InvalidatePlot();
    }
    return description.bDescriptionConfirmed;
}

}  // namespace tremvik
