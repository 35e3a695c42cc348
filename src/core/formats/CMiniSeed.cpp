/*
 * Turns a file of equal-length Steim1 records into one run of 32-bit samples. ReadHeader judges
 * the file by its first record and fills the channel info; ReadData then needs that info for the
 * record length and count, and walks the records. Each record is decoded on its own from its
 * frames, starting at its own first sample, so no sum is carried from one to the next. The samples
 * land back to back in the caller's array, whose size caps the output.
 */
#include "core/formats/CMiniSeed.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include "core/formats/ByteView.h"
#include "core/formats/miniseed/MiniSeedRecord.h"

namespace tremvik {

namespace {

constexpr std::size_t kFixedHeaderBytes = 64;  // fixed header + blockette 1000, frame 0
constexpr std::size_t kFrameBytes = 64;
constexpr std::int32_t kMinRecordLength = 128;
constexpr std::int32_t kMaxRecordLength = 65536;
constexpr std::uint8_t kSteim1 = 10;
constexpr std::uint8_t kLittleEndian = 0;

// Word 0 of a frame holds sixteen 2-bit codes, the topmost for word 0 itself: for word 3 the shift
// is 24.
inline std::uint32_t Code(std::uint32_t nControl, int nWord) {
    return (nControl >> (30 - 2 * nWord)) & 3u;
}

// The first difference of a record, which X0 stands in for. False: the record has none.
bool FirstDifference(const std::uint8_t* pFrames, std::size_t nFrames, std::uint32_t& nDiff) {
    for (std::size_t f = 0; f < nFrames; ++f) {
        const std::uint8_t* p = pFrames + f * kFrameBytes;
        const std::uint32_t nControl = ByteView::LoadU32Le(p);
        // Frame 0 starts at word 3, since word 1 holds X0 and word 2 the record's last sample;
        // later frames have differences from word 1. A frame may hold none at all, so the search
        // goes on into the next.
        for (int w = f == 0 ? 3 : 1; w < 16; ++w) {
            const std::uint8_t* q = p + 4 * w;
            switch (Code(nControl, w)) {
                case 1:
                    // The signed cast extends the sign before the value becomes unsigned: byte
                    // 0xFF turns into 0xFFFFFFFF, which adds as -1 with defined wrapping.
                    nDiff = static_cast<std::uint32_t>(static_cast<std::int8_t>(q[0]));
                    return true;
                case 2:
                    nDiff = static_cast<std::uint32_t>(
                        static_cast<std::int16_t>(static_cast<std::uint16_t>(q[0] | (q[1] << 8))));
                    return true;
                case 3:
                    nDiff = ByteView::LoadU32Le(q);
                    return true;
                default:
                    break;
            }
        }
    }
    return false;
}

// Decodes one record's frames: X0 is the first sample, every later difference adds to the
// previous sample with 32-bit wrapping. Writes at most nWanted samples.
std::size_t DecodeRecord(const std::uint8_t* pFrames, std::size_t nFrames, std::size_t nWanted,
                         std::int32_t* pOut) {
    std::uint32_t nFirstDiff = 0;
    if (nWanted == 0 || nFrames == 0 || !FirstDifference(pFrames, nFrames, nFirstDiff))
        return 0;
    // Starting the sum at X0 minus the first difference makes the first sample X0 without a
    // test in the loop.
    std::uint32_t nSum = ByteView::LoadU32Le(pFrames + 4) - nFirstDiff;
    std::size_t n = 0;
    for (std::size_t f = 0; f < nFrames; ++f) {
        const std::uint8_t* p = pFrames + f * kFrameBytes;
        const std::uint32_t nControl = ByteView::LoadU32Le(p);
        for (int w = f == 0 ? 3 : 1; w < 16; ++w) {
            const std::uint8_t* q = p + 4 * w;
            const std::uint32_t nCode = Code(nControl, w);
            if (nCode == 0)
                continue;
            // At least 1 here, because every branch returns as soon as n reaches nWanted. The
            // branches for code 2 and code 3 rely on this to write their first sample untested.
            const std::size_t nLeft = nWanted - n;
            if (nCode == 1) {
                if (nLeft >= 4) {
                    std::uint32_t s0 =
                        nSum + static_cast<std::uint32_t>(static_cast<std::int8_t>(q[0]));
                    std::uint32_t s1 =
                        s0 + static_cast<std::uint32_t>(static_cast<std::int8_t>(q[1]));
                    std::uint32_t s2 =
                        s1 + static_cast<std::uint32_t>(static_cast<std::int8_t>(q[2]));
                    std::uint32_t s3 =
                        s2 + static_cast<std::uint32_t>(static_cast<std::int8_t>(q[3]));
                    pOut[n] = static_cast<std::int32_t>(s0);
                    pOut[n + 1] = static_cast<std::int32_t>(s1);
                    pOut[n + 2] = static_cast<std::int32_t>(s2);
                    pOut[n + 3] = static_cast<std::int32_t>(s3);
                    nSum = s3;
                    n += 4;
                    if (n == nWanted)
                        return n;
                    continue;
                }
                // Fewer than four samples are still wanted, so the remaining bytes of this word
                // are padding and the record ends here.
                for (std::size_t k = 0; k < nLeft; ++k) {
                    nSum += static_cast<std::uint32_t>(static_cast<std::int8_t>(q[k]));
                    pOut[n++] = static_cast<std::int32_t>(nSum);
                }
                return n;
            }
            if (nCode == 2) {
                const auto d0 =
                    static_cast<std::int16_t>(static_cast<std::uint16_t>(q[0] | (q[1] << 8)));
                nSum += static_cast<std::uint32_t>(d0);
                pOut[n++] = static_cast<std::int32_t>(nSum);
                // nLeft was taken before the write above, so 1 means that the second half of the
                // word is not wanted.
                if (nLeft < 2)
                    return n;
                const auto d1 =
                    static_cast<std::int16_t>(static_cast<std::uint16_t>(q[2] | (q[3] << 8)));
                nSum += static_cast<std::uint32_t>(d1);
                pOut[n++] = static_cast<std::int32_t>(nSum);
                if (n == nWanted)
                    return n;
                continue;
            }
            nSum += ByteView::LoadU32Le(q);
            pOut[n++] = static_cast<std::int32_t>(nSum);
            if (n == nWanted)
                return n;
        }
    }
    // The frames ran out before nWanted samples. The caller advances by this count, so the next
    // record follows without a gap.
    return n;
}

}  // namespace

// The fields are filled before encoding, byte order and length are judged, so after a refusal by
// those later tests the header still holds what the record says.
bool CMiniSeed::ReadHeader(const RecordingInfo& info, MiniSeedChannelInfo& header) const {
    const ByteView bytes = ByteView::OfFile(info);
    if (!bytes.Has(0, kFixedHeaderBytes))
        return false;
    const char cQuality = static_cast<char>(bytes.U8(6));
    const bool bDataRecord = cQuality == 'D' || cQuality == 'R' || cQuality == 'Q';
    // Another quality letter, such as M, passes only if the blockette type at byte 48 is 1000,
    // stored as E8 03.
    if (!bDataRecord && !(bytes.U8(48) == 0xE8 && bytes.U8(49) == 0x03))
        return false;

    header.cQuality = cQuality;
    header.szStation = bytes.Bytes(8, 5);
    header.szLocation = bytes.Bytes(13, 2);
    header.szChannel = bytes.Bytes(15, 3);
    header.szNetwork = bytes.Bytes(18, 2);
    header.nYear = bytes.U16Le(20);
    header.nDayOfYear = bytes.U16Le(22);
    MonthAndDayOfYear(header.nYear, header.nDayOfYear, header.nMonth, header.nDay);
    header.nHour = bytes.U8(24);
    header.nMinute = bytes.U8(25);
    header.nSecond = bytes.U8(26);
    // The field counts ten-thousandths of a second; the division drops the last digit, so 1234
    // becomes 123 ms.
    header.nMilliseconds = bytes.U16Le(28) / 10;
    header.nSamples = bytes.U16Le(30);
    const std::uint32_t nFactor = bytes.U16Le(32);
    const std::uint32_t nMultiplier = bytes.U16Le(34);
    header.nSamplingRate = static_cast<std::int32_t>(nFactor * nMultiplier);
    header.nSampleRateMultiplier = static_cast<std::int32_t>(nMultiplier);
    header.nBlockettes = bytes.U8(39);
    header.nTimeCorrection = bytes.I32Le(40);
    header.nEncoding = bytes.U8(52);
    header.nByteOrder = bytes.U8(53);
    // The length is stored as a power of two: 9 means 512 bytes, 12 means 4096. Read as signed, a
    // byte of 0x80 or more is negative and gives length 0.
    const auto nExponent = static_cast<std::int8_t>(bytes.U8(54));
    // 2^30 is the largest power of two a 32-bit length holds; anything beyond is refused below.
    header.nRecordLength = nExponent >= 0 && nExponent <= 30
                               ? static_cast<std::int32_t>(std::ldexp(1.0, nExponent))
                               : 0;

    if (header.nEncoding != kSteim1 || header.nByteOrder != kLittleEndian)
        return false;
    if (header.nRecordLength < kMinRecordLength || header.nRecordLength > kMaxRecordLength ||
        bytes.size() < static_cast<std::size_t>(header.nRecordLength))
        return false;

    header.nDataOffset = bytes.U16Le(44);
    // Whole records only: 10000 bytes in records of 4096 give 2, and the tail is ignored. The size
    // test above ensures at least 1.
    header.nFrameCount =
        static_cast<std::uint32_t>(bytes.size() / static_cast<std::size_t>(header.nRecordLength));
    return true;
}

std::uint32_t CMiniSeed::ReadData(const RecordingInfo& info, const MiniSeedChannelInfo& header,
                                  SampleArray& raw) const {
    const ByteView bytes = ByteView::OfFile(info);
    // Checked again because the length divides the file size below, and a header that was never
    // filled could hold 0.
    if (header.nRecordLength < kMinRecordLength || header.nRecordLength > kMaxRecordLength)
        return 0;
    const auto nRecordLength = static_cast<std::size_t>(header.nRecordLength);
    const std::size_t nRecords =
        std::min<std::size_t>(header.nFrameCount, bytes.size() / nRecordLength);
    // A 512-byte record has 7 frames after its first 64 bytes, and the shortest record accepted
    // has 1.
    const std::size_t nFrames = (nRecordLength - kFixedHeaderBytes) / kFrameBytes;
    // Capped so that the count fits the 32-bit return value.
    const std::size_t nCapacity = std::min<std::size_t>(raw.size(), UINT32_MAX);

    std::size_t n = 0;
    for (std::size_t r = 0; r < nRecords && n < nCapacity; ++r) {
        const std::uint8_t* pRecord = bytes.data() + r * nRecordLength;
        // Each record states its own sample count at byte 30, so records may differ in how many
        // they hold.
        const std::size_t nRecordSamples = bytes.U16Le(r * nRecordLength + 30);
        const std::size_t nWanted = std::min(nRecordSamples, nCapacity - n);
        n += DecodeRecord(pRecord + kFixedHeaderBytes, nFrames, nWanted, raw.data() + n);
    }
    return static_cast<std::uint32_t>(n);
}

}  // namespace tremvik
