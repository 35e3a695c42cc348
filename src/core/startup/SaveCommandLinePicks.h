// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace tremvik {

class LoadingFrame;
struct CommandLineOptions;
struct TremvikState;

// `tremvik --save-picks OUT dat|evn POSITION...`: the companion's command line served without
// a companion, then its picks written to OUT. The exit code; messages go to the frame and to
// standard error.
int SaveCommandLinePicks(TremvikState& state, LoadingFrame& frame,
                         const CommandLineOptions& options);

}  // namespace tremvik
