// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/dsp/AmplitudeSpectrumState.h"

namespace tremvik {

class ShellFrame;
struct TremvikState;

inline constexpr std::string_view kSpectrumNeedsFile =
    "To view spectrum graph, you must first open a file...";
inline constexpr std::string_view kSpectrumEmptySelection = "The selection holds no samples...";
inline constexpr std::string_view kSpectrumNeedsMemory = "Not enough memory for the spectrum.";

// The selection of the main window from its smaller to its larger sample, clamped to the
// recording; the whole recording without a selection. Nothing when it holds no sample.
std::optional<SpectrumStretch> SpectrumStretchFor(const TremvikState& state);

// Status pane 0 of the spectrum window once it is ready: "Ready", or for a selection longer
// than the transform holds, which first samples it covers.
std::string SpectrumReadyText(const SpectrumStretch& stretch);

// The checks of the spectrum commands: the stretch to open, or nothing with the reason in
// status pane 0 of the main window.
std::optional<SpectrumStretch> SpectrumStretchForCommand(const TremvikState& state,
                                                         ShellFrame& frame);

// The command line's --from A --to B (either may be missing): the samples from A up to B as
// the main window's selection, then the stretch as the spectrum commands take it.
std::optional<SpectrumStretch> SpectrumStretchForRange(TremvikState& state,
                                                       std::optional<long long> from,
                                                       std::optional<long long> to,
                                                       ShellFrame& frame);

// p of the transform for L samples: the bits of L (so N = 2^p > L), at least 11.
int SpectrumExponent(std::uint32_t nLength);

// Panels and label strip for a client rectangle and a status bar of nStatusHeight pixels.
void LayoutSpectrum(SpectrumWindowState& s, const Rect& rcClient, int nStatusHeight);

// The channel's user text from the store, else its code where the file names one, else
// "[Channel: %d]".
void ReadSpectrumTitles(SpectrumWindowState& s, const std::array<std::string, 3>& codes = {});

inline constexpr std::string_view kSpectrumStep = "Computing the spectrum";

// Stretch, transform size, and V and the peaks of the channels the recording has, from their
// de-meaned, zero-padded samples of `working`. An allocation failure ends the program. A long
// step: throws StepCancelled when it is cancelled (only `s` is then changed).
void ComputeSpectrumValues(SpectrumWindowState& s, const TremvikState& state,
                           const SpectrumStretch& stretch);

// ComputeSpectrumValues, then the whole-spectrum labels and view and the scaling; sets bReady.
// The layout must be done first. Throws std::bad_alloc when memory runs out, StepCancelled when
// the step is cancelled.
void ComputeSpectrum(SpectrumWindowState& s, const TremvikState& state,
                     const SpectrumStretch& stretch);

// The column values E of the current view from D; after a scroll.
void SpectrumViewColumns(SpectrumWindowState& s);

// Scaled and column values for the current view step, and the amplitude labels.
void ScaleSpectrum(SpectrumWindowState& s);

// Frequency labels: j * fs / 10 for the whole spectrum; those of the view's grid lines.
void WholeSpectrumLabels(SpectrumWindowState& s);
void ViewLabels(SpectrumWindowState& s);

// The whole-spectrum step N / 2048.
std::uint32_t WholeSpectrumStep(const SpectrumWindowState& s);

// Another choice of axes: back to the whole spectrum, labels and scaling for it.
void SetSpectrumAxes(SpectrumWindowState& s, bool bLogFrequency, bool bDecibels);

// Everything the window does when it opens, for a client rectangle.
void InitialiseSpectrumWindow(SpectrumWindowState& s, const TremvikState& state,
                              const SpectrumStretch& stretch, const Rect& rcClient,
                              int nStatusHeight);

}  // namespace tremvik
