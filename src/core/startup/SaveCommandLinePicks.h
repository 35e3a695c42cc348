#pragma once

namespace tremvik {

struct CommandLineOptions;
struct TremvikState;
class MainFrame;

// `tremvik --save-picks OUT dat|evn POSITION...`: the companion's command line served without
// a companion, then its picks written to OUT. The exit code; messages go to the frame and to
// standard error.
int SaveCommandLinePicks(TremvikState& state, MainFrame& frame, const CommandLineOptions& options);

}  // namespace tremvik
