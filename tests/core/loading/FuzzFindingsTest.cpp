// SPDX-License-Identifier: GPL-3.0-or-later
// Every input a fuzzer once crashed on stays a regular test: tests/fixtures/fuzz/<target>-<what>.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "support/FuzzLoadInput.h"

using namespace tremvik;

namespace {

namespace fs = std::filesystem;

// Replays stored fuzz inputs through the loader for their kind and requires each to end in an
// opened recording or at least one message. The part of the file name before the first dash
// selects the kind, and names with other prefixes are skipped.
TEST(FuzzFindings, EveryFoundLoadInputEndsInALoadOrAMessage) {
    const std::map<std::string, std::uint8_t> kinds = {{"load_native", FileKind::Native},
                                                       {"load_earthdata", FileKind::EarthData},
                                                       {"load_miniseed", FileKind::MiniSeed},
                                                       {"load_ascii", FileKind::Ascii}};
    int nInputs = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(TREMVIK_FIXTURES) / "fuzz")) {
        const std::string name = entry.path().filename().string();
        const auto kind = kinds.find(name.substr(0, name.find('-')));
        if (kind == kinds.end())
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
        // Directory order is unspecified, so the trace names the input that failed.
        SCOPED_TRACE(name);
        const FuzzLoadResult result = RunFuzzLoadInput(kind->second, bytes.data(), bytes.size());
        EXPECT_TRUE(result.bOpened || result.nMessages > 0);
        ++nInputs;
    }
    // Guards against a pass with nothing tested, as when the folder is empty or no prefix matches
    // the table.
    EXPECT_GT(nInputs, 0);
}

}  // namespace
