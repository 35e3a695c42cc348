// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace tremvik {

struct CommandLineOptions;

// tremvik --render-spectrum: the spectrum window of a stretch, written as a PNG.
// Returns the process exit code. Needs a QApplication.
int RenderSpectrumToFile(const CommandLineOptions& options);

// tremvik --spectrum: the values the spectrum window draws, as tab-separated rows on standard
// output. Returns the process exit code.
int PrintSpectrumRows(const CommandLineOptions& options);

}  // namespace tremvik
