#include "core/formats/FileDetection.h"

#include <array>

#include "core/formats/FormatDetection.h"
#include "core/model/RecordingInfo.h"
#include "core/recording/CAscii.h"
#include "core/recording/CZento.h"
#include "core/recording/RegularFile.h"

namespace tremvik {

namespace {

// One row per kind that can be told from its content, tried in order.
// ASCII files have no mark of their own: they are told by their name (below).
const std::array<FileDetector, 3> kDetectors = {{
    {FileKind::Native, &HasNativeMagic},
    {FileKind::EarthData, &LooksLikeEarthData},
    {FileKind::MiniSeed, &LooksLikeMiniSeed},
}};

}  // namespace

std::optional<std::uint8_t> DetectFileKind(const std::uint8_t* pBytes, std::size_t nLength) {
    for (const FileDetector& d : kDetectors)
        if (d.Matches(pBytes, nLength))
            return d.nFileKind;
    return std::nullopt;
}

std::optional<std::uint8_t> DetectFileKindOfFile(const std::string& path) {
    const ReadOnlyFile file = OpenRegularFile(path, nullptr);
    if (!file.IsOpen())
        return std::nullopt;
    std::array<std::uint8_t, kDetectionBytes> abFirst{};
    const long long nRead = file.ReadUpTo(abFirst.data(), abFirst.size());
    if (nRead < 0)
        return std::nullopt;
    if (auto kind = DetectFileKind(abFirst.data(), static_cast<std::size_t>(nRead)))
        return kind;
    if (HasAsciiFileName(path))
        return FileKind::Ascii;
    return std::nullopt;
}

}  // namespace tremvik
