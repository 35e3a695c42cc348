// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace tremvik {

class LoadingFrame;
struct TremvikState;
struct CommandLineOptions;

// `tremvik --info FILE...`: the recording the files would make, as File > Open would load it,
// one "Field<TAB>Value" line each: kind, start and end in UTC to the millisecond, rate,
// samples per channel, the channels, and the stretches filled or dropped. Nothing of the
// recording in memory changes. With StationXML files, a "Response" line for each channel
// with a response at the start, and a "Warning" line naming each fault. False when the files are
// refused (the message has been shown).
bool SummariseFiles(TremvikState& state, LoadingFrame& frame, const std::vector<std::string>& files,
                    const std::vector<std::string>& channels, std::string& text,
                    const std::vector<std::string>& stationXml = {});
// The same for what the command line opens: an archive's window (--sds), or the files, cut
// to --start and --end.
bool SummariseSource(TremvikState& state, LoadingFrame& frame, const CommandLineOptions& options,
                     std::string& text);

}  // namespace tremvik
