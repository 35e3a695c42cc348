// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds one file through the loading pipeline as the given file kind: header, sizing, decoding,
// storing and the first rescale, then appends the same bytes once more.
#include "support/FuzzLoadInput.h"

using namespace tremvik;

#ifndef FUZZ_FILE_KIND
#error "FUZZ_FILE_KIND must name the file kind"
#endif

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize) {
    RunFuzzLoadInput(FUZZ_FILE_KIND, pData, nSize);
    return 0;
}
