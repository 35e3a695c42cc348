// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <span>
#include <string>

#include "core/model/PhasePick.h"

namespace tremvik {

struct TremvikState;
class PickingFrame;

// One radio button of the description dialog and the code character it stands for.
struct DescriptionChoice {
    int nId;
    const char* szCaption;
    char ch;
};

inline constexpr std::array<DescriptionChoice, 3> kArrivalChoices = {{
    {1032, "Impulse", 'I'},
    {1033, "Emerge", 'E'},
    {1034, "Nothing", ' '},
}};
inline constexpr std::array<DescriptionChoice, 6> kFirstMotionChoices = {{
    {1035, "Up", 'U'},
    {1036, "+", '+'},
    {1037, "Down", 'D'},
    {1039, "-", '-'},
    {1038, "Noisy", 'N'},
    {1040, "Nothing", ' '},
}};
inline constexpr std::array<DescriptionChoice, 6> kWeightChoices = {{
    {1041, "0", '0'},
    {1042, "1", '1'},
    {1043, "2", '2'},
    {1044, "3", '3'},
    {1045, "4", '4'},
    {1046, "Nothing", ' '},
}};

// The phase names the dialog offers for P and for S, the plain name first.
inline constexpr std::array<const char*, 4> kPPhaseNames = {"P", "Pg", "Pn", "Pb"};
inline constexpr std::array<const char*, 4> kSPhaseNames = {"S", "Sg", "Sn", "Sb"};
std::span<const char* const> PhaseNamesFor(int nDescribedPhase);
// The name a pick is shown and saved with: its own when it is one of its phase's names, else
// "P", "S" (and "END" for the coda).
std::string PhaseNameOf(const PhasePick& pick, Phase phase);

// The choice a code character selects; a character outside the table selects the fallback
// (the "Nothing" choice for arrival and first motion, "4" for the weight).
const DescriptionChoice& ChoiceForCharacter(std::span<const DescriptionChoice> choices, char ch,
                                            int nFallbackId);
const DescriptionChoice& ArrivalChoiceFor(char ch);
const DescriptionChoice& FirstMotionChoiceFor(char ch);
const DescriptionChoice& WeightChoiceFor(char ch);

// "%cP%c%c" or "%cS%c%c" of the three characters.
std::string BuildPhaseCode(Phase phase, char chArrival, char chFirstMotion, char chWeight);

// Texts of the dialog for the described phase: window title and the three group boxes.
struct DescriptionTitles {
    const char* szWindow;
    const char* szArrival;
    const char* szFirstMotion;
    const char* szWeight;
};
DescriptionTitles DescriptionTitlesFor(int nDescribedPhase);

// Runs "Description" for P or S on the stored code; on OK the new code is stored.
// Returns whether the dialog was confirmed.
bool DescribePhase(TremvikState& state, PickingFrame& frame, Phase phase);

}  // namespace tremvik
