// SPDX-License-Identifier: GPL-3.0-or-later
#include <iterator>

#include "core/formats/KindReader.h"

namespace tremvik {

namespace {

// One row per file kind, tried in this order when a file's kind is told from its content
// (ASCII last: it has no mark of its own). A kind without a row is refused with
// "Invalid file!".
const KindReader& (*const kRows[])() = {
    &NativeKindReader,
    &Pr2KindReader,
    &MiniSeedKindReader,
    &AsciiKindReader,
};

}  // namespace

const KindReader* FindKindReader(std::uint8_t nFileKind) {
    for (auto row : kRows) {
        const KindReader& reader = row();
        if (reader.nFileKind == nFileKind)
            return &reader;
    }
    return nullptr;
}

const KindReader* DetectKindReader(const std::uint8_t* pBytes, std::size_t nLength) {
    if (!pBytes)
        return nullptr;
    for (auto row : kRows) {
        const KindReader& reader = row();
        if (reader.Matches && reader.Matches(pBytes, nLength))
            return &reader;
    }
    return nullptr;
}

std::vector<std::string> OpenDialogFilters(std::uint8_t nFileKind) {
    std::vector<std::string> filters;
    if (const KindReader* pOwn = FindKindReader(nFileKind))
        filters.emplace_back(pOwn->szFilter);
    for (auto row : kRows) {
        const KindReader& reader = row();
        if (reader.nFileKind != nFileKind)
            filters.emplace_back(reader.szFilter);
    }
    filters.emplace_back("All Files (*.*)");
    return filters;
}

}  // namespace tremvik
