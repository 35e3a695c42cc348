// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

#include "core/model/FigureStyle.h"

namespace tremvik {

class ShellFrame;
struct TremvikState;
struct ViewState;
class ViewFrame;

// View > "Time Axis" and "Scale Channels Separately": switches kept in the settings store as
// the numbers "TimeAxis" (default 1) and "SeparateScales" (default 0); File > "Figure Style"
// as "FigureStyle" (0 "Screen", the default, 1 "Print").
void ReadViewSettings(TremvikState& state);
// The check marks of the items, once the full menu exists.
void ShowViewChecks(const ViewState& view, ShellFrame& frame);
void ToggleTimeAxis(ViewState& view, ViewFrame& frame);
void ToggleSeparateScales(TremvikState& state, ViewFrame& frame);
// View > "Spectrogram" (stored as "Spectrogram", default 0): each strip shows its channel's
// spectrogram in place of its trace or under it.
void ToggleSpectrogram(TremvikState& state, ViewFrame& frame);
// View > "Spectrogram Log Frequency" ("SpectrogramLog", default 0): its rows spaced by the
// logarithm of the frequency, from that of bin 1 up.
void ToggleSpectrogramLog(ViewState& view, ViewFrame& frame);
// View > "Spectrogram Settings...": under each trace or in its place ("SpectrogramUnder",
// default 0) and the segment length ("SpectrogramSegment", default 256; a stored value that is
// not a power of two from 16 to 8192 is ignored). A length typed wrong is refused with a
// message and nothing changes; false then or when cancelled.
bool SpectrogramSettingsCommand(TremvikState& state, ViewFrame& frame);
bool ChooseSpectrogramSettings(TremvikState& state, ViewFrame& frame, bool bUnder,
                               std::string_view segmentText);
// The style of the figures File > "Export Image..." writes; the window keeps its own colours.
void ChooseFigureStyle(ViewState& view, ShellFrame& frame, FigureStyle style);

}  // namespace tremvik
