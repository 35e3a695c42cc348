#include <iterator>

#include "core/recording/KindReader.h"

namespace tremvik {

namespace {

// One row per file kind, tried in this order when a file's kind is told from its content
// (ASCII last: it has no mark of its own). A kind without a row is refused with
// "Invalid file!".
const KindReader& (*const kRows[])() = {
    &NativeKindReader,
    &EarthDataKindReader,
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

}  // namespace tremvik
