/*
 * Turns the data bytes of one record into 32-bit counts, one per sample, in the caller's array.
 * The entry function maps the run-time encoding and byte order to a template instance, so the
 * loops carry no test for either. The two compressed forms rebuild samples by summing differences
 * frame by frame; the plain forms convert each stored value on its own. Both paths report through
 * the same result: an error text on refusal, a warning where samples were still decoded, and a
 * flag for data that began as floating point. The caller's array must have room for the full
 * sample count and may be partly written when a compressed record is refused.
 */
#include "core/formats/MiniSeedDecode.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "core/formats/MiniSeedRecord.h"

namespace tremvik {

namespace {

// Sixteen words of four bytes: one control word and fifteen that it describes.
constexpr std::size_t kFrameBytes = 64;

// The copy allows p at any alignment. Swapping only for big-endian data relies on a little-endian
// host.
template <bool kBig>
inline std::uint32_t Word(const std::uint8_t* p) {
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    if constexpr (kBig)
        return __builtin_bswap32(v);
    else
        return v;
}

template <bool kBig>
inline std::uint16_t Half(const std::uint8_t* p) {
    return kBig ? static_cast<std::uint16_t>((p[0] << 8) | p[1])
                : static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

// The signed value of the nBits bits of w from bit nShift up.
inline std::uint32_t Field(std::uint32_t w, int nShift, int nBits) {
    // The left shift drops what lies above the field, and the signed right shift then spreads the
    // field's top bit. Four bits 1111 at shift 0 become 0xF0000000 and then -1.
    const std::uint32_t u = (w >> nShift) << (32 - nBits);
    return static_cast<std::uint32_t>(static_cast<std::int32_t>(u) >> (32 - nBits));
}

std::string FrameText(const char* szKind, std::size_t nFrame, const char* szWhat) {
    return std::string(szKind) + " frame " + std::to_string(nFrame) + ": " + szWhat;
}

// The differences of one Steim word into aDiff; their count, 0 for no data, -1 for a
// nibble that names no layout.
template <bool kBig, bool kSteim2>
inline int WordDifferences(std::uint32_t nCode, const std::uint8_t* q, std::uint32_t* aDiff) {
    // Code 0 marks a word without differences, such as the control word itself or padding, and the
    // caller passes over it.
    if (nCode == 0)
        return 0;
    if (nCode == 1) {
        // Bytes in file order, whatever the word order.
        for (int k = 0; k < 4; ++k)
            aDiff[k] = static_cast<std::uint32_t>(static_cast<std::int8_t>(q[k]));
        return 4;
    }
    if constexpr (!kSteim2) {
        if (nCode == 2) {
            aDiff[0] = static_cast<std::uint32_t>(static_cast<std::int16_t>(Half<kBig>(q)));
            aDiff[1] = static_cast<std::uint32_t>(static_cast<std::int16_t>(Half<kBig>(q + 2)));
            return 2;
        }
        // Code 3: the whole word is one 32-bit difference.
        aDiff[0] = Word<kBig>(q);
        return 1;
    } else {
        const std::uint32_t v = Word<kBig>(q);
        // In this form the top two bits of the word itself choose among the layouts of codes 2 and
        // 3, leaving 30 bits for differences.
        const std::uint32_t nNibble = v >> 30;
        int nCount = 0, nBits = 0;
        if (nCode == 2) {
            if (nNibble == 1)
                nCount = 1, nBits = 30;
            else if (nNibble == 2)
                nCount = 2, nBits = 15;
            else if (nNibble == 3)
                nCount = 3, nBits = 10;
        } else {
            if (nNibble == 0)
                nCount = 5, nBits = 6;
            else if (nNibble == 1)
                nCount = 6, nBits = 5;
            else if (nNibble == 2)
                nCount = 7, nBits = 4;
        }
        // Still zero when the code and the top bits have no layout together: code 2 with 0, or
        // code 3 with 3.
        if (nCount == 0)
            return -1;
        // The first difference in the highest bits.
        for (int k = 0; k < nCount; ++k) aDiff[k] = Field(v, (nCount - 1 - k) * nBits, nBits);
        // At most seven, which fits the caller's array of eight. With seven differences of 4 bits
        // the shifts run 24, 20, down to 0, so bits 28 and 29 are not read.
        return nCount;
    }
}

// Both Steim codes: the first sample is the forward constant X0 (the record's first
// difference belongs to the previous record and is skipped), every later sample adds its
// difference; the last must equal the reverse constant Xn.
template <bool kBig, bool kSteim2>
RecordDecodeResult DecodeSteim(const std::uint8_t* p, std::size_t nBytes, std::size_t nSamples,
                               std::int32_t* pOut) {
    RecordDecodeResult r;
    const char* szKind = kSteim2 ? "Steim2" : "Steim1";
    // Only whole frames count; a remainder shorter than 64 bytes is ignored.
    const std::size_t nFrames = nBytes / kFrameBytes;
    // Tested before the frames, so a record that states no samples succeeds even without data.
    if (nSamples == 0) {
        r.bOk = true;
        return r;
    }
    if (nFrames == 0) {
        r.strError = std::string(szKind) + ": no data frame";
        return r;
    }
    const std::uint32_t nX0 = Word<kBig>(p + 4);
    const std::uint32_t nXn = Word<kBig>(p + 8);
    // Unsigned, so that a sum beyond 32 bits wraps instead of being undefined signed overflow.
    std::uint32_t nSum = nX0;
    std::size_t n = 0;
    bool bFirst = true;
    std::uint32_t aDiff[8];
    for (std::size_t f = 0; f < nFrames && n < nSamples; ++f) {
        const std::uint8_t* pFrame = p + f * kFrameBytes;
        const std::uint32_t nControl = Word<kBig>(pFrame);
        // Words 1 and 2 of the first frame hold X0 and Xn, so its differences start at word 3;
        // later frames start at word 1, after the control word.
        for (int w = f == 0 ? 3 : 1; w < 16; ++w) {
            // Two bits per word, the highest for word 0: word 3 is read with shift 24, word 15
            // with shift 0.
            const std::uint32_t nCode = (nControl >> (30 - 2 * w)) & 3u;
            const int nCount = WordDifferences<kBig, kSteim2>(nCode, pFrame + 4 * w, aDiff);
            if (nCount <= 0) {
                if (nCount < 0) {
                    r.strError = FrameText(szKind, f, "bad nibble");
                    return r;
                }
                continue;
            }
            int k = 0;
            if (bFirst) {
                // X0 stands for the first sample; its difference is not added.
                bFirst = false;
                // With X0 = 100 and first differences 5, 3, -2, 1 the samples are 100, 103, 101,
                // 102; the 5 is dropped.
                pOut[n++] = static_cast<std::int32_t>(nSum);
                k = 1;
            }
            // The last word may hold more differences than samples remain; the bound keeps the
            // writes within nSamples.
            const std::size_t nTake =
                std::min<std::size_t>(static_cast<std::size_t>(nCount - k), nSamples - n);
            for (std::size_t j = 0; j < nTake; ++j) {
                nSum += aDiff[k + j];
                pOut[n + j] = static_cast<std::int32_t>(nSum);
            }
            n += nTake;
            // Ends this frame, and the outer condition then ends the loop. Words after the last
            // sample are not examined, so a bad layout there refuses nothing.
            if (n == nSamples)
                break;
        }
    }
    if (n < nSamples) {
        r.strError = std::string(szKind) + ": the frames hold " + std::to_string(n) +
                     " samples, the header states " + std::to_string(nSamples);
        return r;
    }
    r.bOk = true;
    // A mismatch only warns: the samples are complete and bOk stays true.
    if (static_cast<std::uint32_t>(pOut[nSamples - 1]) != nXn)
        r.strWarning = std::string(szKind) + ": the last sample " +
                       std::to_string(pOut[nSamples - 1]) +
                       " differs from the reverse integration constant " +
                       std::to_string(static_cast<std::int32_t>(nXn));
    return r;
}

template <bool kBig>
RecordDecodeResult DecodeFixed(std::uint8_t nEncoding, const std::uint8_t* p, std::size_t nBytes,
                               std::size_t nSamples, std::int32_t* pOut) {
    using namespace MiniSeedEncoding;
    RecordDecodeResult r;
    const std::size_t nWidth = nEncoding == Int16     ? 2
                               : nEncoding == Int24   ? 3
                               : nEncoding == Float64 ? 8
                                                      : 4;
    // Dividing avoids the overflow that nSamples * nWidth could have. In 100 bytes 33 samples of 3
    // bytes fit; 34 are refused before anything is written.
    if (nSamples > nBytes / nWidth) {
        r.strError = std::to_string(nSamples) + " samples of " + std::to_string(nWidth) +
                     " bytes do not fit in the record's " + std::to_string(nBytes) + " data bytes";
        return r;
    }
    switch (nEncoding) {
        case Int16:
            for (std::size_t i = 0; i < nSamples; ++i)
                pOut[i] = static_cast<std::int16_t>(Half<kBig>(p + 2 * i));
            break;
        case Int24:
            for (std::size_t i = 0; i < nSamples; ++i) {
                const std::uint8_t* q = p + 3 * i;
                const std::uint32_t u = kBig ? (std::uint32_t{q[0]} << 16) | (q[1] << 8) | q[2]
                                             : q[0] | (q[1] << 8) | (std::uint32_t{q[2]} << 16);
                // Moves bit 23 to the sign bit and back, to extend the sign: 0xFFFFFE becomes
                // 0xFFFFFE00 and then -2.
                pOut[i] = static_cast<std::int32_t>(u << 8) >> 8;
            }
            break;
        case Int32:
            for (std::size_t i = 0; i < nSamples; ++i)
                pOut[i] = static_cast<std::int32_t>(Word<kBig>(p + 4 * i));
            break;
        case Float32:
            r.bFloat = true;
            for (std::size_t i = 0; i < nSamples; ++i) {
                const std::uint32_t u = Word<kBig>(p + 4 * i);
                float f;
                std::memcpy(&f, &u, 4);
                pOut[i] = RoundedCount(f);
            }
            break;
        // Float64 is what arrives here, since DecodeMiniSeedData passes on no other encoding
        // without a case.
        default: {
            r.bFloat = true;
            for (std::size_t i = 0; i < nSamples; ++i) {
                const std::uint8_t* q = p + 8 * i;
                // The high half comes first in big-endian data and second in little-endian data;
                // Word orders the bytes within each half.
                const std::uint64_t hi = Word<kBig>(kBig ? q : q + 4);
                const std::uint64_t lo = Word<kBig>(kBig ? q + 4 : q);
                const std::uint64_t u = (hi << 32) | lo;
                double d;
                std::memcpy(&d, &u, 8);
                pOut[i] = RoundedCount(d);
            }
            break;
        }
    }
    r.bOk = true;
    return r;
}

}  // namespace

// Halves round away from zero, so 2.5 gives 3 and -2.5 gives -3. NaN becomes 0, and values out of
// range, infinities included, take the nearest limit.
std::int32_t RoundedCount(double d) {
    if (std::isnan(d))
        return 0;
    const double dRounded = std::round(d);
    // The limits are compared as doubles before the cast, because casting a double outside the
    // 32-bit range is undefined.
    if (dRounded >= 2147483647.0)
        return std::numeric_limits<std::int32_t>::max();
    if (dRounded <= -2147483648.0)
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(dRounded);
}

RecordDecodeResult DecodeMiniSeedData(std::uint8_t nEncoding, bool bBigEndian,
                                      const std::uint8_t* p, std::size_t nBytes,
                                      std::size_t nSamples, std::int32_t* pOut) {
    using namespace MiniSeedEncoding;
    if (nEncoding == Steim1)
        return bBigEndian ? DecodeSteim<true, false>(p, nBytes, nSamples, pOut)
                          : DecodeSteim<false, false>(p, nBytes, nSamples, pOut);
    if (nEncoding == Steim2)
        return bBigEndian ? DecodeSteim<true, true>(p, nBytes, nSamples, pOut)
                          : DecodeSteim<false, true>(p, nBytes, nSamples, pOut);
    if (nEncoding == Int16 || nEncoding == Int24 || nEncoding == Int32 || nEncoding == Float32 ||
        nEncoding == Float64)
        return bBigEndian ? DecodeFixed<true>(nEncoding, p, nBytes, nSamples, pOut)
                          : DecodeFixed<false>(nEncoding, p, nBytes, nSamples, pOut);
    RecordDecodeResult r;
    // to_string takes the byte as an integer, so the text shows the encoding's number and not a
    // character.
    r.strError = "encoding " + std::to_string(nEncoding) + " is not supported";
    return r;
}

}  // namespace tremvik
