#include "core/startup/SaveCommandLinePicks.h"

#include <cstdio>
#include <string>

#include "core/commands/SavePicksCommand.h"
#include "core/model/TremvikState.h"
#include "core/startup/CommandLineOptions.h"
#include "core/startup/Startup.h"

namespace tremvik {

int SaveCommandLinePicks(TremvikState& state, MainFrame& frame, const CommandLineOptions& options) {
    state.nScreenWidth = options.screen ? options.screen->nWidth : 1280;
    state.nScreenHeight = options.screen ? options.screen->nHeight : 1024;
    ReadStartupSettings(state);
    ServeCompanionCommandLine(state, frame, options.companionArgs);
    if (!state.bRecordingLoaded)
        return 1;  // the refusal is on standard error already
    std::string reason;
    if (!WritePicksFile(state, options.outPath, reason)) {
        std::fprintf(stderr, "tremvik: cannot save the picks to %s: %s\n", options.outPath.c_str(),
                     reason.c_str());
        return 1;
    }
    return 0;
}

}  // namespace tremvik
