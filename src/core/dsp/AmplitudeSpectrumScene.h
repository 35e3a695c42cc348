// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/dsp/AmplitudeSpectrumState.h"

namespace tremvik {

// The spectrum window's picture as a list of drawing steps, in drawing order. Lines end
// before their end point, as the platform's line drawing does.
enum class ScenePen { Black, Grid, GridDashed, Waveform };

struct SceneItem {
    enum class Kind {
        FilledRect,  // rc: background brush, black outline
        Line,        // from, to, pen
        Text,        // text with its top left at `from`: black, transparent background
        Frame,       // rc: a one-pixel outline in the grid colour
        Polyline,    // points, waveform colour, joined in order; every point is set, the last
                     // too; nothing drawn outside rc
    };
    Kind kind = Kind::Line;
    Rect rc;
    Point from, to;
    ScenePen pen = ScenePen::Black;
    std::string text;
    std::vector<Point> points;

    static SceneItem FilledRect(const Rect& rc);
    static SceneItem Line(Point from, Point to, ScenePen pen);
    static SceneItem Text(Point topLeft, std::string text);
    static SceneItem Frame(const Rect& rc);
    static SceneItem Polyline(std::vector<Point> points, const Rect& rcClip);
};

inline constexpr std::string_view kSpectrumFrequencyTitle = "Frequency [Hz]";
inline constexpr std::string_view kSpectrumCountsTitle = "Amplitude [counts]";
inline constexpr std::string_view kSpectrumDecibelTitle = "Amplitude [dB]";

// Panels first; titles, grid, frames, curves and axes only once the spectrum is ready.
std::vector<SceneItem> BuildSpectrumScene(const SpectrumWindowState& s);

// The points of channel c's curve for the current view.
std::vector<Point> SpectrumCurve(const SpectrumWindowState& s, int c);

}  // namespace tremvik
