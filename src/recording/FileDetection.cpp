#include "recording/FileDetection.h"

#include <array>
#include <cstdio>
#include <memory>

#include "recording/CZento.h"
#include "recording/RecordingInfo.h"

namespace {

// One row per kind that can be told from its content, tried in order.
// EarthData (2), MiniSEED (3) and ASCII (4): add their detectors here.
const std::array<FileDetector, 1> kDetectors = {{
    {FileKind::Native, &HasNativeMagic},
}};

}  // namespace

std::optional<std::uint8_t> DetectFileKind(const std::uint8_t* pBytes, std::size_t nLength)
{
    for (const FileDetector& d : kDetectors)
        if (d.Matches(pBytes, nLength))
            return d.nFileKind;
    return std::nullopt;
}

std::optional<std::uint8_t> DetectFileKindOfFile(const std::string& path)
{
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(path.c_str(), "rb"),
                                                      &std::fclose);
    if (!f)
        return std::nullopt;
    std::array<std::uint8_t, kDetectionBytes> abFirst{};
    const std::size_t nRead = std::fread(abFirst.data(), 1, abFirst.size(), f.get());
    return DetectFileKind(abFirst.data(), nRead);
}
