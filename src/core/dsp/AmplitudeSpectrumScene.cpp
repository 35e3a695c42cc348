// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/dsp/AmplitudeSpectrumScene.h"

#include <algorithm>
#include <utility>

namespace tremvik {

namespace {

// Turns the computed spectrum state into a flat list of drawing steps, without drawing or changing
// anything itself. BuildSpectrumScene appends the items in painting order, so a later item covers
// an earlier one: panel backgrounds, titles, grid, frames, curves, then the axes with their
// labels. SpectrumCurve supplies the points of each curve from the column values E, which must
// already match the current view and axis choice. Where round-valued ticks exist they replace the
// fixed grid and its labels, separately for each axis.
constexpr int kMajorSpacing = 205;
// A fifth of the major spacing, so four minor lines fill each gap. The sixth major line lies 5 *
// 205 = 1025 pixels from the left edge, just past the 1024 curve columns.
constexpr int kMinorSpacing = 41;

// An estimate from a fixed width per character, as no font is measured here; the callers use it to
// centre or right-align text.
int TextWidth(const std::string& text, int nCharWidth) {
    return nCharWidth * static_cast<int>(text.size());
}

}  // namespace

// Like the other factories, sets just the fields its kind uses and leaves the rest at their
// defaults.
SceneItem SceneItem::FilledRect(const Rect& rc) {
    SceneItem item;
    item.kind = Kind::FilledRect;
    item.rc = rc;
    return item;
}

SceneItem SceneItem::Line(Point from, Point to, ScenePen pen) {
    SceneItem item;
    item.kind = Kind::Line;
    item.from = from;
    item.to = to;
    item.pen = pen;
    return item;
}

SceneItem SceneItem::Text(Point topLeft, std::string text) {
    SceneItem item;
    item.kind = Kind::Text;
    item.from = topLeft;
    item.text = std::move(text);
    return item;
}

SceneItem SceneItem::Frame(const Rect& rc) {
    SceneItem item;
    item.kind = Kind::Frame;
    item.rc = rc;
    return item;
}

SceneItem SceneItem::Polyline(std::vector<Point> points, const Rect& rcClip) {
    SceneItem item;
    item.kind = Kind::Polyline;
    item.rc = rcClip;
    item.points = std::move(points);
    return item;
}

std::vector<Point> SpectrumCurve(const SpectrumWindowState& s, int c) {
    std::vector<Point> points;
    const SpectrumPanel& panel = s.panels[c];
    const std::vector<std::int32_t>& e = s.E[c];
    const std::uint32_t nHalf = s.nPoints / 2;
    const std::uint32_t nStep = s.view.nStep;
    // Room for a pair per column is required in every mode, even at one bin a column, where just
    // the first 1024 values are read. An empty result makes the scene leave the curve out.
    if (e.size() < 2 * kSpectrumColumns || nStep == 0)
        return points;
    // Every value stays inside the panel, from its base line up to its top row.
    auto add = [&](int x, std::int32_t v) {
        // The inner max keeps the upper bound from dropping below 0, which std::clamp does not
        // allow. In a panel 200 pixels high, a value of 250 is drawn at 199 above the base line.
        points.push_back({x, panel.nBaseLine - std::clamp(v, 0, std::max(panel.nHeight - 1, 0))});
    };
    for (int x = 0; x < kSpectrumColumns; ++x) {
        const int px = panel.rc.left + x;
        if (s.bLogFrequency) {
            // Both points share one x, so the polyline draws a vertical stroke from the column's
            // least to its largest value.
            add(px, e[2 * x]);
            add(px, e[2 * x + 1]);
        } else if (nStep == 1) {
            const std::uint64_t nBin = std::uint64_t(s.view.nFirstBin) + x;
            // Bin N/2 itself is still drawn; the curve ends early when the view reaches beyond it.
            if (nBin > nHalf)
                break;
            add(px, e[x]);
        } else {
            // g numbers the groups of nStep bins from bin 0, which relies on nFirstBin being a
            // multiple of nStep. With N = 8192, step 4 and first bin 2048, g starts at 512 and the
            // curve stops at column 512, where the group would begin at bin 4096 = N/2.
            const std::uint64_t g = s.view.nFirstBin / nStep + std::uint64_t(x);
            if (g * nStep >= nHalf)
                break;
            add(px, e[2 * x]);
            add(px, e[2 * x + 1]);
        }
    }
    return points;
}

std::vector<SceneItem> BuildSpectrumScene(const SpectrumWindowState& s) {
    std::vector<SceneItem> scene;
    for (const SpectrumPanel& panel : s.panels) scene.push_back(SceneItem::FilledRect(panel.rc));
    if (!s.bReady)
        return scene;

    for (const SpectrumPanel& panel : s.panels) {
        const int x = panel.rc.left + panel.nWidth / 2 - TextWidth(panel.title, 7) / 2;
        scene.push_back(SceneItem::Text({x, panel.rc.top - 20}, panel.title));
    }
    // With an empty tick list the fixed grid and its labels are used even on a logarithmic or dB
    // axis.
    const bool bLogTicks = s.bLogFrequency && !s.frequencyTicks.empty();
    const bool bDbTicks = s.bDecibels && !s.amplitudeTicks.empty();
    for (const SpectrumPanel& panel : s.panels) {
        const Rect& rc = panel.rc;
        if (bLogTicks) {
            for (const SpectrumTick& tick : s.frequencyTicks) {
                const int x = rc.left + tick.nOffset;
                scene.push_back(
                    SceneItem::Line({x, rc.top}, {x, rc.bottom},
                                    tick.bMajor ? ScenePen::Grid : ScenePen::GridDashed));
            }
        }
        if (bDbTicks) {
            for (const SpectrumTick& tick : s.amplitudeTicks) {
                const int y = panel.nBaseLine - tick.nOffset;
                // Ticks on the base line or at the panel's top edge get no grid line, though the
                // amplitude axis still marks them.
                if (tick.nOffset > 0 && y > rc.top)
                    scene.push_back(
                        SceneItem::Line({rc.left + 1, y}, {rc.right, y}, ScenePen::Grid));
            }
        }
        for (int j = 0; j < 6 && !bLogTicks; ++j) {
            const int x = rc.left + kMajorSpacing * j;
            scene.push_back(SceneItem::Line({x, rc.top}, {x, rc.bottom}, ScenePen::Grid));
            // The last major line closes the grid, so no minor lines follow it.
            if (j == 5)
                break;
            for (int k = 1; k <= 4; ++k)
                scene.push_back(SceneItem::Line({x + kMinorSpacing * k, rc.top},
                                                {x + kMinorSpacing * k, rc.bottom},
                                                ScenePen::GridDashed));
        }
        for (int k = 1; k <= 3 && !bDbTicks; ++k) {
            // Dividing before multiplying must match aTick below, or grid and axis marks drift
            // apart: for a height of 203, three quarters is 50 * 3 = 150 here but 152 the other
            // way round.
            const int y = panel.nBaseLine - (panel.nHeight / 4) * k;
            scene.push_back(SceneItem::Line({rc.left + 1, y}, {rc.right, y}, ScenePen::Grid));
        }
    }
    // Frames come after the grid, to cover the ends of its lines, and before the curves, which
    // stay on top.
    for (const SpectrumPanel& panel : s.panels) scene.push_back(SceneItem::Frame(panel.rc));
    for (int c = 0; c < 3; ++c) {
        std::vector<Point> curve = SpectrumCurve(s, c);
        if (!curve.empty())
            scene.push_back(SceneItem::Polyline(std::move(curve), s.panels[c].rc));
    }

    // Frequency axis along the base line of the bottom panel.
    const SpectrumPanel& bottom = s.panels[2];
    const int nAxis = bottom.nBaseLine;
    scene.push_back(
        SceneItem::Line({bottom.rc.left, nAxis}, {bottom.rc.right, nAxis}, ScenePen::Black));
    // The empty vector keeps this loop from running when the fixed marks below are used instead.
    for (const SpectrumTick& tick : bLogTicks ? s.frequencyTicks : std::vector<SpectrumTick>{}) {
        const int x = bottom.rc.left + tick.nOffset;
        // The end point is not drawn, so a major mark covers nAxis to nAxis + 11 and its label
        // starts on the next row.
        scene.push_back(
            SceneItem::Line({x, nAxis}, {x, nAxis + (tick.bMajor ? 12 : 6)}, ScenePen::Black));
        if (tick.bMajor)
            scene.push_back(
                SceneItem::Text({x - TextWidth(tick.label, 7) / 2, nAxis + 12}, tick.label));
    }
    for (int j = 0; j < 6 && !bLogTicks; ++j) {
        const int x = bottom.rc.left + kMajorSpacing * j;
        scene.push_back(SceneItem::Line({x, nAxis}, {x, nAxis + 12}, ScenePen::Black));
        const std::string& label = s.aFrequencyLabels[j];
        scene.push_back(SceneItem::Text({x - TextWidth(label, 8) / 2, nAxis + 12}, label));
        if (j == 5)
            break;
        for (int k = 1; k <= 4; ++k)
            scene.push_back(SceneItem::Line({x + kMinorSpacing * k, nAxis},
                                            {x + kMinorSpacing * k, nAxis + 6}, ScenePen::Black));
    }

    // Axis titles: the unit under the frequency labels at the axis's right end (inside the
    // window whatever its width), the amplitude's above each axis.
    const std::string szFrequencyTitle(kSpectrumFrequencyTitle);
    scene.push_back(SceneItem::Text({bottom.rc.right - TextWidth(szFrequencyTitle, 7), nAxis + 26},
                                    szFrequencyTitle));
    const std::string szAmplitudeTitle =
        std::string(s.bDecibels ? kSpectrumDecibelTitle : kSpectrumCountsTitle);
    for (const SpectrumPanel& panel : s.panels)
        scene.push_back(SceneItem::Text({panel.rc.left, panel.rc.top - 20}, szAmplitudeTitle));

    // Amplitude axis of each panel, labels right-aligned 12 pixels left of it.
    for (const SpectrumPanel& panel : s.panels) {
        const int x = panel.rc.left;
        // The row where SpectrumCurve puts its highest possible value. The axis line stops one row
        // short of it, and in the fixed layout the top mark fills that pixel.
        const int nTop = panel.nBaseLine - panel.nHeight + 1;
        scene.push_back(SceneItem::Line({x, panel.nBaseLine}, {x, nTop}, ScenePen::Black));
        // The top mark uses nTop because four truncated quarters can miss it: for a height of 203
        // they reach 200, while nTop is 202 above the base line.
        const int aTick[5] = {panel.nBaseLine, panel.nBaseLine - panel.nHeight / 4,
                              panel.nBaseLine - (panel.nHeight / 4) * 2,
                              panel.nBaseLine - (panel.nHeight / 4) * 3, nTop};
        for (const SpectrumTick& tick : bDbTicks ? s.amplitudeTicks : std::vector<SpectrumTick>{}) {
            const int y = panel.nBaseLine - tick.nOffset;
            scene.push_back(SceneItem::Line({x, y}, {x - 6, y}, ScenePen::Black));
            scene.push_back(
                SceneItem::Text({x - 12 - TextWidth(tick.label, 8), y - 8}, tick.label));
        }
        for (int k = 0; k < 5 && !bDbTicks; ++k) {
            const int nLength = k == 0 || k == 4 ? 12 : 6;
            scene.push_back(
                SceneItem::Line({x, aTick[k]}, {x - nLength, aTick[k]}, ScenePen::Black));
            const std::string& label = s.aAmplitudeLabels[k];
            scene.push_back(SceneItem::Text({x - 12 - TextWidth(label, 8), aTick[k] - 8}, label));
        }
    }
    return scene;
}

}  // namespace tremvik
