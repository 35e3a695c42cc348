#pragma once

namespace tremvik {

struct CommandLineOptions;

// tremvik --header and tremvik --samples: the header view's and the data table's rows on
// standard output. Return the process exit code.
int PrintHeaderRows(const CommandLineOptions& options);
int PrintSampleRows(const CommandLineOptions& options);

}  // namespace tremvik
