#pragma once

#include <vector>

#include "app/ColourSettings.h"
#include "dsp/AmplitudeSpectrumScene.h"

class QPainter;
class QFont;

// Draws the scene's steps as they are listed. The font is the one the window uses for texts.
void PaintSpectrumScene(QPainter& painter, const std::vector<SceneItem>& scene,
                        const ColourSettings& colours, const QFont& font);

// The text font of the spectrum window: about 7 pixels a character, 13 pixels high.
QFont SpectrumFont();
