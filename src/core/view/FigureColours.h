// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/model/ColourSettings.h"
#include "core/model/FigureStyle.h"

namespace tremvik {

// The colours a picture of the plot is painted in.
struct FigureColours {
    Colour background = 0;
    Colour text = 0;        // labels, the amplitude text, the time axis, the scale bars
    Colour trace = 0;       // the waveforms
    Colour selection = 0;   // the selected part of the waveforms
    Colour stripLines = 0;  // centre lines and the frames between the strips
    Colour picks = 0;       // the pick markers and their letters
};

// The pick markers of a Print figure: a red that stands out from black traces on white.
inline constexpr Colour kPrintPickColour = MakeColour(220, 0, 0);

// Screen: the window's own colours (everything but the traces in the References colour).
// Print: black traces and text on white, grey strip lines, the selection in blue and the pick
// markers in kPrintPickColour.
FigureColours FigureColoursOf(FigureStyle style, const ColourSettings& colours);

}  // namespace tremvik
