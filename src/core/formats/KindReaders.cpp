#include <iterator>

#include "core/recording/KindReader.h"

namespace tremvik {

namespace {

// One row per file kind. A kind without a row is refused with "Invalid file!".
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

}  // namespace tremvik
