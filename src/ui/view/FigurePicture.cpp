// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/view/FigurePicture.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPen>

#include <optional>

#include "core/model/TremvikState.h"
#include "core/view/FigureColours.h"
#include "core/view/FigureTitle.h"
#include "core/view/ImageFormat.h"
#include "core/view/ScaleBar.h"
#include "core/view/ViewOperations.h"
#include "ui/shell/QtColour.h"
#include "ui/view/PictureFile.h"
#include "ui/view/PlotPainter.h"

namespace tremvik {

namespace {

// Draws the plot area as a picture of its own: a title band when there is a title, the plot below
// it in the chosen style's colours, and scale bars on top when a recording is loaded.
// WriteFigurePicture picks the format from the path, takes the size from FigureSize and paints
// through PaintFigure. Size and painting both get the band's height from FigureTitleHeight, so the
// plot fits the picture exactly.
constexpr int kTitleMargin = 4;  // pixels above and below the title's text
constexpr int kTitleLeft = 8;
constexpr int kBarRight = 14;  // from the strip's right end to the bar
constexpr int kBarCap = 3;     // each side of the bar's ends

QFont TitleFont() {
    QFont font = PlotFont();
    font.setPixelSize(14);
    font.setBold(true);
    return font;
}

QPen FigurePen(Colour colour, int nWidth) {
    QPen pen(ToQColor(colour));
    pen.setWidth(nWidth);
    // A cosmetic pen keeps its width in pixels when the painter is scaled, and the flat cap adds
    // no length to a bar.
    pen.setCosmetic(true);
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

// A bar through the strip's centre at its right end, its value to its left on the background
// (a trace passing behind never hides it).
void PaintScaleBars(QPainter& p, const TremvikState& state, const FigureColours& colours) {
    const ViewState& view = state.view;
    const QFontMetrics metrics(PlotFont());
    p.setFont(PlotFont());
    for (int i = 0; i < StripCount(state); ++i) {
        const std::optional<ScaleBar> bar = ScaleBarOfStrip(view, i);
        if (!bar)
            continue;
        const ChannelStrip& strip = view.aStrip[static_cast<std::size_t>(i)];
        // A strip may reach past the client area; the smaller right edge keeps the bar inside it.
        const int x = std::min(strip.nRight, view.rcClient.right) - kBarRight;
        // The bottom is counted from the top, so that an odd length loses no pixel to the halving:
        // centre 100 and 25 pixels give 88 to 113.
        const int yTop = strip.nCentre - bar->nPixels / 2;
        const int yBottom = yTop + bar->nPixels;
        p.setPen(FigurePen(colours.text, 2));
        p.drawLine(x, yTop, x, yBottom);
        p.setPen(FigurePen(colours.text, 1));
        p.drawLine(x - kBarCap, yTop, x + kBarCap, yTop);
        p.drawLine(x - kBarCap, yBottom, x + kBarCap, yBottom);

        const QString text =
            QString::fromStdString(ScaleBarText(bar->dValue, UnitsOfStrip(view, i).name));
        const int nWidth = metrics.horizontalAdvance(text);
        // The box ends 4 pixels left of the caps: with x at 500 and a text 40 wide it starts at
        // 453.
        const QRect rcText(x - kBarCap - 4 - nWidth, strip.nCentre - metrics.height() / 2, nWidth,
                           metrics.height());
        p.fillRect(rcText, ToQColor(colours.background));
        // drawText places the baseline, hence the ascent added to the box's top.
        p.drawText(rcText.left(), rcText.top() + metrics.ascent(), text);
    }
}

}  // namespace

FigureChoice FigureChoiceOfView(const TremvikState& state) {
    return {state.view.figureStyle,
            FigureTitleText(FigureTitleFieldsOfView(state, PlotAreaRect(state).width()))};
}

// An empty title takes no margins either, so the picture is then just the plot area.
int FigureTitleHeight(const std::string& title) {
    return title.empty() ? 0 : QFontMetrics(TitleFont()).height() + 2 * kTitleMargin;
}

QSize FigureSize(const TremvikState& state, const FigureChoice& choice) {
    const QRect rc = PlotAreaRect(state);
    return {rc.width(), rc.height() + FigureTitleHeight(choice.title)};
}

void PaintFigureTitle(QPainter& p, int nWidth, const std::string& title, const QColor& background,
                      const QColor& text) {
    const int nTitle = FigureTitleHeight(title);
    if (nTitle == 0)
        return;
    p.save();
    p.fillRect(QRect(0, 0, nWidth, nTitle), background);
    p.setFont(TitleFont());
    p.setPen(text);
    p.drawText(kTitleLeft, kTitleMargin + QFontMetrics(TitleFont()).ascent(),
               QString::fromStdString(title));
    p.restore();
}

void PaintFigure(QPainter& p, const TremvikState& state, const FigureChoice& choice) {
    const FigureColours colours = FigureColoursOf(choice.style, state.colours);
    const QRect rc = PlotAreaRect(state);
    const int nTitle = FigureTitleHeight(choice.title);
    p.save();
    PaintFigureTitle(p, rc.width(), choice.title, ToQColor(colours.background),
                     ToQColor(colours.text));
    // Moves the plot area's corner to the left edge just under the title: a corner at (10, 30)
    // with a title height of 25 shifts by (-10, -5) and lands on (0, 25).
    p.translate(-rc.left(), nTitle - rc.top());
    // Set after the shift, so the clip is in the plot's own coordinates and keeps the plot off the
    // title.
    p.setClipRect(rc);
    PaintPlot(p, state, colours);
    if (state.bRecordingLoaded) {
        p.save();
        p.setRenderHint(QPainter::Antialiasing, false);
        PaintScaleBars(p, state, colours);
        p.restore();
    }
    p.restore();
}

bool WriteFigurePicture(const TremvikState& state, const QString& path, const FigureChoice& choice,
                        bool* pNoMemory) {
    const std::optional<ImageFormat> format = ImageFormatOfPath(path.toStdString());
    // A path that gives no format fails here, before anything is painted and with pNoMemory left
    // as it was.
    if (!format)
        return false;
    return WritePictureFile(
        path, *format, FigureSize(state, choice),
        [&](QPainter& painter) { PaintFigure(painter, state, choice); }, pNoMemory);
}

}  // namespace tremvik
