// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/view/ViewSettings.h"

#include <string>

#include "core/model/TremvikState.h"
#include "core/shell/CommandIds.h"
#include "core/shell/SettingsPaths.h"
#include "core/shell/ShellFrame.h"
#include "core/view/AmplitudeSpectrogramLayout.h"
#include "core/view/Rescale.h"
#include "core/view/ViewFrame.h"

namespace tremvik {

namespace {

// ReadViewSettings and the functions that store a choice share these names, so a renamed one would
// no longer find the value already stored under the old name.
constexpr const char* kTimeAxis = "TimeAxis";
constexpr const char* kSeparateScales = "SeparateScales";
constexpr const char* kSpectrogram = "Spectrogram";
constexpr const char* kSpectrogramLog = "SpectrogramLog";
constexpr const char* kSpectrogramUnder = "SpectrogramUnder";
constexpr const char* kSpectrogramSegment = "SpectrogramSegment";
constexpr const char* kFigureStyle = "FigureStyle";

// When ReadNumber reports no value, bValue keeps what the caller put in it, which is how the
// defaults survive. Any number other than 0 counts as on.
void ReadSwitch(SettingsPaths& reg, const char* szName, bool& bValue) {
    std::uint32_t n = 0;
    if (reg.ReadNumber(RegKey::View, szName, n))
        bValue = n != 0;
}

// Flips a View switch: its check mark and its stored value follow.
void ToggleSwitch(bool& bValue, int nCommand, const char* szName, ShellFrame& frame) {
    // The flip comes first because the check mark and the stored number are both taken from the
    // new value: true becomes false, the mark goes and 0 is stored.
    bValue = !bValue;
    frame.CheckCommand(nCommand, bValue);
    SettingsPaths().WriteNumber(RegKey::View, szName, bValue ? 1 : 0);
}

// The strips split anew for the spectrogram's switches; the traces scaled to their new height.
void SplitStripsAgain(TremvikState& state, ViewFrame& frame) {
    // Read before ApplyStripSplit, which may change it; afterwards there would be nothing to
    // compare with.
    const int nHeightBefore = state.view.aStrip[0].nHeight;
    ApplyStripSplit(state.view);
    // Scaling the traces again is needed only when a recording is loaded and the height of strip 0
    // really changed. The repaint below happens in either case, since the switch itself may change
    // what is drawn.
    if (state.bRecordingLoaded && state.view.aStrip[0].nHeight != nHeightBefore)
        Rescale(state);
    frame.InvalidatePlot();
}

}  // namespace

// Fills the view only and touches no menu; ShowViewChecks brings the marks in line afterwards. A
// name that is not in the store leaves its field as it was.
void ReadViewSettings(TremvikState& state) {
    SettingsPaths reg;
    ReadSwitch(reg, kTimeAxis, state.view.bTimeAxis);
    ReadSwitch(reg, kSeparateScales, state.view.bSeparateScales);
    ReadSwitch(reg, kSpectrogram, state.view.bSpectrogram);
    ReadSwitch(reg, kSpectrogramLog, state.view.bSpectrogramLog);
    ReadSwitch(reg, kSpectrogramUnder, state.view.bSpectrogramUnder);
    std::uint32_t nSegment = 0;
    // The number is tested while still unsigned, before the cast to int. A stored 300, not a power
    // of two, leaves the segment length unchanged.
    if (reg.ReadNumber(RegKey::View, kSpectrogramSegment, nSegment) &&
        IsSpectrogramSegment(nSegment))
        state.view.nSpectrogramSegment = static_cast<int>(nSegment);
    // The style is stored as 0 or 1, so it passes through a switch that starts from the current
    // style; with nothing stored, the style comes back unchanged.
    bool bPrint = state.view.figureStyle == FigureStyle::Print;
    ReadSwitch(reg, kFigureStyle, bPrint);
    state.view.figureStyle = bPrint ? FigureStyle::Print : FigureStyle::Screen;
}

void ShowViewChecks(const ViewState& view, ShellFrame& frame) {
    frame.CheckCommand(Cmd::TimeAxis, view.bTimeAxis);
    frame.CheckCommand(Cmd::SeparateScales, view.bSeparateScales);
    frame.CheckCommand(Cmd::FigureStyleScreen, view.figureStyle == FigureStyle::Screen);
    frame.CheckCommand(Cmd::FigureStylePrint, view.figureStyle == FigureStyle::Print);
    frame.CheckCommand(Cmd::Spectrogram, view.bSpectrogram);
    frame.CheckCommand(Cmd::SpectrogramLog, view.bSpectrogramLog);
}

// Unlike ToggleSpectrogram this does not split the strips again: a repaint is enough for the new
// row spacing.
void ToggleSpectrogramLog(ViewState& view, ViewFrame& frame) {
    ToggleSwitch(view.bSpectrogramLog, Cmd::SpectrogramLog, kSpectrogramLog, frame);
    frame.InvalidatePlot();
}

// The switch must be flipped before the split, because ApplyStripSplit gets nothing but the view
// to work from.
void ToggleSpectrogram(TremvikState& state, ViewFrame& frame) {
    ViewState& view = state.view;
    ToggleSwitch(view.bSpectrogram, Cmd::Spectrogram, kSpectrogram, frame);
    SplitStripsAgain(state, frame);
}

bool ChooseSpectrogramSettings(TremvikState& state, ViewFrame& frame, bool bUnder,
                               std::string_view segmentText) {
    // Parsed before any field or stored number is written, so a refused length leaves the "under"
    // choice unchanged too.
    const std::optional<int> nSegment = ParseSpectrogramSegment(segmentText);
    if (!nSegment) {
        frame.ShowMessage(std::string(kSpectrogramSegmentRule));
        return false;
    }
    ViewState& view = state.view;
    view.bSpectrogramUnder = bUnder;
    view.nSpectrogramSegment = *nSegment;
    SettingsPaths reg;
    reg.WriteNumber(RegKey::View, kSpectrogramUnder, bUnder ? 1 : 0);
    reg.WriteNumber(RegKey::View, kSpectrogramSegment, static_cast<std::uint32_t>(*nSegment));
    SplitStripsAgain(state, frame);
    return true;
}

// The dialog works on copies, so cancelling leaves the view and the store alone. The length stays
// text until ChooseSpectrogramSettings parses it.
bool SpectrogramSettingsCommand(TremvikState& state, ViewFrame& frame) {
    bool bUnder = state.view.bSpectrogramUnder;
    std::string segment = std::to_string(state.view.nSpectrogramSegment);
    if (!frame.AskSpectrogramSettings(bUnder, segment))
        return false;
    return ChooseSpectrogramSettings(state, frame, bUnder, segment);
}

void ToggleTimeAxis(ViewState& view, ViewFrame& frame) {
    ToggleSwitch(view.bTimeAxis, Cmd::TimeAxis, kTimeAxis, frame);
    frame.InvalidatePlot();
}

// The switch affects how the traces are scaled, so they are scaled again before the repaint;
// without a recording there is nothing to scale.
void ToggleSeparateScales(TremvikState& state, ViewFrame& frame) {
    ToggleSwitch(state.view.bSeparateScales, Cmd::SeparateScales, kSeparateScales, frame);
    if (state.bRecordingLoaded)
        Rescale(state);
    frame.InvalidatePlot();
}

// Sets the style instead of flipping it, so choosing the current one again changes nothing. Both
// marks are written each time to clear that of the style left behind.
void ChooseFigureStyle(ViewState& view, ShellFrame& frame, FigureStyle style) {
    view.figureStyle = style;
    frame.CheckCommand(Cmd::FigureStyleScreen, style == FigureStyle::Screen);
    frame.CheckCommand(Cmd::FigureStylePrint, style == FigureStyle::Print);
    SettingsPaths().WriteNumber(RegKey::View, kFigureStyle, style == FigureStyle::Print ? 1 : 0);
}

}  // namespace tremvik
