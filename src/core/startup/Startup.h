// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/TimeWindow.h"

namespace tremvik {

class LoadingFrame;
class ShellFrame;
struct CommandLineOptions;
enum class RunForm;

struct TremvikState;

// The forms that need no display and no person to answer a message.
bool IsHeadlessForm(RunForm form);

// Whether the run is headless: a headless form, or TREMVIK_MESSAGES=stderr (its value, or
// null when unset). Decided once, at start-up.
bool DecideHeadlessRun(const CommandLineOptions& options, const char* pMessagesVariable);

// The line written to standard error when the window is asked for and no display can be
// opened; the process then exits with 1.
inline constexpr std::string_view kNoDisplayMessage =
    "no display: set DISPLAY, run it under xvfb-run, or use a form that needs none (--render, "
    "--render-spectrum, --header, --samples, --info, --spectrum, --save-picks)";

// True when the form needs a window and nothing names where to open it: no platform chosen
// (QT_QPA_PLATFORM) and neither an X nor a Wayland display. Each argument is the variable's
// value, or null when unset.
bool LacksDisplay(RunForm form, const char* pPlatform, const char* pDisplay,
                  const char* pWaylandDisplay);

// The message for a screen the program cannot use (narrower than 1000 pixels); empty when
// the screen is fine. The height is not checked.
std::string ScreenCheckMessage(int nWidth, int nHeight);

// Colours and channel texts from the settings store, over their defaults.
void ReadStartupSettings(TremvikState& state);

// The companion's command line: the data file (and the file to append) or the event file,
// then the picks given with it.
void ServeCompanionCommandLine(TremvikState& state, LoadingFrame& frame,
                               const std::vector<std::string>& companionArgs);

// `tremvik FILE...`: opens the files as File > Open would, the reader chosen from the
// content (up to three MiniSEED channel files make one recording), taking the MiniSEED
// channels that match `channels` (--channels). True when loaded.
// With a window (--start, --end), the recording is cut to it.
bool OpenCommandLineFiles(TremvikState& state, LoadingFrame& frame,
                          const std::vector<std::string>& files,
                          const std::vector<std::string>& channels = {},
                          const std::optional<TimeWindow>& window = std::nullopt);
// The slots and kind of such a load, without loading; false (message shown) for too many files.
bool PlaceCommandLineFiles(TremvikState& state, ShellFrame& frame,
                           const std::vector<std::string>& files,
                           const std::vector<std::string>& channels,
                           const std::optional<TimeWindow>& window = std::nullopt);

// What the command line opens: the window of an SDS archive (--sds), or the files, cut to
// --start and --end when given. True when loaded.
bool OpenCommandLineSource(TremvikState& state, LoadingFrame& frame,
                           const CommandLineOptions& options);
// The same without loading: the slots' bytes read and the kind known, for --info.
bool ReadCommandLineSource(TremvikState& state, LoadingFrame& frame,
                           const CommandLineOptions& options);

// The headless forms that never lay out a window (--render-spectrum, --header, --samples):
// the settings of a start, the screen size, the files as `tremvik FILE...` opens them, then
// --filter. 0 when a recording is loaded, else the exit status: 1 when none is (the refusal's
// message has gone to the frame), 2 when the filter asked for was refused.
int OpenFilesForHeadlessForm(TremvikState& state, LoadingFrame& frame,
                             const CommandLineOptions& options, int nScreenWidth,
                             int nScreenHeight);

}  // namespace tremvik
