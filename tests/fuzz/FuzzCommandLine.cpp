// Parses a fuzzed argument list (NUL-separated) as every form of the command line, and as the
// companion's eleven positions.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/picking/Picks.h"
#include "core/workflow/CommandLine.h"

using namespace tremvik;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize) {
    std::vector<std::string> args(1);
    for (std::size_t i = 0; i < nSize; ++i) {
        if (pData[i] == 0)
            args.emplace_back();
        else
            args.back().push_back(static_cast<char>(pData[i]));
    }
    const CommandLineOptions options = ParseCommandLine(args);
    if (options.form == RunForm::Companion) {
        ParseCompanionPositions(options.companionArgs);
        CommandLinePicksFromArgs(options.companionArgs);
    }
    ParseCompanionPositions(args);
    return 0;
}
