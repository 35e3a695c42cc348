// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/formats/FileDetection.h"

#include <array>

#include "core/formats/KindReader.h"
#include "core/formats/RegularFile.h"
#include "core/formats/ascii/AsciiFile.h"
#include "core/model/RecordingInfo.h"

namespace tremvik {

// The kind is that of the reader which recognises the bytes; without one the result is empty.
std::optional<std::uint8_t> DetectFileKind(const std::uint8_t* pBytes, std::size_t nLength) {
    if (const KindReader* pReader = DetectKindReader(pBytes, nLength))
        return pReader->nFileKind;
    return std::nullopt;
}

std::optional<std::uint8_t> DetectFileKindOfFile(const std::string& path) {
    const ReadOnlyFile file = OpenRegularFile(path, nullptr);
    if (!file.IsOpen())
        return std::nullopt;
    std::array<std::uint8_t, kDetectionBytes> abFirst{};
    const long long nRead = file.ReadUpTo(abFirst.data(), abFirst.size());
    // A negative count is a failed read and must be caught before the cast below, which would turn
    // it into a huge length.
    if (nRead < 0)
        return std::nullopt;
    // Content goes before the name, so a file whose bytes are recognised keeps that kind even
    // under an ASCII recording's name.
    if (auto kind = DetectFileKind(abFirst.data(), static_cast<std::size_t>(nRead)))
        return kind;
    // An ASCII recording whose first bytes are not plain numbers is still told by its name.
    if (HasAsciiFileName(path))
        return FileKind::Ascii;
    return std::nullopt;
}

}  // namespace tremvik
