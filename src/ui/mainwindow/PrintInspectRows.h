// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace tremvik {

struct CommandLineOptions;

// tremvik --header and tremvik --samples: the header view's and the data table's rows on
// standard output. Return the process exit code.
int PrintHeaderRows(const CommandLineOptions& options);
int PrintSampleRows(const CommandLineOptions& options);
// `--info`: the summary of the recording the files would make.
int PrintRecordingSummary(const CommandLineOptions& options);
// `--magnitude`: ML of the picks on the Wood-Anderson horizontals.
int PrintLocalMagnitude(const CommandLineOptions& options);
// `--triggers`: Detect Events' triggers, one line each.
int PrintTriggerRows(const CommandLineOptions& options);

}  // namespace tremvik
