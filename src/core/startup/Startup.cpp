// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/startup/Startup.h"

#include <cstdio>
#include <string_view>

#include "core/dsp/RefreshTraces.h"
#include "core/dsp/UnitsSettings.h"
#include "core/formats/FileDetection.h"
#include "core/formats/eventfile/EventFile.h"
#include "core/loading/LoadEventFile.h"
#include "core/loading/LoadingFrame.h"
#include "core/loading/LoadingPipeline.h"
#include "core/loading/OpenArchive.h"
#include "core/loading/SetUpFullInterface.h"
#include "core/model/ChannelLabels.h"
#include "core/model/TremvikState.h"
#include "core/picking/Picks.h"
#include "core/picking/SnapPick.h"
#include "core/picking/UndoPicks.h"
#include "core/shell/CommandIds.h"
#include "core/shell/SettingsPaths.h"
#include "core/shell/ShellFrame.h"
#include "core/startup/CommandLine.h"
#include "core/startup/CommandLineOptions.h"
#include "core/startup/FilterOption.h"
#include "core/startup/UnitsOption.h"
#include "core/view/ViewSettings.h"

namespace tremvik {

// Turns a parsed command line into a loaded recording, after the early decisions on whether the
// run is headless, has a display and has a wide enough screen. Files pass through
// PlaceCommandLineFiles, which fills the slots of the shared state, and are then either loaded in
// full or only read; an archive goes its own way. The companion's command line has a separate path
// that also applies picks. Settings are read into the state before a headless form opens its
// files, and the filter and units follow the load.
bool IsHeadlessForm(RunForm form) {
    return form == RunForm::Render || form == RunForm::RenderSpectrum || form == RunForm::Header ||
           form == RunForm::Samples || form == RunForm::Spectrum || form == RunForm::Info ||
           form == RunForm::SavePicks || form == RunForm::Magnitude || form == RunForm::Triggers;
}

// A form that opens a window also runs headless when the variable is exactly "stderr". The null
// test comes first because a string_view must not be built from a null pointer.
bool DecideHeadlessRun(const CommandLineOptions& options, const char* pMessagesVariable) {
    return IsHeadlessForm(options.form) ||
           (pMessagesVariable && std::string_view(pMessagesVariable) == "stderr");
}

// An empty value counts as unset: with pDisplay "" and the other two null, a form that needs a
// window gives true.
bool LacksDisplay(RunForm form, const char* pPlatform, const char* pDisplay,
                  const char* pWaylandDisplay) {
    auto isSet = [](const char* p) { return p && *p; };
    return !IsHeadlessForm(form) && !isSet(pPlatform) && !isSet(pDisplay) &&
           !isSet(pWaylandDisplay);
}

// A width of 1000 gives the empty string and 999 gives the message; the height only appears in the
// text.
std::string ScreenCheckMessage(int nWidth, int nHeight) {
    if (nWidth >= 1000)
        return {};
    char szText[260];
    std::snprintf(szText, sizeof szText,
                  "Initialization failed:\r\nScreen resolution [ %dx%d ] is not supported.\r\n"
                  "Program will be terminated.",
                  nWidth, nHeight);
    return szText;
}

// Each colour is copied only when its read succeeds, so a value missing from the store leaves the
// one already in the state.
void ReadStartupSettings(TremvikState& state) {
    SettingsPaths reg;
    std::uint32_t n = 0;
    if (reg.ReadNumber(RegKey::Colors, "References", n))
        state.colours.references = n;
    if (reg.ReadNumber(RegKey::Colors, "Waveform", n))
        state.colours.waveform = n;
    if (reg.ReadNumber(RegKey::Colors, "Background", n))
        state.colours.background = n;
    // Label names count from 1 and strips from 0, hence k - 1. The default goes in before the
    // stored text is read, as the result of that read is not checked.
    for (int k = 1; k <= 3; ++k) {
        std::string& label = state.view.aStrip[k - 1].label;
        label = DefaultChannelLabel(k);
        reg.ReadText(RegKey::Labels, LabelValueName(k), label);
        // Cuts a longer stored text to kMaxLabelChars; a shorter one passes unchanged.
        label = label.substr(0, kMaxLabelChars);
    }
    ReadViewSettings(state);
    ReadSnapSetting(state);
    ReadUnitsSettings(state);
}

// Type 0 loads a data file and type 1 an event file; any other type loads nothing but still goes
// on to the picks and the status line. Only an unreadable main data file ends the call early,
// after asking the frame to close.
void ServeCompanionCommandLine(TremvikState& state, LoadingFrame& frame,
                               const std::vector<std::string>& companionArgs) {
    const CompanionCommandLine cmd = ParseCompanionPositions(companionArgs);
    RecordingInfo& rec = state.Recording();
    rec.nCommandFileType = cmd.nCommandFileType;
    rec.nStationBlock = cmd.nStationBlock;
    // The range is tested before the cast, which alone would wrap: 257 would turn into kind 1,
    // while here it becomes 0. When no kind is given, the state keeps its own.
    if (cmd.nFileKind)
        // Kept as the byte it is stored in; a kind without a reader is then refused.
        state.nFileKind = static_cast<std::uint8_t>(
            *cmd.nFileKind >= 0 && *cmd.nFileKind <= 255 ? *cmd.nFileKind : 0);

    if (cmd.nCommandFileType == 0) {
        SetUpFullInterface(state, frame);
        state.bCompanionLinked = true;
        ReadRefusal refusal;
        // Kept as File > Open keeps it: an ASCII file's name gives its station, date and time.
        if (ReadFileOfSlot(state, frame, cmd.strMainFilename, LoadMode::Open, refusal)) {
            // The attached file is read only after the main one has loaded, since appending needs
            // a recording to append to.
            if (LoadRecording(state, frame, LoadMode::Open) && !cmd.strAttachedFilename.empty()) {
                if (ReadFileOfSlot(state, frame, cmd.strAttachedFilename, LoadMode::Append,
                                   refusal))
                    LoadRecording(state, frame, LoadMode::Append);
                else if (refusal.kind == RefusalKind::CannotRead)
                    frame.ShowMessage(
                        CannotReadMessage(cmd.strAttachedFilename, refusal.strReason));
            }
        } else if (refusal.kind == RefusalKind::CannotRead) {
            // The companion started us on a file that is not there: end as it expects.
            std::fprintf(stderr, "%s\n",
                         CannotReadMessage(cmd.strMainFilename, refusal.strReason).c_str());
            frame.PostClose();
            return;
        }
    } else if (cmd.nCommandFileType == 1) {
        SetUpFullInterface(state, frame);
        state.bCompanionLinked = true;
        ReadRefusal refusal;
        // Unlike the data file's branch, a failure here does not return, so the shift, the picks
        // and the status texts below still run.
        if (!LoadEventFile(state, frame, cmd.strMainFilename, &refusal) &&
            refusal.kind == RefusalKind::CannotRead)
            // No box, as for a data file: the start-up goes on without a recording.
            std::fprintf(stderr, "%s\n",
                         CannotReadMessage(cmd.strMainFilename, refusal.strReason).c_str());
    }

    // The start becomes the instant of loaded sample 0 before the picks are timed from it.
    ShiftStartBySampleOffset(rec);
    ApplyCommandLinePicks(state, frame, CommandLinePicksFromArgs(companionArgs));
    ForgetPickHistory(state, frame);  // the companion's picks are where the steps start

    UpdateFilterChecks(state.filterMode, frame);
    frame.SetStatusText(1, " NORMAL");
    frame.SetStatusText(0, "Ready");
    frame.InvalidatePlot();
}

// Both refusals return before the first write to the state, so a refused list leaves the slots,
// kind, channels and window as they were.
bool PlaceCommandLineFiles(TremvikState& state, ShellFrame& frame,
                           const std::vector<std::string>& files,
                           const std::vector<std::string>& channels,
                           const std::optional<TimeWindow>& window) {
    if (files.empty())
        return false;
    // The first file alone decides the kind, and one that is not recognised counts as Native. Two
    // files therefore pass when the first is MiniSEED and are refused otherwise.
    const std::uint8_t nKind = DetectFileKindOfFile(files[0]).value_or(FileKind::Native);
    const std::size_t nMax = nKind == FileKind::MiniSeed ? 3 : 1;
    if (files.size() > nMax) {
        frame.ShowMessage(nKind == FileKind::MiniSeed
                              ? "At most three MiniSEED channel files make one recording."
                              : "Only one file can be opened at a time.");
        return false;
    }
    state.nFileKind = nKind;
    state.channelPatterns = channels;
    state.bChannelsBySlot = false;
    state.window = window;
    // Goes through all the slots, not just those with a file, so that none stays chosen from an
    // earlier load. With two files, slots 0 and 1 are chosen and any from 2 on are marked not
    // chosen.
    for (std::size_t k = 0; k < state.aSlot.size(); ++k) {
        RecordingInfo& slot = state.aSlot[k];
        slot.bNotChosen = k >= files.size();
        if (k < files.size())
            slot.path = files[k];
    }
    return true;
}

// The interface is set up only once the files have been accepted, and before the load starts.
bool OpenCommandLineFiles(TremvikState& state, LoadingFrame& frame,
                          const std::vector<std::string>& files,
                          const std::vector<std::string>& channels,
                          const std::optional<TimeWindow>& window) {
    if (!PlaceCommandLineFiles(state, frame, files, channels, window))
        return false;
    SetUpFullInterface(state, frame);
    return StartLoad(state, frame, LoadMode::Open);
}

namespace {

// Without --start or --end the archive gets a default TimeWindow, as ArchiveWindow holds a window
// and not an optional one.
ArchiveWindow ArchiveOfOptions(const CommandLineOptions& options) {
    return {options.sdsRoot, options.streams, options.window.value_or(TimeWindow{})};
}

}  // namespace

// An archive root takes precedence: when it is set, the files and channels of the options are not
// looked at.
bool OpenCommandLineSource(TremvikState& state, LoadingFrame& frame,
                           const CommandLineOptions& options) {
    if (!options.sdsRoot.empty())
        return OpenArchiveWindow(state, frame, ArchiveOfOptions(options));
    return OpenCommandLineFiles(state, frame, options.files, options.channels, options.window);
}

// The three steps depend on each other and stop at the first failure: the slots are placed, their
// bytes read, then the kind taken from the content. The interface is not set up on the way.
bool ReadCommandLineSource(TremvikState& state, LoadingFrame& frame,
                           const CommandLineOptions& options) {
    if (!options.sdsRoot.empty())
        return ReadArchiveWindow(state, frame, ArchiveOfOptions(options));
    return PlaceCommandLineFiles(state, frame, options.files, options.channels, options.window) &&
           ReadSlotFiles(state, frame, LoadMode::Open) &&
           TakeKindFromContent(state, frame, LoadMode::Open);
}

int OpenFilesForHeadlessForm(TremvikState& state, LoadingFrame& frame,
                             const CommandLineOptions& options, int nScreenWidth,
                             int nScreenHeight) {
    state.nScreenWidth = nScreenWidth;
    state.nScreenHeight = nScreenHeight;
    ReadStartupSettings(state);
    // Must follow ReadStartupSettings, which reads the remembered units; ApplyUnitsOptions sets
    // the unit asked for once the recording is there.
    state.units.units = TraceUnits::Counts;  // whatever the window remembers
    // Both tests are needed for a 0 to mean that a recording is loaded: the opening must succeed
    // and the state must say so.
    if (!OpenCommandLineSource(state, frame, options) || !state.bRecordingLoaded)
        return 1;
    if (!ApplyFilterOption(options, state, frame))
        return 2;
    ApplyUnitsOptions(options, state, frame);
    return 0;
}

}  // namespace tremvik
