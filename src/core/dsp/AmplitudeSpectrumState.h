// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/base/LargePageAllocator.h"
#include "core/model/Geometry.h"
#include "core/model/TraceUnits.h"

namespace tremvik {

// The stretch of samples a spectrum is computed from.
struct SpectrumStretch {
    std::uint32_t nStart = 0;   // s0
    std::uint32_t nLength = 0;  // L, at least 1
    // Samples of the selection the stretch was taken from; more than L when it was cut.
    std::uint32_t nSelected = 0;
};

// One plot of the spectrum window, in window pixels.
struct SpectrumPanel {
    Rect rc;
    int nWidth = 0;
    int nHeight = 0;
    int nBaseLine = 0;  // bottom - 1
    std::string title;
    std::int64_t nMin = 0, nMax = 0, nRange = 0;  // of the spectrum values 0 .. N/2
};

// The largest spectrum value above bin 0 of a channel, and its bin.
struct SpectrumPeak {
    std::uint32_t nBin = 0;
    std::int64_t nValue = 0;  // hundredths of a count
};

// Which bins the 1024 columns show: column x shows bins nFirstBin + x * nStep onwards.
struct SpectrumView {
    std::uint32_t nFirstBin = 0;
    std::uint32_t nStep = 1;  // a power of two; nFirstBin is a multiple of it
};

inline constexpr int kSpectrumColumns = 1024;
inline constexpr double kSpectrumDecibelSpan = 120.0;
inline constexpr int kSpectrumScrollTimer = 1001;
inline constexpr int kSpectrumScrollPeriodMs = 10;

// The per-bin arrays of a spectrum: up to 2^23 + 1 entries a channel.
template <typename T>
using SpectrumArray = std::vector<T, LargePageAllocator<T>>;

// Everything the spectrum window shows and remembers, computed by the core.
// A labelled (major) or unlabelled (minor) tick of an axis: its offset in pixels from the
// panel's left edge (frequency) or above its base line (amplitude).
struct SpectrumTick {
    int nOffset = 0;
    bool bMajor = false;
    std::string label;
};

struct SpectrumWindowState {
    std::uint32_t nSamplingRate = 0;
    SpectrumStretch stretch;
    int nExponent = 0;          // p
    std::uint32_t nPoints = 0;  // N = 2^p
    int nChannels = 3;          // channels the recording has; the rest stay 0
    int nScaleShift = 0;        // the largest channel's stretch was divided by 2^nScaleShift
    std::array<SpectrumArray<std::int64_t>, 3> V;     // bins 0 .. N/2, hundredths of a count
    std::array<double, 3> adPerCount{1.0, 1.0, 1.0};  // each channel's value of one count
    std::array<ChannelUnitScale, 3> units;            // a count of a channel in a unit
    std::array<SpectrumArray<std::int32_t>, 3> D;     // bins 0 .. N/2 in panel pixels
    // The 1024 columns of the current view: one value each at one bin a column, else the
    // least and the largest of the bins each column covers, in pairs.
    std::array<std::vector<std::int32_t>, 3> E;
    std::array<SpectrumPeak, 3> aPeak;
    bool bLogFrequency = false;  // columns spaced by the logarithm of the frequency
    bool bDecibels = false;      // amplitude axis in dB of counts, 120 dB below the largest
    std::array<SpectrumPanel, 3> panels;
    Rect rcLabelStrip;  // the frequency labels below panel 2
    SpectrumView view;
    std::int64_t nDivisor = 1;                    // q: spectrum value per pixel
    std::array<std::string, 6> aFrequencyLabels;  // at the six major grid lines
    std::array<std::string, 5> aAmplitudeLabels;  // base line, three quarters, top
    // On the logarithmic frequency axis and the dB axis the ticks fall on round values instead.
    std::vector<SpectrumTick> frequencyTicks;
    std::vector<SpectrumTick> amplitudeTicks;
    bool bReady = false;

    // Zoom and scroll.
    bool bZoomAllowed = true;  // the whole spectrum is shown; a drag may zoom
    bool bDragging = false;    // a rubber band is shown
    Point ptPress;
    Point ptBandCorner;
    int nPressPanel = 0;
    bool bEdgeScrolling = false;
    int nLastMouseX = 0;
};

}  // namespace tremvik
