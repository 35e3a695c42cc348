// SPDX-License-Identifier: GPL-3.0-or-later
// Recordings at the sizes analysts really open: a whole day at 100 samples per second, and a
// 30-minute 1000-samples-per-second file with a second one appended. Every sample must arrive,
// and showing, zooming and filtering must work on all of it.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <memory>
#include <optional>

#include "core/dsp/AmplitudeSpectrum.h"
#include "core/dsp/RefreshTraces.h"
#include "core/loading/LoadingPipeline.h"
#include "core/model/TremvikState.h"
#include "core/view/ViewOperations.h"
#include "support/BigNativeFile.h"
#include "support/FakeFrame.h"
#include "support/MemoryStore.h"
#include "support/NativeFile.h"
#include "ui/view/PlotPainter.h"

using namespace tremvik;

namespace {

std::string WriteBigNative(const TempFolder& dir, const std::string& name, std::uint16_t nRate,
                           std::uint64_t nInstants, std::uint64_t nFirst) {
    const std::string path = dir.File(name);
    EXPECT_TRUE(WriteBigNativeFile(path, nRate, nInstants, nFirst)) << path;
    return path;
}

class RecordingSize : public ::testing::Test {
protected:
    ScopedMemoryStore store;  // the filter's defaults
    TremvikState state;
    FakeFrame frame;
    TempFolder dir;

    RecordingSize() {
        state.nScreenWidth = 1280;
        state.nScreenHeight = 1024;
        LayoutStrips(state, frame);
    }

    void Load(const std::string& path, LoadMode mode) {
        state.nFileKind = FileKind::Native;
        state.Recording().path = path;
        StartLoad(state, frame, mode);
        ASSERT_TRUE(frame.messages.empty()) << frame.messages.front();
    }

    // Every sample of `loaded` against the pattern, from instant nFirst of the pattern on.
    void ExpectSamples(std::uint64_t nFrom, std::uint64_t nCount, std::uint64_t nFirst) const {
        for (int ch = 0; ch < 3; ++ch) {
            std::uint64_t nWrong = 0, nFirstWrong = 0;
            for (std::uint64_t i = nFrom; i < nFrom + nCount; ++i)
                if (state.buffers.loaded[ch][i] !=
                        static_cast<std::int32_t>(BigFilePattern(nFirst + i - nFrom, ch)) &&
                    nWrong++ == 0)
                    nFirstWrong = i;
            EXPECT_EQ(nWrong, 0u) << "channel " << ch + 1 << ", first wrong sample " << nFirstWrong;
        }
    }

    // Paints the plot and counts the pixels of the trace colour in each strip.
    std::array<int, 3> TracePixelsPerStrip() const {
        QImage image(1280, 1024, QImage::Format_RGB32);
        QPainter painter(&image);
        PaintPlot(painter, state);
        painter.end();
        const QRgb waveform = qRgb(RedOf(state.colours.waveform), GreenOf(state.colours.waveform),
                                   BlueOf(state.colours.waveform));
        std::array<int, 3> counts{};
        for (int s = 0; s < 3; ++s) {
            const ChannelStrip& strip = state.view.aStrip[s];
            for (int y = strip.nTop + 1; y < strip.nBottom; ++y)
                for (int x = 0; x < 1280; ++x) counts[s] += image.pixel(x, y) == waveform;
        }
        return counts;
    }
};

TEST_F(RecordingSize, ADayAt100SamplesPerSecondOpensShowsFiltersAndHasItsSpectrum) {
    constexpr std::uint64_t kDay = 24ull * 3600 * 100;  // 8.64 million per channel
    Load(WriteBigNative(dir, "day.r01", 100, kDay, 0), LoadMode::Open);
    ASSERT_EQ(state.Recording().nSamples, kDay);
    ExpectSamples(0, kDay, 0);

    ZoomAll(state, frame);
    for (int n : TracePixelsPerStrip())
        EXPECT_GT(n, 1000);  // the whole day, drawn across the width
    ZoomNormal(state, frame);
    for (int n : TracePixelsPerStrip()) EXPECT_GT(n, 100);

    // The spectrum of the whole day: each channel's ripple of 5 + c cycles every 97 samples
    // stands out above 1 Hz.
    {
        const std::optional<SpectrumStretch> stretch = SpectrumStretchFor(state);
        ASSERT_TRUE(stretch);
        EXPECT_EQ(stretch->nLength, kDay);
        auto spectrum = std::make_unique<SpectrumWindowState>();
        InitialiseSpectrumWindow(*spectrum, state, *stretch, {0, 0, 1280, 1024}, 30);
        ASSERT_TRUE(spectrum->bReady);
        ASSERT_EQ(spectrum->nPoints, 1u << 24);
        const double dHzPerBin = 100.0 / spectrum->nPoints;
        for (int c = 0; c < 3; ++c) {
            const auto& v = spectrum->V[c];
            const auto first = v.begin() + static_cast<std::ptrdiff_t>(1.0 / dHzPerBin);
            const auto peak = std::max_element(first, v.begin() + spectrum->nPoints / 2);
            EXPECT_NEAR(double(peak - v.begin()) * dHzPerBin, 100.0 * (5 + c) / 97, 0.01)
                << "channel " << c + 1;
        }
        EXPECT_EQ(spectrum->aFrequencyLabels[5], "50");
    }

    SwitchFilterMode(state, frame, FilterMode::Filter);
    EXPECT_EQ(frame.status[1], " FILTER");
    ExpectSamples(0, kDay, 0);  // filtering never touches the samples as loaded
    bool bChanged = false;
    for (std::uint64_t i = 0; i < kDay && !bChanged; i += 9973)
        bChanged = state.buffers.working[0][i] != state.buffers.loaded[0][i];
    EXPECT_TRUE(bChanged);
    ZoomAll(state, frame);
    for (int n : TracePixelsPerStrip()) EXPECT_GT(n, 1000);
}

TEST_F(RecordingSize, ThirtyMinutesAppendedToThirtyMinutesAt1000KeepsEverySample) {
    constexpr std::uint64_t kHalfHour = 30ull * 60 * 1000;  // 1.8 million per channel
    Load(WriteBigNative(dir, "first.r01", 1000, kHalfHour, 0), LoadMode::Open);
    Load(WriteBigNative(dir, "second.r01", 1000, kHalfHour, kHalfHour), LoadMode::Append);
    ASSERT_EQ(state.Recording().nSamples, 2 * kHalfHour);
    ExpectSamples(0, 2 * kHalfHour, 0);  // the second file continues the pattern seamlessly
    ZoomAll(state, frame);
    for (int n : TracePixelsPerStrip()) EXPECT_GT(n, 1000);
}

}  // namespace
