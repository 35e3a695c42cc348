// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/startup/SaveCommandLinePicks.h"
#include "core/base/WriteFileAtomically.h"

#include <cstdio>
#include <string>

#include "core/commands/SavePicksCommand.h"
#include "core/loading/LoadingFrame.h"
#include "core/model/TremvikState.h"
#include "core/picking/Picks.h"
#include "core/picking/UndoPicks.h"
#include "core/startup/CommandLineOptions.h"
#include "core/startup/Startup.h"

namespace tremvik {

namespace {

// Why the command line's picks make no file, or nothing when `text` holds picks.
std::string_view NothingToSave(const TremvikState& state,
                               const std::vector<std::string>& companionArgs,
                               const std::string& text) {
    // With no pick set on the state, the arguments are parsed again to tell two cases apart. A
    // sample of -1 stands for a pick not given, so any other value means one was given but none
    // was kept.
    if (!AnyPickSet(state)) {
        const CommandLinePicks given = CommandLinePicksFromArgs(companionArgs);
        return given.nPSample != -1 || given.nSSample != -1 || given.nCodaSample != -1
                   ? "none of the picks given lies within the recording"
                   : "the command line gives no pick";
    }
    // Some pick is set at this point, yet it gave no line of text, so a file written now would be
    // empty.
    if (text.empty())
        return "HYPO71 phase lines need a P or an S pick";
    return {};
}

}  // namespace

// Gives 0 only when WriteFileAtomically succeeds; every refusal on the way gives 1.
int SaveCommandLinePicks(TremvikState& state, LoadingFrame& frame,
                         const CommandLineOptions& options) {
    // The screen size and settings go into the state before ServeCompanionCommandLine, which sets
    // up the interface from that state.
    state.nScreenWidth = options.screen ? options.screen->nWidth : 1280;
    state.nScreenHeight = options.screen ? options.screen->nHeight : 1024;
    ReadStartupSettings(state);
    ServeCompanionCommandLine(state, frame, options.companionArgs);
    if (!state.bRecordingLoaded)
        return 1;  // the refusal is on standard error already
    std::string reason;
    const std::optional<PickFileFormat> format = PickFileFormatOf(options.outPath);
    if (!format) {
        // Nothing is written for an unknown format; the reason goes to the message shared with a
        // failed write.
        reason = kUnknownFormat;
    } else {
        const std::string text = PickFileText(state, *format, Now());
        // A file without picks would replace a good one and read as success.
        const std::string_view nothing = NothingToSave(state, options.companionArgs, text);
        if (!nothing.empty()) {
            // The reason is a string_view, which carries no promise of a closing null, so its
            // length is passed as the int that %.*s takes.
            std::fprintf(stderr, "tremvik: no picks saved to %s: %.*s\n", options.outPath.c_str(),
                         static_cast<int>(nothing.size()), nothing.data());
            return 1;
        }
        if (WriteFileAtomically(options.outPath, text, reason))
            return 0;
    }
    std::fprintf(stderr, "tremvik: cannot save the picks to %s: %s\n", options.outPath.c_str(),
                 reason.c_str());
    return 1;
}

}  // namespace tremvik
