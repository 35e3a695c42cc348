// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/formats/native/NativeRecorderFile.h"

#include <algorithm>
#include <cstring>

#include "core/base/DecimalText.h"
#include "core/base/Progress.h"
#include "core/formats/FileBytes.h"

namespace tremvik {

namespace {

constexpr std::uint8_t kMagic[8] = {'H', 'E', 'A', 'D', 'E', 'R', '1', 0};

// Text of a fixed field: its bytes up to the first NUL.
std::string FieldText(const std::uint8_t* p, std::size_t nWidth) {
    const auto* pEnd = std::find(p, p + nWidth, std::uint8_t{0});
    return std::string(reinterpret_cast<const char*>(p), static_cast<std::size_t>(pEnd - p));
}

// The number of a fixed text field, as atoi reads it (a NUL ends the text).
int FieldNumber(const std::uint8_t* p, std::size_t nWidth) {
    return AtoiText(std::string_view(reinterpret_cast<const char*>(p), nWidth));
}

// One 24-bit little-endian sample, offset binary: no sign extension, the top byte stays 0.
inline std::int32_t Sample24(const std::uint8_t* s) {
    return static_cast<std::int32_t>(std::uint32_t{s[0]} | (std::uint32_t{s[1]} << 8) |
                                     (std::uint32_t{s[2]} << 16));
}

// The channel count fixed at compile time, so that the loop is a straight run of loads.
template <std::size_t C>
void DecodeGroups(const std::uint8_t* p, std::size_t nInstants, std::int32_t* const* out) {
    // In runs between progress reports; the run's loop stays a straight run of loads.
    constexpr std::size_t kRun = std::size_t{1} << 16;
    for (std::size_t i0 = 0; i0 < nInstants; i0 += kRun) {
        const std::size_t i1 = std::min(nInstants, i0 + kRun);
        const std::uint8_t* q = p + i0 * 3 * C;
        for (std::size_t i = i0; i < i1; ++i, q += 3 * C)
            for (std::size_t ch = 0; ch < C; ++ch) out[ch][i] = Sample24(q + 3 * ch);
        ReportProgress(i1, nInstants);
    }
}

}  // namespace

bool HasNativeMagic(const std::uint8_t* pBytes, std::size_t nLength) {
    return nLength >= sizeof kMagic && std::memcmp(pBytes, kMagic, sizeof kMagic) == 0;
}

bool NativeRecorderFile::ReadHeader(const RecordingInfo& slot, NativeHeader& header) {
    const std::size_t nLength = FileBytesLength(slot);
    const std::uint8_t* p = slot.fileBytes.data();
    if (!HasNativeMagic(p, nLength) || nLength < kHeaderSize)
        return false;
    // Only three channel arrays exist, and a count of 0 would never advance through the data.
    if (p[65] < 1 || p[65] > 3)
        return false;

    NativeHeader h;
    h.headerId = FieldText(p, 8);
    h.stationId = FieldText(p + 8, 8);  // at most 8 characters, the 9th is forced to NUL
    h.hardwareVersion = FieldText(p + 17, 4);
    h.softwareVersion = FieldText(p + 22, 4);
    h.nDay = static_cast<std::uint8_t>(FieldNumber(p + 27, 2));
    h.nMonth = static_cast<std::uint8_t>(FieldNumber(p + 29, 2));
    h.nYear = FieldNumber(p + 31, 2);
    h.nHour = static_cast<std::uint8_t>(FieldNumber(p + 34, 2));
    h.nMinute = static_cast<std::uint8_t>(FieldNumber(p + 36, 2));
    h.nSecond = static_cast<std::uint8_t>(FieldNumber(p + 38, 2));
    h.latitude = FieldText(p + 41, 11);
    h.longitude = FieldText(p + 53, 12);
    h.nChannels = p[65];
    h.nSamplingRate = p[66] + 256 * p[67];
    h.nFileDuration = 10;
    h.nSupplyVoltage = p[70] + 256 * p[71];
    h.nDataSize = static_cast<std::int32_t>(nLength - kHeaderSize);
    header = std::move(h);
    return true;
}

std::uint32_t NativeRecorderFile::ReadData(const RecordingInfo& slot, const NativeHeader& header,
                                           std::array<SampleArray, 3>& raw) {
    const std::size_t nLength = FileBytesLength(slot);
    const std::size_t c = static_cast<std::size_t>(std::clamp(header.nChannels, 0, 3));
    if (c == 0 || nLength < kHeaderSize)
        return 0;
    const std::size_t nGroup = 3 * c;
    std::size_t nInstants = (nLength - kHeaderSize) / nGroup;
    for (std::size_t ch = 0; ch < c; ++ch) nInstants = std::min(nInstants, raw[ch].size());

    const std::uint8_t* p = slot.fileBytes.data() + kHeaderSize;
    std::array<std::int32_t*, 3> out{};
    for (std::size_t ch = 0; ch < c; ++ch) out[ch] = raw[ch].data();
    switch (c) {
        case 1:
            DecodeGroups<1>(p, nInstants, out.data());
            break;
        case 2:
            DecodeGroups<2>(p, nInstants, out.data());
            break;
        default:
            DecodeGroups<3>(p, nInstants, out.data());
            break;
    }
    return static_cast<std::uint32_t>(nInstants);
}

}  // namespace tremvik
