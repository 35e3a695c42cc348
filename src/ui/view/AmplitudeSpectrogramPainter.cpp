// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/view/AmplitudeSpectrogramPainter.h"

#include <QColor>
#include <QImage>
#include <QPainter>

#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "core/dsp/AmplitudeSpectrogramView.h"
#include "core/dsp/FilterCheck.h"
#include "core/model/TremvikState.h"

namespace tremvik {

namespace {

constexpr int kLegendWidth = 12;

// Dark blue for the bottom of the scale through green to yellow at its top.
QRgb ScaleColour(double t) {
    t = std::clamp(t, 0.0, 1.0);
    return QColor::fromHsvF(0.66 * (1.0 - t), 0.9, 0.2 + 0.8 * t).rgb();
}

// One cache per channel, kept while the channel's samples are the same: a scroll then
// transforms only the segments it brings into view.
struct StripCache {
    const std::int32_t* pData = nullptr;
    std::size_t nCount = 0;
    std::string filter;
    std::unique_ptr<SpectrogramCache> pCache;
};

SpectrogramCache& CacheFor(const TremvikState& state, int nChannel) {
    static std::array<StripCache, 3> caches;
    StripCache& c = caches[static_cast<std::size_t>(nChannel)];
    const SampleArray& working = state.buffers.working[nChannel];
    const auto nSegment = static_cast<std::size_t>(state.view.nSpectrogramSegment);
    if (!c.pCache || c.pData != working.data() || c.nCount != working.size() ||
        c.filter != state.filterDescription || c.pCache->Settings().nSegment != nSegment) {
        // As many bins kept after a scroll at any length as 2^15 segments of 256 samples have.
        const SpectrogramSettings settings{nSegment, nSegment / 2};
        const std::size_t nMaxSegments = (std::size_t{1} << 15) * 129 / SpectrogramBins(settings);
        c.pCache = std::make_unique<SpectrogramCache>(settings, nMaxSegments);
        c.pData = working.data();
        c.nCount = working.size();
        c.filter = state.filterDescription;
    }
    return *c.pCache;
}

void Label(QPainter& p, int x, int y, const std::string& text) {
    p.drawText(x, y, QString::fromStdString(text));
}

}  // namespace

void PaintSpectrogramStrip(QPainter& p, const TremvikState& state, int nChannel) {
    const ChannelStrip& strip = state.view.aStrip[nChannel];
    const int nTop = strip.nSpectrogramTop;
    const int nBottom = strip.nSpectrogramBottom;
    const int nHeight = nBottom - nTop;
    if (nHeight <= 2 || strip.nRight <= kLegendWidth)
        return;
    const int nWidth = strip.nRight - kLegendWidth - 60;
    const SpectrogramPicture pic = SpectrogramOfStrip(
        state, nChannel, nWidth, static_cast<std::size_t>(nHeight), CacheFor(state, nChannel));
    if (pic.nColumns == 0)
        return;
    QImage image(static_cast<int>(pic.nColumns), static_cast<int>(pic.nRows), QImage::Format_RGB32);
    const double dRange = pic.fTopDb - pic.fBottomDb;
    for (std::size_t r = 0; r < pic.nRows; ++r) {
        auto* pLine = reinterpret_cast<QRgb*>(image.scanLine(static_cast<int>(r)));
        for (std::size_t c = 0; c < pic.nColumns; ++c) {
            const float f = pic.db[r * pic.nColumns + c];
            pLine[c] =
                std::isfinite(f) ? ScaleColour((f - pic.fBottomDb) / dRange) : qRgb(255, 255, 255);
        }
    }
    // Each column over the window columns its segments cover.
    for (std::size_t c = 0; c < pic.nColumns; ++c) {
        const int x0 = std::max(pic.anX[c], 0);
        const int x1 = std::min(std::max(pic.anX[c + 1], x0 + 1), nWidth);
        if (x1 <= x0)
            continue;
        p.drawImage(QRect(x0, nTop, x1 - x0, nHeight), image,
                    QRect(static_cast<int>(c), 0, 1, static_cast<int>(pic.nRows)));
    }
    // The legend: the colour scale from its top (dB) to kSpectrogramRangeDb below.
    const int nLegendX = strip.nRight - kLegendWidth - 2;
    for (int y = 0; y < nHeight; ++y)
        p.fillRect(nLegendX, nTop + y, kLegendWidth, 1,
                   QColor(ScaleColour(1.0 - double(y) / std::max(nHeight - 1, 1))));
    const int nAscent = p.fontMetrics().ascent();
    Label(p, nLegendX - 56, nTop + nAscent, CornerText(std::round(pic.fTopDb)) + " dB");
    Label(p, nLegendX - 56, nBottom - 2, CornerText(std::round(pic.fBottomDb)) + " dB");
    // Frequency labels at the left: the top, middle and bottom rows' frequencies.
    const double dMiddle =
        pic.bLog ? std::sqrt(pic.dLowHz * pic.dHighHz) : (pic.dLowHz + pic.dHighHz) / 2;
    auto hz = [](double d) { return CornerText(std::round(d * 100) / 100) + " Hz"; };
    Label(p, strip.nLeft + 8, nTop + nAscent, hz(pic.dHighHz));
    Label(p, strip.nLeft + 8, nTop + nHeight / 2 + nAscent / 2, hz(dMiddle));
    Label(p, strip.nLeft + 8, nBottom - 2, hz(pic.dLowHz));
}

}  // namespace tremvik
