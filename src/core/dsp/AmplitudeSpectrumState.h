#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/model/Geometry.h"

namespace tremvik {

// The stretch of samples a spectrum is computed from.
struct SpectrumStretch {
    std::uint32_t nStart = 0;   // s0
    std::uint32_t nLength = 0;  // L, at least 1
};

// One plot of the spectrum window, in window pixels.
struct SpectrumPanel {
    Rect rc;
    int nWidth = 0;
    int nHeight = 0;
    int nBaseLine = 0;  // bottom - 1
    std::string szTitle;
    std::int32_t nMin = 0, nMax = 0, nRange = 0;  // of the spectrum values up to N/2 - 2
};

// Which bins the 1024 columns show: column x shows bins nFirstBin + x * nStep onwards.
struct SpectrumView {
    std::uint32_t nFirstBin = 0;
    std::uint32_t nStep = 1;  // a power of two; nFirstBin is a multiple of it
};

inline constexpr int kSpectrumColumns = 1024;
inline constexpr int kSpectrumScrollTimer = 1001;
inline constexpr int kSpectrumScrollPeriodMs = 10;

// Everything the spectrum window shows and remembers, computed by the core.
struct SpectrumWindowState {
    std::uint32_t nSamplingRate = 0;
    SpectrumStretch stretch;
    int nExponent = 0;                           // p
    std::uint32_t nPoints = 0;                   // N = 2^p
    std::array<std::vector<std::int32_t>, 3> V;  // spectra, valid up to N/2
    std::array<std::vector<std::int32_t>, 3> D;  // divided down to panel pixels
    std::array<std::vector<std::int32_t>, 3> E;  // per column: values, or min/max pairs
    std::array<SpectrumPanel, 3> panels;
    Rect rcLabelStrip;  // the frequency labels below panel 2
    SpectrumView view;
    std::int32_t nDivisor = 1;                    // q: spectrum value per pixel
    std::array<std::string, 6> aFrequencyLabels;  // at the six major grid lines
    std::array<std::string, 5> aAmplitudeLabels;  // base line, three quarters, top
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
