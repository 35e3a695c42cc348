// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/dsp/AmplitudeSpectrum.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <limits>
#include <new>
#include <utility>

#include "core/base/DecimalText.h"
#include "core/base/ParallelWork.h"
#include "core/base/Progress.h"
#include "core/dsp/AmplitudeSpectrumAxes.h"
#include "core/dsp/FFT.h"
#include "core/dsp/SampleSum.h"
#include "core/model/IntegerRange.h"
#include "core/model/TremvikState.h"
#include "core/shell/FatalError.h"
#include "core/shell/SettingsPaths.h"
#include "core/shell/ShellFrame.h"

namespace tremvik {

namespace {

// Channel c's stretch less its truncated mean, zero-padded and transformed with the shared
// plan; V gets the magnitudes divided by L, so that a sine of A counts reads 100 * A whatever
// the padding.
void TransformChannel(SpectrumWindowState& s, int c, const TremvikState& state, FFTPlan& plan) {
    const SampleArray& working = state.buffers.working[c];
    const SpectrumStretch& stretch = s.stretch;
    const std::size_t nEnd =
        std::min<std::size_t>(working.size(), std::size_t(stretch.nStart) + stretch.nLength);
    // The stretch may reach past the samples in the buffer; a start at or beyond their end gives 0
    // instead of wrapping round in the unsigned subtraction.
    const std::size_t nHave = nEnd > stretch.nStart ? nEnd - stretch.nStart : 0;
    const std::int32_t* pSamples = working.data() + (nHave ? stretch.nStart : 0);
    const double dSum = SumInIndexOrder(pSamples, nHave);
    // The divisor is the stretch length even when fewer samples are present, so absent ones count
    // as 0. Truncation goes towards zero: -2.7 becomes -2.
    const auto nMean = static_cast<std::int64_t>(std::trunc(dSum / stretch.nLength));
    // A swing about the mean beyond 32 bits (full-range INT32 data) is scaled down by a power
    // of two before the transform and back after it, instead of clamped.
    std::int64_t nMin = 0, nMax = 0;
    if (nHave > 0) {
        const auto [pMin, pMax] = std::minmax_element(pSamples, pSamples + nHave);
        nMin = *pMin - nMean;
        nMax = *pMax - nMean;
    }
    int nShift = 0;
    // Finds the smallest shift at which both extremes fit. With a mean of -2000000000 a sample of
    // 2147483647 lies 4147483647 above it; one shift gives 2073741823, which fits.
    while ((nMax >> nShift) > std::numeric_limits<std::int32_t>::max() ||
           (nMin >> nShift) < std::numeric_limits<std::int32_t>::min())
        ++nShift;
    // Keeps the largest shift of the channels transformed so far; ComputeSpectrumValues sets it to
    // 0 before the first.
    s.nScaleShift = std::max(s.nScaleShift, nShift);
    plan.LoadScaled(pSamples, nHave, nMean, nShift);
    ReportProgress(1, 3);
    plan.Transform();
    ReportProgress(2, 3);
    // Dividing by L / 2^shift undoes the shift: for L = 4096 and a shift of 1 the divisor is 2048.
    plan.Magnitudes(std::ldexp(static_cast<double>(stretch.nLength), -nShift), s.V[c].data());
    ReportProgress(3, 3);
}

// The largest value above bin 0 and its first bin; the cores share the bins.
SpectrumPeak PeakOf(const SpectrumArray<std::int64_t>& v) {
    constexpr std::size_t kPart = std::size_t(1) << 16;
    const std::size_t nBins = v.size();
    // The blocks cover bins 1 to nBins - 1, so the count leaves out bin 0 and rounds up. The test
    // for more than one bin keeps the unsigned subtraction from wrapping.
    std::vector<SpectrumPeak> aPart(nBins > 1 ? (nBins - 1 + kPart - 1) / kPart : 0);
    ParallelFor(aPart.size(), 1, 1, [&](std::size_t k0, std::size_t k1) {
        for (std::size_t k = k0; k < k1; ++k) {
            SpectrumPeak peak;
            const std::size_t nEnd = std::min(nBins, 1 + (k + 1) * kPart);
            for (std::size_t i = 1 + k * kPart; i < nEnd; ++i) {
                // The strict comparison keeps the first of equal values. The merge below does the
                // same and goes through the blocks in order, so the result does not depend on how
                // the threads ran.
                if (v[i] > peak.nValue) {
                    peak.nValue = v[i];
                    peak.nBin = static_cast<std::uint32_t>(i);
                }
            }
            aPart[k] = peak;
        }
    });
    SpectrumPeak peak;
    for (const SpectrumPeak& part : aPart)
        if (part.nValue > peak.nValue)
            peak = part;
    return peak;
}

// On the logarithmic axis frequencies below 1 Hz keep two significant digits ("0.0031"),
// where two decimals would read "0".
std::string LogAxisLabel(double dHz) {
    if (dHz >= 1 || dHz <= 0)
        return TwoDecimalLabel(dHz);
    char szText[32];
    const auto r =
        std::to_chars(szText, szText + sizeof szText, dHz, std::chars_format::general, 2);
    // to_chars writes no terminating null, so the end comes from the pointer it returns.
    return std::string(szText, r.ptr);
}

// Returns the smallest and largest value, or two zeros for an empty array.
std::pair<std::int64_t, std::int64_t> MinMaxOf(const SpectrumArray<std::int64_t>& v) {
    constexpr std::size_t kPart = std::size_t(1) << 16;
    // Rounding up makes room for a partial last block and never creates an empty one, so the
    // iterators found in each block can be dereferenced.
    std::vector<std::pair<std::int64_t, std::int64_t>> aPart((v.size() + kPart - 1) / kPart);
    ParallelFor(aPart.size(), 1, 1, [&](std::size_t k0, std::size_t k1) {
        for (std::size_t k = k0; k < k1; ++k) {
            const auto from = v.begin() + k * kPart;
            const auto [pMin, pMax] =
                std::minmax_element(from, v.begin() + std::min(v.size(), (k + 1) * kPart));
            aPart[k] = {*pMin, *pMax};
        }
    });
    std::pair<std::int64_t, std::int64_t> all{0, 0};
    // The merge starts from a real block: starting from zeros would pull the minimum of
    // all-positive data down to 0.
    if (!aPart.empty())
        all = aPart[0];
    for (const auto& part : aPart)
        all = {std::min(all.first, part.first), std::max(all.second, part.second)};
    return all;
}

// "-" before the two-decimal label of a negative value that does not round to 0.
std::string SignedTwoDecimalLabel(double dValue) {
    std::string text = TwoDecimalLabel(dValue);
    if (dValue < 0 && text != "0")
        text.insert(0, "-");
    return text;
}

}  // namespace

// Clips the selection, or the whole recording without one, to the samples that exist. The result
// is empty when nothing remains, for instance for a selection wholly past the end.
std::optional<SpectrumStretch> SpectrumStretchFor(const TremvikState& state) {
    const std::int64_t nSamples = state.Recording().nSamples;
    std::int64_t nFirst = 0;
    std::int64_t nEnd = nSamples;
    if (state.view.bSelection) {
        // Dragged from right to left the count is negative: the stretch still runs from the
        // smaller to the larger sample.
        const std::int64_t a = state.view.nSelStart;
        const std::int64_t b = a + state.view.nSelCount;
        // A start of 500 with a count of -200 gives the stretch from 300 to 500.
        nFirst = std::max<std::int64_t>(std::min(a, b), 0);
        nEnd = std::min<std::int64_t>(std::max(a, b), nSamples);
    }
    if (nEnd <= nFirst)
        return std::nullopt;
    // The transform holds at most 2^kMaxExponent points, and N must exceed L.
    constexpr std::int64_t kMaxLength = (std::int64_t(1) << FFT::kMaxExponent) - 1;
    SpectrumStretch stretch;
    stretch.nStart = static_cast<std::uint32_t>(nFirst);
    // nLength is what gets transformed, nSelected what was asked for; SpectrumReadyText compares
    // the two to tell the user of a cut.
    stretch.nLength = static_cast<std::uint32_t>(std::min(nEnd - nFirst, kMaxLength));
    stretch.nSelected = static_cast<std::uint32_t>(nEnd - nFirst);
    return stretch;
}

std::string SpectrumReadyText(const SpectrumStretch& stretch) {
    if (stretch.nSelected <= stretch.nLength)
        return "Ready";
    return "The spectrum covers the first " + std::to_string(stretch.nLength) +
           " samples of the selection.";
}

// Each failure puts its reason in the status bar, so a caller only has to stop when the result is
// empty.
std::optional<SpectrumStretch> SpectrumStretchForCommand(const TremvikState& state,
                                                         ShellFrame& frame) {
    if (!state.bRecordingLoaded) {
        frame.SetStatusText(0, kSpectrumNeedsFile);
        return std::nullopt;
    }
    std::optional<SpectrumStretch> stretch = SpectrumStretchFor(state);
    if (!stretch)
        frame.SetStatusText(0, kSpectrumEmptySelection);
    return stretch;
}

// Writes the given range into the view's selection and then takes the same path as the command, so
// the selection stays changed afterwards. An end left out means the start or end of the recording;
// with neither given, the present selection counts.
std::optional<SpectrumStretch> SpectrumStretchForRange(TremvikState& state,
                                                       std::optional<long long> from,
                                                       std::optional<long long> to,
                                                       ShellFrame& frame) {
    if (state.bRecordingLoaded && (from || to)) {
        const long long nFrom = from.value_or(0);
        const long long nTo = to.value_or(state.Recording().nSamples);
        state.view.bSelection = true;
        state.view.nSelStart = SaturateToInt32(nFrom);
        state.view.nSelEnd = SaturateToInt32(nTo);
        // A range given backwards gives a negative count, which SpectrumStretchFor puts in order.
        // It reads nSelStart and nSelCount, not nSelEnd, so the count has to be set here too.
        state.view.nSelCount = SaturateToInt32(nTo - nFrom);
    }
    return SpectrumStretchForCommand(state, frame);
}

// N = 2^exponent comes out above L: 4095 gives 12 and N = 4096, while 4096 gives 13 and N = 8192.
// The lower limit of 11 means at least 2048 points.
int SpectrumExponent(std::uint32_t nLength) {
    // trunc(ln L / ln 2) + 1 in exact integer arithmetic: ln 4096 / ln 2 may come out just
    // below 12, which would give N = L instead of N = 2L.
    return std::max(static_cast<int>(std::bit_width(nLength)), 11);
}

void LayoutSpectrum(SpectrumWindowState& s, const Rect& rcClient, int nStatusHeight) {
    const int l = rcClient.left, t = rcClient.top, r = rcClient.right, b = rcClient.bottom;
    const int nHs = nStatusHeight;
    const Rect rcPlot{l - 1, t + 3, r + 1, b - 2 * nHs - 80};
    // Centres the panels: a client area from 0 to 1200 gives a margin of 88 and panels from 88 to
    // 1114. Below a width of 1024 the margin turns negative and the panels reach past the edges.
    const int nMargin = (r - 1024) / 2;
    // Each panel lies nHs below the one before (its titles between them); the frequency labels
    // and the axis title below the lowest need 40 pixels above the status bar.
    const int nHeight = std::min(rcPlot.Height() / 3, (b - nHs - 40 - (rcPlot.top + 3 * nHs)) / 3);
    // Must run from the top down, since each panel's top is taken from the bottom of the one
    // before.
    for (int i = 0; i < 3; ++i) {
        SpectrumPanel& panel = s.panels[i];
        panel.rc.left = l + nMargin;
        panel.rc.right = r + 2 - nMargin;
        panel.rc.top = nHs + (i == 0 ? rcPlot.top : s.panels[i - 1].rc.bottom);
        // A very low window can make nHeight zero or negative; one pixel is the least a panel
        // gets.
        panel.rc.bottom = panel.rc.top + std::max(nHeight, 1);
        panel.nWidth = panel.rc.Width();
        panel.nHeight = panel.rc.Height();
        panel.nBaseLine = panel.rc.bottom - 1;
    }
    const int nAxis = s.panels[2].nBaseLine;
    s.rcLabelStrip = {s.panels[0].rc.left - 28, nAxis + 13, s.panels[0].rc.right + 28, b - nHs - 1};
}

// A label stored in the settings wins over the recording's channel code, and the code over the
// numbered default. Only the stored label is cut to 75 bytes.
void ReadSpectrumTitles(SpectrumWindowState& s, const std::array<std::string, 3>& codes) {
    SettingsPaths registry;
    for (int i = 0; i < 3; ++i) {
        const std::string& code = codes[static_cast<std::size_t>(i)];
        std::string text = code.empty() ? "[Channel: " + std::to_string(i + 1) + "]" : code;
        std::string stored;
        if (registry.ReadText(RegKey::Labels, "Label" + std::to_string(i + 1), stored))
            text = stored.substr(0, 75);
        s.panels[i].title = text;
    }
}

// Spreads the N/2 bins over 1024 columns: N = 8192 gives 4 bins each. SpectrumExponent yields at
// least 11, so the step is at least 1.
std::uint32_t WholeSpectrumStep(const SpectrumWindowState& s) {
    return s.nPoints / 2048;
}

// The linear labels divide 0 to half the sampling rate into five: a rate of 1000 gives 0, 100 up
// to 500. The logarithmic ones come from ViewLabels, so s.view must already be set to the whole
// spectrum.
void WholeSpectrumLabels(SpectrumWindowState& s) {
    if (s.bLogFrequency) {
        ViewLabels(s);
        return;
    }
    for (int j = 0; j < 6; ++j)
        s.aFrequencyLabels[j] = TwoDecimalLabel(j * (s.nSamplingRate / 10.0));
}

void ViewLabels(SpectrumWindowState& s) {
    // Cleared for both axes, so that no logarithmic ticks remain after a switch to the linear one.
    s.frequencyTicks.clear();
    if (s.bLogFrequency) {
        const SpectrumSpan span = ViewSpan(s);
        s.frequencyTicks = LogFrequencyTicks(BinFrequency(s, span.dFirst),
                                             BinFrequency(s, span.dLast), kSpectrumColumns);
    }
    // The frequencies at the six major grid lines of the view drawn.
    for (int j = 0; j < 6; ++j) {
        const double dHz = BinFrequency(s, ColumnBin(s, j * double(kSpectrumColumns) / 5));
        s.aFrequencyLabels[j] = s.bLogFrequency ? LogAxisLabel(dHz) : TwoDecimalLabel(dHz);
    }
}

// Reduces D to what each screen column draws. The layout of E depends on the view: on the linear
// axis with a step of 1, e[x] is the single value of column x; otherwise e[2x] and e[2x + 1] are
// its minimum and maximum. Code that reads E must make the same distinction, and columns past the
// last bin stay 0.
void SpectrumViewColumns(SpectrumWindowState& s) {
    const std::size_t nHalf = s.nPoints / 2;
    for (int c = 0; c < 3; ++c) {
        const SpectrumArray<std::int32_t>& d = s.D[c];
        std::vector<std::int32_t>& e = s.E[c];
        e.assign(2 * kSpectrumColumns, 0);
        if (d.size() < nHalf + 1)
            continue;
        // Covers bins b0 up to but not including b1, and at least b0 itself: at the low end of the
        // logarithmic axis neighbouring columns can fall on the same bin, which would leave an
        // empty range.
        auto pair = [&](int x, std::size_t b0, std::size_t b1) {
            const auto [pMin, pMax] =
                std::minmax_element(d.begin() + b0, d.begin() + std::max(b1, b0 + 1));
            e[2 * x] = *pMin;
            e[2 * x + 1] = *pMax;
        };
        if (s.bLogFrequency) {
            auto bin = [&](double dX) {
                return std::min<std::size_t>(nHalf, static_cast<std::size_t>(ColumnBin(s, dX)));
            };
            for (int x = 0; x < kSpectrumColumns; ++x) {
                const std::size_t b0 = bin(x);
                // The last column also takes in its end bin, which no further column would draw.
                const std::size_t b1 = x + 1 == kSpectrumColumns ? bin(x + 1) + 1 : bin(x + 1);
                pair(x, b0, std::min(b1, nHalf + 1));
            }
            continue;
        }
        const std::uint64_t nStep = std::max<std::uint32_t>(s.view.nStep, 1);
        for (int x = 0; x < kSpectrumColumns; ++x) {
            if (nStep == 1) {
                const std::uint64_t nBin = std::uint64_t(s.view.nFirstBin) + x;
                if (nBin > nHalf)
                    break;
                e[x] = d[nBin];
            } else {
                // Groups start at multiples of the step wherever the view begins, so scrolling
                // does not regroup the bins. For N = 8192 and a step of 4, group 1023 holds bins
                // 4092 to 4095, and group 1024 would start at N/2, where the loop stops.
                const std::uint64_t g = s.view.nFirstBin / nStep + std::uint64_t(x);
                if (g * nStep >= nHalf)
                    break;
                pair(x, g * nStep, (g + 1) * nStep);
            }
        }
    }
}

// Derives the drawing from V without a new transform: first the ranges and the common scale, then
// D in pixels above the base line, then E and the labels. It needs the panel heights and s.view to
// be set, and runs again whenever the axes change.
void ScaleSpectrum(SpectrumWindowState& s) {
    const std::size_t nBins = s.nPoints / 2 + 1;
    std::int64_t nLargest = 0;
    for (int c = 0; c < 3; ++c) {
        SpectrumPanel& panel = s.panels[c];
        // Reset first, so a channel skipped for its short arrays does not keep the range of an
        // earlier spectrum.
        panel.nMin = panel.nMax = panel.nRange = 0;
        if (s.V[c].size() < nBins || s.D[c].size() < nBins)
            continue;
        const auto [nMin, nMax] = MinMaxOf(s.V[c]);
        panel.nMin = nMin;
        panel.nMax = nMax;
        panel.nRange = nMax - nMin;
        nLargest = std::max(nLargest, panel.nMax);
    }
    // One scale for the three panels, from 0 at the base line to the largest value drawn,
    // so that every bin 0 .. N/2 stays inside its panel.
    const int nHeight = std::max(s.panels[0].nHeight, 1);
    // The added 1 keeps the largest value below the panel height and the divisor above 0. For 1000
    // on 100 pixels the divisor is 11 and the peak lands at 90; a divisor of 10 would give 100,
    // one above the top pixel 99.
    s.nDivisor = nLargest / nHeight + 1;
    // V holds hundredths of a count, hence the division by 100: a value of 10000 is 100 counts, or
    // 40 dB.
    const double dTopDb = nLargest > 0 ? 20 * std::log10(nLargest / 100.0) : 0.0;
    const double dBottomDb = dTopDb - kSpectrumDecibelSpan;
    const double dPixelsPerDb = (nHeight - 1) / kSpectrumDecibelSpan;
    for (int c = 0; c < 3; ++c) {
        if (s.V[c].size() < nBins || s.D[c].size() < nBins)
            continue;
        const std::int64_t* v = s.V[c].data();
        std::int32_t* d = s.D[c].data();
        const bool bDecibels = s.bDecibels;
        const double dDivisor = static_cast<double>(s.nDivisor);
        ParallelFor(nBins, std::size_t(1) << 16, 1, [&](std::size_t i0, std::size_t i1) {
            for (std::size_t i = i0; i < i1; ++i) {
                if (bDecibels) {
                    // A value of 0 has no logarithm and goes to the base line, as the clamp does
                    // with those below the decibel span.
                    const double dPixels =
                        v[i] > 0 ? (20 * std::log10(v[i] / 100.0) - dBottomDb) * dPixelsPerDb : 0.0;
                    d[i] = static_cast<std::int32_t>(std::clamp(dPixels, 0.0, double(nHeight - 1)));
                } else {
                    d[i] = static_cast<std::int32_t>(std::trunc(v[i] * 1.0 / dDivisor));
                }
            }
        });
    }
    // Has to follow the loop above, as it reads the finished D.
    SpectrumViewColumns(s);
    // What the curves show at the base line, the quarter heights and the top.
    const int nQuarter = s.panels[0].nHeight / 4;
    // The top offset is the height less 1, the highest pixel a curve can reach, and not four
    // quarters.
    const int aOffset[5] = {0, nQuarter, 2 * nQuarter, 3 * nQuarter, s.panels[0].nHeight - 1};
    s.amplitudeTicks.clear();
    if (s.bDecibels)
        s.amplitudeTicks = DecibelTicks(dBottomDb, dTopDb, nHeight);
    for (int k = 0; k < 5; ++k) {
        if (s.bDecibels)
            s.aAmplitudeLabels[k] = SignedTwoDecimalLabel(dBottomDb + aOffset[k] / dPixelsPerDb);
        else  // a pixel stands for q hundredths of a count
            s.aAmplitudeLabels[k] = TwoDecimalLabel(double(aOffset[k]) * s.nDivisor / 100.0);
    }
}

// Fills V and the peaks only; D is sized here but holds no values until ScaleSpectrum has run.
// bReady goes false first and is not set again here, so an exception on the way leaves the window
// marked as not ready.
void ComputeSpectrumValues(SpectrumWindowState& s, const TremvikState& state,
                           const SpectrumStretch& stretch) {
    s.bReady = false;
    s.stretch = stretch;
    s.nSamplingRate = state.Recording().nSamplingRate;
    // There are three panels, so further channels of a recording are not transformed.
    s.nChannels = std::clamp<int>(state.Recording().nChannels, 0, 3);
    s.nScaleShift = 0;
    s.units = state.units.aScale;
    for (int c = 0; c < 3; ++c) s.adPerCount[c] = state.aUnits[c].dPerCount;
    s.nExponent = SpectrumExponent(stretch.nLength);
    s.nPoints = std::uint32_t(1) << s.nExponent;
    const std::size_t nBins = s.nPoints / 2 + 1;
    const ProgressStep step(kSpectrumStep);
    // The arrays and the table take about a tenth; each channel a third of the rest.
    constexpr double kPrepared = 0.1;
    FFTPlan plan;
    for (int c = 0; c < 3; ++c) {
        // Unset: the transforms and the scaling write every bin; from several threads, so
        // that no one thread takes all the page faults.
        s.V[c] = SpectrumArray<std::int64_t>();
        s.D[c] = SpectrumArray<std::int32_t>();
        s.V[c].resize(nBins);
        s.D[c].resize(nBins);
        s.E[c].assign(2 * kSpectrumColumns, 0);
    }
    // One plan serves all channels, as they share the same N. Without channels there is nothing to
    // transform and no plan is needed.
    if (s.nChannels > 0 && !plan.Prepare(s.nExponent))
        throw std::bad_alloc();
    ReportProgress(1, 10);
    // Channels one after the other, each transform on every core; a channel the recording
    // does not have stays all zeros.
    for (int c = 0; c < s.nChannels; ++c) {
        const double dSpan = (1.0 - kPrepared) / s.nChannels;
        // With three channels the parts run from 0.1 to 0.4, 0.4 to 0.7 and 0.7 to 1; the 1/3 to
        // 3/3 that TransformChannel reports fall within them.
        const ProgressPart part(kPrepared + c * dSpan, kPrepared + (c + 1) * dSpan);
        TransformChannel(s, c, state, plan);
        s.aPeak[c] = PeakOf(s.V[c]);
    }
    // These arrays were left unset above, so they are zeroed here, and the peak of an earlier
    // recording is dropped.
    for (int c = s.nChannels; c < 3; ++c) {
        std::fill(s.V[c].begin(), s.V[c].end(), 0);
        s.aPeak[c] = {};
    }
}

void ComputeSpectrum(SpectrumWindowState& s, const TremvikState& state,
                     const SpectrumStretch& stretch) {
    const ProgressStep step(kSpectrumStep);
    {
        const ProgressPart part(0.0, 0.95);
        ComputeSpectrumValues(s, state, stretch);
    }
    // The view is reset before the labels and the scaling, which both depend on it, and after the
    // transform, because the step comes from the new nPoints.
    s.view.nFirstBin = 0;
    s.view.nStep = WholeSpectrumStep(s);
    WholeSpectrumLabels(s);
    s.bZoomAllowed = true;
    s.bDragging = false;
    s.bEdgeScrolling = false;
    ScaleSpectrum(s);
    // Set last, once V, D, E and the labels belong together.
    s.bReady = true;
}

// The order matters: ScaleSpectrum, reached through ComputeSpectrum, needs the panel heights from
// LayoutSpectrum, and the labels and scale depend on the axis settings read just before it.
void InitialiseSpectrumWindow(SpectrumWindowState& s, const TremvikState& state,
                              const SpectrumStretch& stretch, const Rect& rcClient,
                              int nStatusHeight) {
    s.nSamplingRate = state.Recording().nSamplingRate;
    LayoutSpectrum(s, rcClient, nStatusHeight);
    ReadSpectrumTitles(s, state.Recording().aChannelCode);
    ReadSpectrumAxes(s);
    ComputeSpectrum(s, state, stretch);
}

// Before a spectrum is ready only the two flags are stored, and ComputeSpectrum picks them up
// later. Otherwise the view goes back to the whole spectrum, any drag ends, and labels and curves
// are rebuilt from the V already computed.
void SetSpectrumAxes(SpectrumWindowState& s, bool bLogFrequency, bool bDecibels) {
    s.bLogFrequency = bLogFrequency;
    s.bDecibels = bDecibels;
    if (!s.bReady)
        return;
    s.view.nFirstBin = 0;
    s.view.nStep = WholeSpectrumStep(s);
    s.bZoomAllowed = true;
    s.bDragging = false;
    s.bEdgeScrolling = false;
    WholeSpectrumLabels(s);
    ScaleSpectrum(s);
}

}  // namespace tremvik
