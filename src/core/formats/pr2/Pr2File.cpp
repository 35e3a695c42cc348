// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/formats/pr2/Pr2File.h"

#include <algorithm>
#include <cstring>

#include "core/base/DecimalText.h"
#include "core/base/Progress.h"
#include "core/formats/ByteView.h"

namespace tremvik {

namespace {

// Decodes a PR2 file held in memory. ReadHeader checks length, tag and channel count before it
// takes the fields from their fixed offsets, and ReadData then uses the channel count of that
// header to split the bytes after it into frames. Each sample goes through ConvertEarthDataSample.
// Neither method keeps state in Pr2File, so the header passed to ReadData must belong to the same
// file.
std::uint8_t TwoDigits(const ByteView& bytes, std::size_t nOffset) {
    return static_cast<std::uint8_t>(AtoiText(bytes.Bytes(nOffset, 2)));
}

}  // namespace

std::int32_t ConvertEarthDataSample(const std::uint8_t* p) {
    // b0 is the most significant byte; b1 b2 b3 are the lower 24 bits, b1 least significant.
    const std::uint32_t nBits = (static_cast<std::uint32_t>(p[0]) << 24) |
                                (static_cast<std::uint32_t>(p[3]) << 16) |
                                (static_cast<std::uint32_t>(p[2]) << 8) | p[1];
    const auto nValue = static_cast<std::int32_t>(nBits);
    // Zero lands on 8388608, the middle of the 24-bit range. The bytes 00 40 42 0F give 1000000,
    // which becomes 9227470 once the fraction is cut off. Even the largest 32-bit input stays
    // within the range of int32 after the division and the shift.
    return static_cast<std::int32_t>(nValue / 1.19209 + 8388608.0);
}

bool Pr2File::ReadHeader(const RecordingInfo& info, EarthDataHeader& header) const {
    const ByteView bytes = ByteView::OfFile(info);
    if (!bytes.Has(0, kHeaderBytes))
        return false;
    const std::uint8_t* p = bytes.data();
    // Four bytes are compared, so the NUL that ends the literal must be in the file too.
    if (std::memcmp(p, "PR2", 4) != 0 && std::memcmp(p, "SSM", 4) != 0)
        return false;
    const std::uint16_t nComps = bytes.U16Le(54);
    if (nComps < 1 || nComps > 3)
        return false;

    EarthDataHeader h;
    h.pr2Text = bytes.TextUpToNul(0, 3);
    h.nSizeofPR2 = bytes.U32Le(4);
    h.nBufVersion = bytes.U16Le(8);
    h.nAcqVersion = bytes.U16Le(10);
    h.nTimeStandard = bytes.U16Le(12);
    h.diskId = bytes.TextUpToNul(14, 12);
    h.nDay = TwoDigits(bytes, 26);
    h.nMonth = TwoDigits(bytes, 28);
    h.nYear = AtoiText(bytes.Bytes(30, 2));
    h.nHour = TwoDigits(bytes, 34);
    h.nMinute = TwoDigits(bytes, 36);
    h.nSecond = TwoDigits(bytes, 38);
    // The two bytes of each pair are swapped: for i = 1, element 0 comes from offset 45 and
    // element 1 from offset 44.
    for (std::size_t i = 0; i < h.abVerify.size(); ++i) {
        h.abVerify[i][0] = bytes.U8(43 + 2 * i);
        h.abVerify[i][1] = bytes.U8(42 + 2 * i);
    }
    h.nDigitisers = bytes.U16Le(52);
    h.nComps = nComps;
    h.nSampleRate = bytes.U16Le(56);
    h.nFileDuration = bytes.U16Le(58);
    std::copy_n(p + 60, h.abSpare.size(), h.abSpare.begin());
    h.userText = bytes.TextUpToNul(110, 6);
    h.chaText = bytes.TextUpToNul(128, 3);
    h.nSizeofCHA = bytes.U8(132);
    h.modText = bytes.TextUpToNul(256, 3);
    h.nSizeofMOD = bytes.U8(260);
    h.nBlockCount = bytes.I32Le(264);
    h.nGpsFlags = bytes.I32Le(268);
    h.nGpsBlock = bytes.I32Le(272);
    h.gpsMessage = bytes.TextUpToNul(377, 72);
    h.datText = bytes.TextUpToNul(448, 3);
    // The length check at the top keeps this subtraction from going below zero.
    h.nSizeofDAT = static_cast<std::int32_t>(bytes.size() - kHeaderBytes);
    header = std::move(h);
    return true;
}

std::uint32_t Pr2File::ReadData(const RecordingInfo& info, const EarthDataHeader& header,
                                std::array<SampleArray, 3>& raw) const {
    const ByteView bytes = ByteView::OfFile(info);
    // The header comes from the caller, so its count is checked again: 0 would divide by zero
    // below, and more than 3 would run past the raw arrays.
    if (header.nComps < 1 || header.nComps > 3 || !bytes.Has(0, kHeaderBytes))
        return 0;
    const auto nComps = static_cast<std::size_t>(header.nComps);
    // Three channels make frames of 12 bytes, so 1000 bytes of data hold 83 frames and the last 4
    // bytes are left over.
    const std::size_t nStride = 4 * nComps;
    // A last frame cut short by the end of the file is dropped.
    std::size_t nFrames = (bytes.size() - kHeaderBytes) / nStride;
    for (std::size_t c = 0; c < nComps; ++c) nFrames = std::min(nFrames, raw[c].size());
    // The count is returned in 32 bits.
    nFrames = std::min<std::size_t>(nFrames, UINT32_MAX);

    const std::uint8_t* p = bytes.data() + kHeaderBytes;
    for (std::size_t n = 0; n < nFrames; ++n, p += nStride) {
        for (std::size_t c = 0; c < nComps; ++c) raw[c][n] = ConvertEarthDataSample(p + 4 * c);
        // True once in 65536 frames, so that reporting costs little.
        if ((n & 0xFFFF) == 0xFFFF)
            ReportProgress(n + 1, nFrames);
    }
    return static_cast<std::uint32_t>(nFrames);
}

}  // namespace tremvik
