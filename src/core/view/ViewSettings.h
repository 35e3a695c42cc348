#pragma once

namespace tremvik {

struct TremvikState;
class MainFrame;

// View > "Time Axis" and "Scale Channels Separately": switches kept in the settings store as
// the numbers "TimeAxis" (default 1) and "SeparateScales" (default 0).
void ReadViewSettings(TremvikState& state);
// The check marks of both items, once the full menu exists.
void ShowViewChecks(const TremvikState& state, MainFrame& frame);
void ToggleTimeAxis(TremvikState& state, MainFrame& frame);
void ToggleSeparateScales(TremvikState& state, MainFrame& frame);
// View > "Spectrogram" (stored as "Spectrogram", default 0): each strip shows its channel's
// spectrogram in place of the trace.
void ToggleSpectrogram(TremvikState& state, MainFrame& frame);
// View > "Spectrogram Log Frequency" ("SpectrogramLog", default 0): its rows spaced by the
// logarithm of the frequency, from that of bin 1 up.
void ToggleSpectrogramLog(TremvikState& state, MainFrame& frame);

}  // namespace tremvik
