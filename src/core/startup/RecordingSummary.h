#pragma once

#include <string>
#include <vector>

namespace tremvik {

struct TremvikState;
class MainFrame;

// `tremvik --info FILE...`: the recording the files would make, as File > Open would load it,
// one "Field<TAB>Value" line each: kind, start and end in UTC to the millisecond, rate,
// samples per channel, the channels, and the stretches filled or dropped. Nothing of the
// recording in memory changes. False when the files are refused (the message has been shown).
bool SummariseFiles(TremvikState& state, MainFrame& frame, const std::vector<std::string>& files,
                    const std::vector<std::string>& channels, std::string& text);

}  // namespace tremvik
