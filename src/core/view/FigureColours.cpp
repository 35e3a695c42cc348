// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/view/FigureColours.h"

namespace tremvik {

// Picks the colours of a figure: a fixed set on white for print, or the user's own settings for
// any other style.
FigureColours FigureColoursOf(FigureStyle style, const ColourSettings& colours) {
    if (style == FigureStyle::Print)
        return {.background = MakeColour(255, 255, 255),
                .text = MakeColour(0, 0, 0),
                .trace = MakeColour(0, 0, 0),
                .selection = MakeColour(0, 70, 200),
                .stripLines = MakeColour(160, 160, 160),
                .picks = kPrintPickColour};
    // The settings hold three colours for six uses, so text, selection, strip lines and picks
    // share the reference colour.
    return {.background = colours.background,
            .text = colours.references,
            .trace = colours.waveform,
            .selection = colours.references,
            .stripLines = colours.references,
            .picks = colours.references};
}

}  // namespace tremvik
