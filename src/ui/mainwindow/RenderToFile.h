#pragma once

namespace tremvik {

struct CommandLineOptions;

// tremvik --render: the main window after loading, written as a PNG without showing it.
// Returns the process exit code. Needs a QApplication.
int RenderMainWindowToFile(const CommandLineOptions& options);

}  // namespace tremvik
