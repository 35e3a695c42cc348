#include "core/view/ViewSettings.h"

#include "core/model/TremvikState.h"
#include "core/shell/CommandIds.h"
#include "core/shell/MainFrame.h"
#include "core/shell/SettingsPaths.h"
#include "core/view/Rescale.h"

namespace tremvik {

namespace {

constexpr const char* kTimeAxis = "TimeAxis";
constexpr const char* kSeparateScales = "SeparateScales";
constexpr const char* kSpectrogram = "Spectrogram";
constexpr const char* kSpectrogramLog = "SpectrogramLog";

void ReadSwitch(SettingsPaths& reg, const char* szName, bool& bValue) {
    std::uint32_t n = 0;
    if (reg.ReadNumber(RegKey::View, szName, n))
        bValue = n != 0;
}

}  // namespace

void ReadViewSettings(TremvikState& state) {
    SettingsPaths reg;
    ReadSwitch(reg, kTimeAxis, state.view.bTimeAxis);
    ReadSwitch(reg, kSeparateScales, state.view.bSeparateScales);
    ReadSwitch(reg, kSpectrogram, state.view.bSpectrogram);
    ReadSwitch(reg, kSpectrogramLog, state.view.bSpectrogramLog);
}

void ShowViewChecks(const TremvikState& state, MainFrame& frame) {
    frame.CheckCommand(Cmd::TimeAxis, state.view.bTimeAxis);
    frame.CheckCommand(Cmd::SeparateScales, state.view.bSeparateScales);
    frame.CheckCommand(Cmd::Spectrogram, state.view.bSpectrogram);
    frame.CheckCommand(Cmd::SpectrogramLog, state.view.bSpectrogramLog);
}

void ToggleSpectrogramLog(TremvikState& state, MainFrame& frame) {
    state.view.bSpectrogramLog = !state.view.bSpectrogramLog;
    frame.CheckCommand(Cmd::SpectrogramLog, state.view.bSpectrogramLog);
    SettingsPaths().WriteNumber(RegKey::View, kSpectrogramLog, state.view.bSpectrogramLog ? 1 : 0);
    frame.InvalidatePlot();
}

void ToggleSpectrogram(TremvikState& state, MainFrame& frame) {
    state.view.bSpectrogram = !state.view.bSpectrogram;
    frame.CheckCommand(Cmd::Spectrogram, state.view.bSpectrogram);
    SettingsPaths().WriteNumber(RegKey::View, kSpectrogram, state.view.bSpectrogram ? 1 : 0);
    frame.InvalidatePlot();
}

void ToggleTimeAxis(TremvikState& state, MainFrame& frame) {
    state.view.bTimeAxis = !state.view.bTimeAxis;
    frame.CheckCommand(Cmd::TimeAxis, state.view.bTimeAxis);
    SettingsPaths().WriteNumber(RegKey::View, kTimeAxis, state.view.bTimeAxis ? 1 : 0);
    frame.InvalidatePlot();
}

void ToggleSeparateScales(TremvikState& state, MainFrame& frame) {
    state.view.bSeparateScales = !state.view.bSeparateScales;
    frame.CheckCommand(Cmd::SeparateScales, state.view.bSeparateScales);
    SettingsPaths().WriteNumber(RegKey::View, kSeparateScales, state.view.bSeparateScales ? 1 : 0);
    if (state.bRecordingLoaded)
        Rescale(state);
    frame.InvalidatePlot();
}

}  // namespace tremvik
