// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include "core/dsp/AmplitudeSpectrumScene.h"
#include "core/model/ColourSettings.h"

class QPainter;
class QFont;

namespace tremvik {

// Draws the scene's steps as they are listed. The font is the one the window uses for texts.
void PaintSpectrumScene(QPainter& painter, const std::vector<SceneItem>& scene,
                        const ColourSettings& colours, const QFont& font);

// The text font of the spectrum window: about 7 pixels a character, 13 pixels high.
QFont SpectrumFont();

}  // namespace tremvik
