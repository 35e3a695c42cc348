#include "core/dsp/AmplitudeSpectrum.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cmath>
#include <limits>
#include <new>
#include <thread>

#include "core/dsp/DecimalText.h"
#include "core/dsp/FFT.h"
#include "core/model/IntegerRange.h"
#include "core/model/TremvikState.h"
#include "core/shell/CRegistry.h"
#include "core/shell/FatalError.h"
#include "core/shell/MainFrame.h"

namespace tremvik {

namespace {

// job(c) for the three channels side by side, all joined before returning; a channel for
// which no thread can be had runs here. job must not throw.
template <typename Job>
void ForEachChannel(const Job& job) {
    std::vector<std::thread> threads;
    for (int c = 0; c < 3; ++c) {
        try {
            threads.emplace_back([&job, c] { job(c); });
        } catch (const std::exception&) {
            job(c);
        }
    }
    for (std::thread& t : threads) t.join();
}

// Channel c's arrays, and in V the de-meaned, zero-padded stretch transformed in place.
// False when memory runs out.
bool TransformChannel(SpectrumWindowState& s, int c, const TremvikState& state) {
    try {
        s.V[c].assign(s.nPoints, 0);
        s.D[c].assign(s.nPoints, 0);
        s.E[c].assign(s.nPoints, 0);
    } catch (const std::bad_alloc&) {
        return false;
    }
    const SampleArray& working = state.buffers.working[c];
    const SpectrumStretch& stretch = s.stretch;
    // A channel the recording does not have (fewer than three) stays all zeros.
    const bool bPresent = c < state.Recording().nChannels;
    const std::size_t nEnd =
        !bPresent
            ? 0
            : std::min<std::size_t>(working.size(), std::size_t(stretch.nStart) + stretch.nLength);
    const std::size_t nHave = nEnd > stretch.nStart ? nEnd - stretch.nStart : 0;
    const std::int32_t* pSamples = working.data() + (nHave ? stretch.nStart : 0);
    double dSum = 0.0;
    for (std::size_t j = 0; j < nHave; ++j) dSum += pSamples[j];
    const auto nMean = static_cast<std::int64_t>(std::trunc(dSum / stretch.nLength));
    std::vector<std::int32_t>& v = s.V[c];
    for (std::size_t j = 0; j < nHave; ++j) v[j] = SaturateToInt32(pSamples[j] - nMean);
    FFT fft;
    return fft.Compute(s.nExponent, v.data()) == 1;
}

}  // namespace

std::optional<SpectrumStretch> SpectrumStretchFor(const TremvikState& state) {
    const std::int64_t nSamples = state.Recording().nSamples;
    std::int64_t nFirst = 0;
    std::int64_t nEnd = nSamples;
    if (state.view.bSelection) {
        // Dragged from right to left the count is negative: the stretch still runs from the
        // smaller to the larger sample.
        const std::int64_t a = state.view.nSelStart;
        const std::int64_t b = a + state.view.nSelCount;
        nFirst = std::max<std::int64_t>(std::min(a, b), 0);
        nEnd = std::min<std::int64_t>(std::max(a, b), nSamples);
    }
    if (nEnd <= nFirst)
        return std::nullopt;
    // The transform holds at most 2^kMaxExponent points, and N must exceed L.
    constexpr std::int64_t kMaxLength = (std::int64_t(1) << FFT::kMaxExponent) - 1;
    SpectrumStretch stretch;
    stretch.nStart = static_cast<std::uint32_t>(nFirst);
    stretch.nLength = static_cast<std::uint32_t>(std::min(nEnd - nFirst, kMaxLength));
    return stretch;
}

std::optional<SpectrumStretch> SpectrumStretchForCommand(const TremvikState& state,
                                                         MainFrame& frame) {
    if (!state.bRecordingLoaded) {
        frame.SetStatusText(0, kSpectrumNeedsFile);
        return std::nullopt;
    }
    std::optional<SpectrumStretch> stretch = SpectrumStretchFor(state);
    if (!stretch)
        frame.SetStatusText(0, kSpectrumEmptySelection);
    return stretch;
}

int SpectrumExponent(std::uint32_t nLength) {
    // trunc(ln L / ln 2) + 1 in exact integer arithmetic: ln 4096 / ln 2 may come out just
    // below 12, which would give N = L instead of N = 2L.
    return std::max(static_cast<int>(std::bit_width(nLength)), 11);
}

void LayoutSpectrum(SpectrumWindowState& s, const Rect& rcClient, int nStatusHeight) {
    const int l = rcClient.left, t = rcClient.top, r = rcClient.right, b = rcClient.bottom;
    const int nHs = nStatusHeight;
    const Rect rcPlot{l - 1, t + 3, r + 1, b - 2 * nHs - 80};
    const int nMargin = (r - 1024) / 2;
    for (int i = 0; i < 3; ++i) {
        SpectrumPanel& panel = s.panels[i];
        panel.rc.left = l + nMargin;
        panel.rc.right = r + 2 - nMargin;
        panel.rc.top = nHs + (i == 0 ? rcPlot.top : s.panels[i - 1].rc.bottom);
        panel.rc.bottom = panel.rc.top + rcPlot.Height() / 3;
        panel.nWidth = panel.rc.Width();
        panel.nHeight = panel.rc.Height();
        panel.nBaseLine = panel.rc.bottom - 1;
    }
    const int nAxis = s.panels[2].nBaseLine;
    s.rcLabelStrip = {s.panels[0].rc.left - 28, nAxis + 13, s.panels[0].rc.right + 28, b - nHs - 1};
}

void ReadSpectrumTitles(SpectrumWindowState& s) {
    CRegistry registry;
    for (int i = 0; i < 3; ++i) {
        std::string text = "[Channel: " + std::to_string(i + 1) + "]";
        std::string stored;
        if (registry.ReadText(RegKey::Labels, "Label" + std::to_string(i + 1), stored))
            text = stored.substr(0, 75);
        s.panels[i].szTitle = text;
    }
}

std::uint32_t WholeSpectrumStep(const SpectrumWindowState& s) {
    return s.nPoints / 2048;
}

void WholeSpectrumLabels(SpectrumWindowState& s) {
    for (int j = 0; j < 6; ++j)
        s.aFrequencyLabels[j] = std::to_string(j * static_cast<std::int64_t>(s.nSamplingRate / 10));
}

void ViewLabels(SpectrumWindowState& s) {
    const double dHalfRate = static_cast<double>(s.nSamplingRate / 2);
    const double dHalfPoints = static_cast<double>(s.nPoints / 2);
    auto f = [&](double dBin) { return dBin * dHalfRate / dHalfPoints; };
    const double f0 = f(s.view.nFirstBin);
    const double f5 = f(s.view.nFirstBin + double(kSpectrumColumns) * s.view.nStep);
    for (int j = 0; j < 6; ++j) s.aFrequencyLabels[j] = TwoDecimalLabel(f0 + j * (f5 - f0) / 5);
}

void ScaleSpectrum(SpectrumWindowState& s) {
    const std::size_t nHalf = s.nPoints / 2;
    // The channels are independent apart from the largest range; each runs in its own thread.
    ForEachChannel([&s, nHalf](int c) {
        std::copy(s.V[c].begin(), s.V[c].end(), s.D[c].begin());
        const auto first = s.D[c].begin();
        const auto [pMin, pMax] = std::minmax_element(first, first + (nHalf - 1));
        SpectrumPanel& panel = s.panels[c];
        panel.nMin = *pMin;
        panel.nMax = *pMax;
        panel.nRange = SaturateToInt32(std::int64_t(*pMax) - *pMin);
    });
    std::int32_t nLargestRange = 0;
    for (const SpectrumPanel& panel : s.panels)
        nLargestRange = std::max(nLargestRange, panel.nRange);
    const int nHeight = std::max(s.panels[0].nHeight, 1);
    s.nDivisor = nLargestRange / nHeight + 1;
    const std::uint32_t nStep = std::max<std::uint32_t>(s.view.nStep, 1);
    ForEachChannel([&s, nHalf, nStep](int c) {
        std::vector<std::int32_t>& d = s.D[c];
        const double dDivisor = s.nDivisor;
        for (std::size_t i = 0; i < nHalf; ++i)
            d[i] = static_cast<std::int32_t>(std::trunc(d[i] * 1.0 / dDivisor));
        std::vector<std::int32_t>& e = s.E[c];
        std::copy_n(d.begin(), nHalf, e.begin());
        if (nStep > 1) {
            for (std::size_t g = 0; g * nStep < nHalf; ++g) {
                const auto from = d.begin() + g * nStep;
                const auto [pMin, pMax] = std::minmax_element(from, from + nStep);
                e[2 * g] = *pMin;
                e[2 * g + 1] = *pMax;
            }
        }
    });
    // What the curves show at the base line, the quarter heights and the top, in counts:
    // a pixel stands for q hundredths of a count.
    const int nQuarter = s.panels[0].nHeight / 4;
    const int aOffset[5] = {0, nQuarter, 2 * nQuarter, 3 * nQuarter, s.panels[0].nHeight - 1};
    s.aAmplitudeLabels[0] = "0";
    for (int k = 1; k < 5; ++k)
        s.aAmplitudeLabels[k] = TwoDecimalLabel(double(aOffset[k]) * s.nDivisor / 100.0);
}

void ComputeSpectrum(SpectrumWindowState& s, const TremvikState& state,
                     const SpectrumStretch& stretch) {
    s.bReady = false;
    s.stretch = stretch;
    s.nExponent = SpectrumExponent(stretch.nLength);
    s.nPoints = std::uint32_t(1) << s.nExponent;
    std::array<bool, 3> aDone{};
    ForEachChannel([&](int c) { aDone[c] = TransformChannel(s, c, state); });
    if (!aDone[0] || !aDone[1] || !aDone[2])
        FatalError("Memory allocation", ENOMEM);

    WholeSpectrumLabels(s);
    s.view.nFirstBin = 0;
    s.view.nStep = WholeSpectrumStep(s);
    s.bZoomAllowed = true;
    s.bDragging = false;
    s.bEdgeScrolling = false;
    ScaleSpectrum(s);
    s.bReady = true;
}

void InitialiseSpectrumWindow(SpectrumWindowState& s, const TremvikState& state,
                              const SpectrumStretch& stretch, const Rect& rcClient,
                              int nStatusHeight) {
    s.nSamplingRate = state.Recording().nSamplingRate;
    LayoutSpectrum(s, rcClient, nStatusHeight);
    ReadSpectrumTitles(s);
    ComputeSpectrum(s, state, stretch);
}

}  // namespace tremvik
