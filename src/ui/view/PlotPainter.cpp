// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/view/PlotPainter.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPen>
#include <QPolygon>

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "core/model/ChannelLabels.h"
#include "core/model/TremvikState.h"
#include "core/picking/Events.h"
#include "core/picking/PhaseDescription.h"
#include "core/view/FigureColours.h"
#include "core/view/TimeAxis.h"
#include "core/view/TraceSpan.h"
#include "core/view/ViewOperations.h"
#include "ui/shell/QtColour.h"
#include "ui/view/AmplitudeSpectrogramPainter.h"

namespace tremvik {

namespace {

QPen SolidPen(const QColor& colour) {
    QPen pen(colour);
    pen.setWidth(1);
    pen.setCosmetic(true);
    return pen;
}

// A line as the platform draws it: from the start point up to, not including, the end point.
// Only horizontal and vertical lines are drawn this way here.
void LineTo(QPainter& p, int x0, int y0, int x1, int y1) {
    if (y0 == y1 && x1 > x0)
        p.drawLine(x0, y0, x1 - 1, y0);
    else if (x0 == x1 && y1 > y0)
        p.drawLine(x0, y0, x0, y1 - 1);
}

// Text with its cell's top-left corner at (x, y), as the platform's text output places it.
// Filled stretches (no data): a pale amber that any trace colour stays visible on.
const QColor kFilledColour(255, 190, 60, 70);
// Stretches the data cover twice: a pale violet, told apart from the filled ones.
const QColor kOverlapColour(150, 90, 230, 70);

void TextAt(QPainter& p, int x, int y, std::string_view text) {
    if (text.empty())
        return;
    const QString s = QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
    p.drawText(x, y + p.fontMetrics().ascent(), s);
}

void PaintTrace(QPainter& p, const TremvikState& state, const TraceSpan& span,
                const SelectionSpan& sel, int nChannel, const QPen& wavePen, const QPen& refPen) {
    const std::int32_t* plotted = state.buffers.plotted[nChannel].data();
    const int nCentre = state.view.aStrip[nChannel].nCentre;
    // One polyline per run of points of one colour; a line takes the colour of the point it
    // runs to, so each run starts at the last point of the run before it.
    QPolygon run;
    run.reserve(span.nLast - span.nFirst + 1);
    bool bRunSelected = false;
    QPoint prev(0, nCentre - plotted[span.nFirst]);
    const auto flush = [&] {
        if (run.size() > 0) {
            p.setPen(bRunSelected ? refPen : wavePen);
            p.drawPolyline(run);
        }
        run.clear();
    };
    for (int k = span.nFirst; k < span.nLast; ++k) {
        const QPoint pt(span.XOf(k), nCentre - plotted[k]);
        const bool bSelected = sel.Contains(k);
        if (run.isEmpty() || bSelected != bRunSelected) {
            flush();
            run << prev;
            bRunSelected = bSelected;
        }
        run << pt;
        prev = pt;
    }
    flush();
}

QRect TextRect(const QFontMetrics& metrics, int x, int y, std::string_view text) {
    const QString s = QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
    return {x, y, metrics.horizontalAdvance(s), metrics.height()};
}

int TextWidthIn(const QFontMetrics& metrics, std::string_view text) {
    return metrics.horizontalAdvance(
        QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
}

// Ticks up from the bottom of every strip; above the lowest strip's ticks the labels, with the
// date under the first label and under the first label of each new day. No label covers a text
// of the lowest strip (its channel label, amplitude text or readout) or leaves the plot.
void PaintTimeAxis(QPainter& p, const TremvikState& state, const QPen& refPen,
                   const QColor& background) {
    const ViewState& view = state.view;
    const int nRight = std::min(view.rcClient.right, view.rcPlot.right);
    const QFontMetrics metrics = p.fontMetrics();
    const int nLowest = StripCount(state) - 1;
    const ChannelStrip& lowest = view.aStrip[nLowest];
    const int nBottom = std::min(lowest.nBottom, view.rcPlot.bottom - 1);
    constexpr int kTick = 6;
    constexpr int kStripTick = 4;
    const int nDateTop = nBottom - kTick - 1 - metrics.height();
    const int nLabelTop = nDateTop - metrics.height();

    std::vector<QRect> texts = {TextRect(
        metrics, lowest.nLeft + 8, lowest.nTraceBottom - 24,
        ShownChannelLabel(lowest.label,
                          state.Recording().aChannelCode[static_cast<std::size_t>(nLowest)],
                          nLowest + 1) +
            StripUnitText(lowest))};
    // The readout's whole place, so that the labels stay put while its text changes.
    if (view.bDataTrace) {
        const Rect& rc = view.rcReadout[nLowest];
        texts.emplace_back(rc.left, rc.top, rc.Width(), metrics.height());
    }
    const std::string amplitude =
        view.bSeparateScales ? AmplitudeText(view, nLowest) : AmplitudeText(view);
    if (view.bSeparateScales || nLowest == 0)
        texts.push_back(TextRect(metrics, view.rcAmplitude.left,
                                 view.rcAmplitude.top + lowest.nTop - view.aStrip[0].nTop,
                                 amplitude));
    const QRect rcRows(0, nLabelTop, std::max(nRight, 0), 2 * metrics.height());
    std::vector<std::pair<int, int>> blocked;
    // A little room between another text and a label.
    constexpr int kClear = 8;
    for (const QRect& rc : texts)
        if (!rc.isEmpty() && rc.intersects(rcRows))
            blocked.emplace_back(rc.left() - kClear, rc.left() + rc.width() + kClear);

    const TimeAxisLayout axis = LayOutTimeAxis(
        TimeAxisMappingOfView(state, nRight),
        [&](std::string_view text) { return TextWidthIn(metrics, text); }, blocked);
    p.setPen(refPen);
    for (const TimeTick& tick : axis.ticks) {
        for (int i = 0; i < nLowest; ++i)
            LineTo(p, tick.nX, view.aStrip[i].nBottom - kStripTick, tick.nX,
                   view.aStrip[i].nBottom);
        LineTo(p, tick.nX, nBottom - kTick, tick.nX, nBottom + 1);
        if (!tick.bLabel)
            continue;
        // On the background, so that a trace passing behind never hides a label.
        const int nLabelWidth = TextWidthIn(metrics, tick.label);
        p.fillRect(QRect(tick.nX - nLabelWidth / 2, nLabelTop, nLabelWidth, metrics.height()),
                   background);
        TextAt(p, tick.nX - nLabelWidth / 2, nLabelTop, tick.label);
        if (!tick.date.empty()) {
            const int nDateWidth = TextWidthIn(metrics, tick.date);
            p.fillRect(QRect(tick.nX - nDateWidth / 2, nDateTop, nDateWidth, metrics.height()),
                       background);
            TextAt(p, tick.nX - nDateWidth / 2, nDateTop, tick.date);
        }
    }
}

}  // namespace

QRect PlotAreaRect(const TremvikState& state) {
    const ViewState& view = state.view;
    const int nLeft = std::max(view.rcPlot.left, 0);
    const int nRight = std::min(view.rcPlot.right, view.rcClient.right);
    return QRect(nLeft, view.rcPlot.top, std::max(nRight - nLeft, 0),
                 std::max(view.rcPlot.Height(), 0));
}

QFont PlotFont() {
    QFont font = QGuiApplication::font();
    font.setPixelSize(12);
    // Crisp one-colour text, as the plot has always had.
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

void PaintPlot(QPainter& p, const TremvikState& state) {
    PaintPlot(p, state, FigureColoursOf(FigureStyle::Screen, state.colours));
}

void PaintPlot(QPainter& p, const TremvikState& state, const FigureColours& colours) {
    const ViewState& view = state.view;
    const QColor background = ToQColor(colours.background);
    const QColor references = ToQColor(colours.text);
    const QPen wavePen = SolidPen(ToQColor(colours.trace));
    const QPen refPen = SolidPen(references);
    const QPen linePen = SolidPen(ToQColor(colours.stripLines));
    const QPen selectionPen = SolidPen(ToQColor(colours.selection));
    const QPen pickPen = SolidPen(ToQColor(colours.picks));
    const QPen greyPen = SolidPen(QColor(192, 192, 192));
    const QPen blackPen = SolidPen(QColor(0, 0, 0));
    const Rect& rc = view.rcPlot;
    const int nStrips = StripCount(state);

    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setFont(PlotFont());

    // Background, outlined with the default black pen (the outline ends one short of
    // right and bottom).
    if (rc.Width() > 0 && rc.Height() > 0) {
        p.setPen(blackPen);
        p.setBrush(background);
        p.drawRect(rc.left, rc.top, rc.Width() - 1, rc.Height() - 1);
        p.setBrush(Qt::NoBrush);
    }

    // Centre lines and the frames between the strips.
    p.setPen(linePen);
    for (int i = 0; i < nStrips; ++i) {
        const ChannelStrip& strip = view.aStrip[i];
        LineTo(p, strip.nLeft, strip.nCentre, strip.nRight, strip.nCentre);
        // A spectrogram under the trace: the line that parts them.
        if (strip.nSpectrogramTop > strip.nTraceBottom)
            LineTo(p, strip.nLeft, strip.nTraceBottom, strip.nRight, strip.nTraceBottom);
        if (i < nStrips - 1) {
            LineTo(p, strip.nLeft, strip.nBottom, strip.nRight, strip.nBottom);
            const int nNextTop = view.aStrip[i + 1].nTop;
            LineTo(p, strip.nLeft, nNextTop, strip.nRight, nNextTop);
        }
    }

    // Labels; every text below is drawn transparently in the References colour.
    p.setPen(references);
    for (int i = 0; i < nStrips; ++i) {
        const ChannelStrip& strip = view.aStrip[i];
        TextAt(
            p, strip.nLeft + 8, strip.nTraceBottom - 24,
            ShownChannelLabel(strip.label,
                              state.Recording().aChannelCode[static_cast<std::size_t>(i)], i + 1) +
                StripUnitText(strip));
    }

    if (state.bRecordingLoaded) {
        if (view.bPickCursor) {
            p.setPen(refPen);
            LineTo(p, view.nCursorX, view.aStrip[0].nTop, view.nCursorX,
                   view.aStrip[nStrips - 1].nBottom);
        }
        p.setPen(references);
        if (view.bSeparateScales) {
            // Each strip's own scale, at the place rcAmplitude has in the first strip.
            for (int i = 0; i < nStrips; ++i)
                TextAt(p, view.rcAmplitude.left,
                       view.rcAmplitude.top + view.aStrip[i].nTop - view.aStrip[0].nTop,
                       AmplitudeText(view, i));
        } else {
            TextAt(p, view.rcAmplitude.left, view.rcAmplitude.top, AmplitudeText(view));
        }
        // The filter in force, under strip 1's amplitude text (UTF-8 for its dash).
        if (state.filterMode == FilterMode::Filter && !state.filterDescription.empty())
            p.drawText(view.rcAmplitude.left, view.rcAmplitude.top + 16 + p.fontMetrics().ascent(),
                       QString::fromStdString(state.filterDescription));
        if (view.bDataTrace)
            for (int i = 0; i < nStrips; ++i)
                TextAt(p, view.rcReadout[i].left, view.rcReadout[i].top, view.aStrip[i].readout);

        const TraceSpan span = VisibleTraceSpan(state);
        if (!span.Empty()) {
            const SelectionSpan sel = PlottedSelection(view);
            // Stretches no data cover: a band of their own colour behind the trace.
            for (int c = 0; c < nStrips; ++c) {
                const ChannelStrip& strip = view.aStrip[c];
                const auto filled = FilledColumns(state, span, c);
                const auto overlaps = OverlapColumns(state, span, c);
                for (const auto& [x0, x1] : filled)
                    p.fillRect(QRect(QPoint(x0, strip.nTop), QPoint(x1, strip.nBottom)),
                               kFilledColour);
                for (const auto& [x0, x1] : overlaps)
                    p.fillRect(QRect(QPoint(x0, strip.nTop), QPoint(x1, strip.nBottom)),
                               kOverlapColour);
                // Which band is which, at the strip's top right.
                const std::string legend = StretchLegendText(!filled.empty(), !overlaps.empty());
                if (!legend.empty()) {
                    const QString text = QString::fromStdString(legend);
                    const int nWidth = p.fontMetrics().horizontalAdvance(text);
                    p.setPen(references);
                    p.drawText(strip.nRight - nWidth - 4, strip.nTop + p.fontMetrics().ascent() + 2,
                               text);
                }
            }
            // Each trace within its own strip, however far the vertical zoom takes it.
            for (int c = 0; c < nStrips; ++c) {
                const ChannelStrip& strip = view.aStrip[c];
                if (view.bSpectrogram) {
                    p.save();
                    p.setClipRect(QRect(QPoint(rc.left, strip.nSpectrogramTop),
                                        QPoint(rc.right, strip.nSpectrogramBottom)),
                                  Qt::IntersectClip);
                    PaintSpectrogramStrip(p, state, c);
                    p.restore();
                }
                if (view.bSpectrogram && !view.bSpectrogramUnder)
                    continue;
                p.save();
                p.setClipRect(
                    QRect(QPoint(rc.left, strip.nTop), QPoint(rc.right, strip.nTraceBottom)),
                    Qt::IntersectClip);
                PaintTrace(p, state, span, sel, c, wavePen, selectionPen);
                p.restore();
            }

            static constexpr Phase kPhases[] = {Phase::P, Phase::S, Phase::Coda};
            static constexpr const char* kMarks[] = {"P", "S", "<"};
            // Detect Events' triggers: a tick up from the bottom of the traces, the one gone
            // to taller.
            for (std::size_t n = 0; n < state.triggers.size(); ++n) {
                const std::optional<int> x =
                    SampleMarkerX(state, span, static_cast<int>(state.triggers[n].nOn));
                if (!x)
                    continue;
                const int nHeight = static_cast<int>(n) == state.nCurrentTrigger ? 16 : 8;
                p.setPen(refPen);
                LineTo(p, *x, rc.bottom - nHeight, *x, rc.bottom);
                LineTo(p, *x - 3, rc.bottom - nHeight, *x + 3, rc.bottom - nHeight);
            }
            // The other events' picks: a lighter line, the mark followed by the event's number.
            QColor lighter = references;
            lighter.setAlpha(110);
            const QPen otherPen(lighter, 1, Qt::DashLine);
            for (std::size_t n = 0; n < state.events.size(); ++n) {
                if (n == state.nCurrentEvent)
                    continue;
                const std::string number = std::to_string(EventNumber(state, n));
                for (int i = 0; i < 3; ++i) {
                    const PhasePick& pick = state.events[n].aPick[static_cast<std::size_t>(i)];
                    const std::optional<int> x =
                        pick.bSet ? SampleMarkerX(state, span, pick.nSample) : std::nullopt;
                    if (!x)
                        continue;
                    p.setPen(otherPen);
                    LineTo(p, *x, rc.top, *x, rc.bottom);
                    p.setPen(lighter);
                    TextAt(p, *x + 6, rc.top + 20,
                           (i < 2 ? PhaseNameOf(pick, kPhases[i]) : kMarks[i]) + number);
                }
            }
            for (int i = 0; i < 3; ++i) {
                const std::optional<int> x = PickMarkerX(state, span, kPhases[i]);
                if (!x)
                    continue;
                p.setPen(pickPen);
                LineTo(p, *x, rc.top, *x, rc.bottom);
                // The snapped pick's uncertainty: a short bar across the marker, ticked at its
                // ends, under the mark's letter.
                if (const auto bar = PickUncertaintyColumns(state, span, kPhases[i])) {
                    const int y = rc.top + 30;
                    LineTo(p, bar->first, y, bar->second, y);
                    LineTo(p, bar->first, y - 3, bar->first, y + 4);
                    LineTo(p, bar->second, y - 3, bar->second, y + 4);
                }
                TextAt(p, *x + 6, rc.top + 6,
                       i < 2 ? PhaseNameOf(state.picks[kPhases[i]], kPhases[i]) : kMarks[i]);
            }
            if (const std::optional<AmplitudeMarker> a = AmplitudeMarkerOf(state, span)) {
                p.setPen(refPen);
                LineTo(p, a->x, a->nTop + (a->nBottom - a->nTop) / 4, a->x,
                       a->nBottom - (a->nBottom - a->nTop) / 4);
                p.setPen(references);
                TextAt(p, a->x + 6, a->nTop + 6, a->text);
            }
        }
    }

    if (state.bRecordingLoaded && view.bTimeAxis) {
        p.setPen(references);
        PaintTimeAxis(p, state, refPen, background);
    }

    // Two-line border under the toolbar.
    p.setPen(greyPen);
    LineTo(p, rc.left, rc.top - 1, rc.right, rc.top - 1);
    p.setPen(blackPen);
    LineTo(p, rc.left, rc.top, rc.right, rc.top);
    p.restore();
}

}  // namespace tremvik
