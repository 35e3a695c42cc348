// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace tremvik {

class ShellFrame;
struct TremvikState;
struct ViewState;
class ViewFrame;

// View > "Time Axis" and "Scale Channels Separately": switches kept in the settings store as
// the numbers "TimeAxis" (default 1) and "SeparateScales" (default 0).
void ReadViewSettings(TremvikState& state);
// The check marks of both items, once the full menu exists.
void ShowViewChecks(const ViewState& view, ShellFrame& frame);
void ToggleTimeAxis(ViewState& view, ViewFrame& frame);
void ToggleSeparateScales(TremvikState& state, ViewFrame& frame);
// View > "Spectrogram" (stored as "Spectrogram", default 0): each strip shows its channel's
// spectrogram in place of the trace.
void ToggleSpectrogram(ViewState& view, ViewFrame& frame);
// View > "Spectrogram Log Frequency" ("SpectrogramLog", default 0): its rows spaced by the
// logarithm of the frequency, from that of bin 1 up.
void ToggleSpectrogramLog(ViewState& view, ViewFrame& frame);

}  // namespace tremvik
