// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/formats/miniseed/MiniSeedDecode.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "core/formats/miniseed/MiniSeedRecord.h"

namespace tremvik {

namespace {

// Turns the data bytes of one record into samples, either as 32-bit counts or as doubles.
// DecodeMiniSeedData picks a decoder by encoding and word order: DecodeSteim sums the differences
// packed in Steim frames, while DecodeFixed reads samples of 2, 3, 4 or 8 bytes.
// DecodeMiniSeedValues reads floating-point samples itself and sends the other encodings through
// DecodeMiniSeedData into a scratch vector. Word order and Steim version are template parameters,
// so the inner loops are compiled per variant. Nothing is kept between calls; success, errors and
// warnings travel in the returned RecordDecodeResult.
constexpr std::size_t kFrameBytes = 64;

// Reads four bytes as a 32-bit word, swapping them for big-endian data; the unswapped branch takes
// the bytes in host order, so both branches presume a little-endian host.
template <bool kBig>
inline std::uint32_t Word(const std::uint8_t* p) {
    // Copying through memcpy lets p have any alignment; a pointer cast would not.
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    if constexpr (kBig)
        return __builtin_bswap32(v);
    else
        return v;
}

// Assembled byte by byte, so the result does not depend on the host's byte order. The value is
// unsigned; callers cast it to int16_t where the sign matters.
template <bool kBig>
inline std::uint16_t Half(const std::uint8_t* p) {
    return kBig ? static_cast<std::uint16_t>((p[0] << 8) | p[1])
                : static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

// The signed value of the nBits bits of w from bit nShift up.
inline std::uint32_t Field(std::uint32_t w, int nShift, int nBits) {
    // Moving the field to the top of the word drops the bits above it and puts its sign bit in bit
    // 31. The signed right shift then copies that sign down: a 6-bit field of 111111 becomes
    // 0xFC000000 and then -1.
    const std::uint32_t u = (w >> nShift) << (32 - nBits);
    return static_cast<std::uint32_t>(static_cast<std::int32_t>(u) >> (32 - nBits));
}

// Frames are counted from 0 in the text, as in "Steim2 frame 0: bad nibble".
std::string FrameText(const char* szKind, std::size_t nFrame, const char* szWhat) {
    return std::string(szKind) + " frame " + std::to_string(nFrame) + ": " + szWhat;
}

// The differences of one Steim word into aDiff; their count, 0 for no data, -1 for a
// nibble that names no layout.
template <bool kBig, bool kSteim2>
inline int WordDifferences(std::uint32_t nCode, const std::uint8_t* q, std::uint32_t* aDiff) {
    // aDiff must have room for seven entries, the most one word yields (Steim2, code 3, nibble 2).
    // Differences are sign-extended but kept unsigned, so that the callers' sums wrap instead of
    // overflowing.
    if (nCode == 0)
        return 0;
    if (nCode == 1) {
        // Bytes in file order, whatever the word order.
        for (int k = 0; k < 4; ++k)
            aDiff[k] = static_cast<std::uint32_t>(static_cast<std::int8_t>(q[k]));
        return 4;
    }
    if constexpr (!kSteim2) {
        // In Steim1, code 2 is two 16-bit differences and code 3 is one 32-bit difference; neither
        // has a nibble, so this branch cannot return -1.
        if (nCode == 2) {
            aDiff[0] = static_cast<std::uint32_t>(static_cast<std::int16_t>(Half<kBig>(q)));
            aDiff[1] = static_cast<std::uint32_t>(static_cast<std::int16_t>(Half<kBig>(q + 2)));
            return 2;
        }
        aDiff[0] = Word<kBig>(q);
        return 1;
    } else {
        const std::uint32_t v = Word<kBig>(q);
        // In Steim2 the top two bits of the word itself select the layout together with the code,
        // leaving 30 bits for differences. Seven differences of 4 bits use 28 of them, and the two
        // bits just below the nibble are ignored.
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
        // The count is still 0 for code 2 with nibble 0 and for code 3 with nibble 3, the two
        // pairs that have no layout.
        if (nCount == 0)
            return -1;
        // The first difference in the highest bits.
        for (int k = 0; k < nCount; ++k) aDiff[k] = Field(v, (nCount - 1 - k) * nBits, nBits);
        return nCount;
    }
}

// The first difference of a record (the one X0 stands for), or nothing when its frames hold
// none or a bad nibble comes first.
template <bool kBig, bool kSteim2>
bool FirstDifference(const std::uint8_t* p, std::size_t nFrames, std::uint32_t& nDiff) {
    std::uint32_t aDiff[8];
    for (std::size_t f = 0; f < nFrames; ++f) {
        const std::uint8_t* pFrame = p + f * kFrameBytes;
        const std::uint32_t nControl = Word<kBig>(pFrame);
        // The control word holds sixteen 2-bit codes, word 0's in the highest bits, so word 3's
        // code is at shift 24. Word 0 is the control word itself, and in the first frame words 1
        // and 2 are X0 and Xn, hence the start at 3 there and at 1 in later frames.
        for (int w = f == 0 ? 3 : 1; w < 16; ++w) {
            const int nCount = WordDifferences<kBig, kSteim2>((nControl >> (30 - 2 * w)) & 3u,
                                                              pFrame + 4 * w, aDiff);
            // DecodeSteim need not tell this from the case of no data: its own loop meets the same
            // word before any sample is written and reports the nibble.
            if (nCount < 0)
                return false;
            if (nCount > 0) {
                nDiff = aDiff[0];
                return true;
            }
        }
    }
    return false;
}

// The signed value of bits [nLow, nLow + nBits) of v, as a 32-bit difference.
template <int nLow, int nBits>
inline std::uint32_t Bits(std::uint32_t v) {
    // Does the work of Field with shifts fixed at compile time. The left shift pushes out
    // everything above the field, the nibble included: Bits<24, 6> shifts left by 2 and then right
    // by 26.
    return static_cast<std::uint32_t>(static_cast<std::int32_t>(v << (32 - nLow - nBits)) >>
                                      (32 - nBits));
}

// Both Steim codes: the first sample is the forward constant X0 (the record's first
// difference belongs to the previous record and is not added), every later sample adds its
// difference; the last must equal the reverse constant Xn. Words whose differences all fit
// before the stated count are decoded straight into the output; only the last goes the slow
// way, so that exactly nSamples samples are written.
template <bool kBig, bool kSteim2>
RecordDecodeResult DecodeSteim(const std::uint8_t* p, std::size_t nBytes, std::size_t nSamples,
                               std::int32_t* pOut) {
    // bOk starts out false, so the early returns below need to set only the error text. After a
    // failure pOut may already hold some samples.
    RecordDecodeResult r;
    const char* szKind = kSteim2 ? "Steim2" : "Steim1";
    // A trailing part of a frame is ignored: 500 bytes give 7 frames, and the last 52 bytes are
    // not read.
    const std::size_t nFrames = nBytes / kFrameBytes;
    // Handled before the frame check, so a record with no samples succeeds even without data. It
    // also keeps the pOut[nSamples - 1] at the end from indexing below the array.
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
    std::uint32_t nFirst = 0;
    // Starting the sum at X0 less the first difference makes the first sample X0 with no test
    // in the loop.
    const bool bAny = FirstDifference<kBig, kSteim2>(p, nFrames, nFirst);
    // With X0 = 100 and a first difference of 5 the sum starts at 95; the first put adds 5 and
    // writes 100, and a following -3 writes 97. If no difference was found the start value does
    // not matter, since the loop below then ends in an error.
    std::uint32_t nSum = nX0 - (bAny ? nFirst : 0);
    std::size_t n = 0;
    std::int32_t* q = pOut;
    // The sum is unsigned because wrapping is defined there, while signed overflow is not. put
    // moves q but not n, so the fast branches below must raise n by the number of their put calls.
    auto put = [&](std::uint32_t d) {
        nSum += d;
        *q++ = static_cast<std::int32_t>(nSum);
    };
    std::uint32_t aDiff[8];
    for (std::size_t f = 0; f < nFrames; ++f) {
        const std::uint8_t* pFrame = p + f * kFrameBytes;
        const std::uint32_t nControl = Word<kBig>(pFrame);
        for (int w = f == 0 ? 3 : 1; w < 16; ++w) {
            const std::uint32_t nCode = (nControl >> (30 - 2 * w)) & 3u;
            if (nCode == 0)
                continue;
            const std::uint8_t* pWord = pFrame + 4 * w;
            // The test asks for room for seven samples, the largest count of a word, not for the
            // count of this word. With nSamples = 10 a word met at n = 3 is written directly; from
            // n = 4 on, words go through aDiff, however few differences they hold.
            if (n + 7 <= nSamples) {
                if (nCode == 1) {
                    put(static_cast<std::uint32_t>(static_cast<std::int8_t>(pWord[0])));
                    put(static_cast<std::uint32_t>(static_cast<std::int8_t>(pWord[1])));
                    put(static_cast<std::uint32_t>(static_cast<std::int8_t>(pWord[2])));
                    put(static_cast<std::uint32_t>(static_cast<std::int8_t>(pWord[3])));
                    n += 4;
                    continue;
                }
                if constexpr (!kSteim2) {
                    if (nCode == 2) {
                        put(static_cast<std::uint32_t>(
                            static_cast<std::int16_t>(Half<kBig>(pWord))));
                        put(static_cast<std::uint32_t>(
                            static_cast<std::int16_t>(Half<kBig>(pWord + 2))));
                        n += 2;
                    } else {
                        put(Word<kBig>(pWord));
                        n += 1;
                    }
                    continue;
                } else {
                    const std::uint32_t v = Word<kBig>(pWord);
                    // Code and nibble are joined into one case number, so code 2 with nibble 1 is
                    // 9. Codes 0 and 1 have been dealt with above, and the continue in each valid
                    // case goes on to the next word of the frame.
                    switch ((nCode << 2) | (v >> 30)) {
                        case (2 << 2) | 1:
                            put(Bits<0, 30>(v));
                            n += 1;
                            continue;
                        case (2 << 2) | 2:
                            put(Bits<15, 15>(v));
                            put(Bits<0, 15>(v));
                            n += 2;
                            continue;
                        case (2 << 2) | 3:
                            put(Bits<20, 10>(v));
                            put(Bits<10, 10>(v));
                            put(Bits<0, 10>(v));
                            n += 3;
                            continue;
                        case (3 << 2) | 0:
                            put(Bits<24, 6>(v));
                            put(Bits<18, 6>(v));
                            put(Bits<12, 6>(v));
                            put(Bits<6, 6>(v));
                            put(Bits<0, 6>(v));
                            n += 5;
                            continue;
                        case (3 << 2) | 1:
                            put(Bits<25, 5>(v));
                            put(Bits<20, 5>(v));
                            put(Bits<15, 5>(v));
                            put(Bits<10, 5>(v));
                            put(Bits<5, 5>(v));
                            put(Bits<0, 5>(v));
                            n += 6;
                            continue;
                        case (3 << 2) | 2:
                            put(Bits<24, 4>(v));
                            put(Bits<20, 4>(v));
                            put(Bits<16, 4>(v));
                            put(Bits<12, 4>(v));
                            put(Bits<8, 4>(v));
                            put(Bits<4, 4>(v));
                            put(Bits<0, 4>(v));
                            n += 7;
                            continue;
                        // Reached for 8 (code 2, nibble 0) and 15 (code 3, nibble 3), the same
                        // pairs for which WordDifferences returns -1.
                        default:
                            r.strError = FrameText(szKind, f, "bad nibble");
                            return r;
                    }
                }
            }
            const int nCount = WordDifferences<kBig, kSteim2>(nCode, pWord, aDiff);
            if (nCount < 0) {
                r.strError = FrameText(szKind, f, "bad nibble");
                return r;
            }
            // Differences beyond the stated count are dropped: with 2 samples still to come, a
            // word of 5 gives its first 2. nTake is 0 when a direct write has just filled the
            // output.
            const std::size_t nTake =
                std::min<std::size_t>(static_cast<std::size_t>(nCount), nSamples - n);
            for (std::size_t j = 0; j < nTake; ++j) put(aDiff[j]);
            n += nTake;
            if (n == nSamples)
                break;
        }
        // The break above leaves only the loop over words; this one ends the loop over frames.
        if (n == nSamples)
            break;
    }
    // Too few differences make the whole record fail, although the n samples found are already in
    // pOut.
    if (n < nSamples) {
        r.strError = std::string(szKind) + ": the frames hold " + std::to_string(n) +
                     " samples, the header states " + std::to_string(nSamples);
        return r;
    }
    // A mismatch with Xn does not undo the success: the samples stand and the caller gets a
    // warning. The comparison is made on unsigned values, the text shows signed ones.
    r.bOk = true;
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
    // The final 4 covers both Int32 and Float32.
    const std::size_t nWidth = nEncoding == Int16     ? 2
                               : nEncoding == Int24   ? 3
                               : nEncoding == Float64 ? 8
                                                      : 4;
    // Dividing the byte count avoids a product that could overflow. 100 samples of 3 bytes need
    // 300 bytes, so 299 are refused; surplus bytes after the last sample are ignored.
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
                // Shifting up by 8 puts the 24-bit sign in bit 31, and the signed shift back
                // extends it: 0xFFFFFE becomes 0xFFFFFE00 and then -2.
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
                // The word is put in host order as an integer first and only then copied bit for
                // bit into a float.
                const std::uint32_t u = Word<kBig>(p + 4 * i);
                float f;
                std::memcpy(&f, &u, 4);
                pOut[i] = RoundedCount(f);
            }
            break;
        // This is Float64: DecodeMiniSeedData lets just five encodings through, and the other four
        // have cases above. An encoding added there needs its own case and width here, or it would
        // be read as doubles.
        default: {
            r.bFloat = true;
            for (std::size_t i = 0; i < nSamples; ++i) {
                const std::uint8_t* q = p + 8 * i;
                // The high half comes first in big-endian data and last in little-endian data;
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

std::int32_t RoundedCount(double d) {
    // NaN needs its own test, because it would fail both comparisons below and reach the cast.
    if (std::isnan(d))
        return 0;
    // The limits are tested after rounding and before the cast, since casting a double outside the
    // 32-bit range is undefined. 2147483646.5 rounds up to the maximum, -2.5 gives -3, and
    // infinities end at the limits.
    const double dRounded = std::round(d);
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
    // Word order is decided once here for the whole record, which selects the template instance.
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
    // to_string receives the 8-bit code promoted to int, so the message shows a number and not a
    // character.
    r.strError = "encoding " + std::to_string(nEncoding) + " is not supported";
    return r;
}

RecordDecodeResult DecodeMiniSeedValues(std::uint8_t nEncoding, bool bBigEndian,
                                        const std::uint8_t* p, std::size_t nBytes,
                                        std::size_t nSamples, double* pOut) {
    using namespace MiniSeedEncoding;
    RecordDecodeResult r;
    if (nEncoding != Float32 && nEncoding != Float64) {
        // Scratch counts are needed because the decoders write 32-bit integers. Any such count
        // fits a double exactly, and on failure pOut is left untouched.
        std::vector<std::int32_t> counts(nSamples);
        r = DecodeMiniSeedData(nEncoding, bBigEndian, p, nBytes, nSamples, counts.data());
        if (r.bOk)
            std::copy(counts.begin(), counts.end(), pOut);
        return r;
    }
    const std::size_t nWidth = nEncoding == Float64 ? 8 : 4;
    // Same limit and wording as in DecodeFixed, which this path bypasses; a change to one belongs
    // in the other, so that both functions refuse the same records.
    if (nSamples > nBytes / nWidth) {
        r.strError = std::to_string(nSamples) + " samples of " + std::to_string(nWidth) +
                     " bytes do not fit in the record's " + std::to_string(nBytes) + " data bytes";
        return r;
    }
    for (std::size_t i = 0; i < nSamples; ++i) {
        const std::uint8_t* q = p + nWidth * i;
        // Stored values are passed on without RoundedCount, so fractions, NaN and infinities reach
        // the caller as they are.
        if (nWidth == 4) {
            const std::uint32_t u = bBigEndian ? Word<true>(q) : Word<false>(q);
            float f;
            std::memcpy(&f, &u, 4);
            pOut[i] = f;
        } else {
            const std::uint64_t hi = bBigEndian ? Word<true>(q) : Word<false>(q + 4);
            const std::uint64_t lo = bBigEndian ? Word<true>(q + 4) : Word<false>(q);
            const std::uint64_t u = (hi << 32) | lo;
            double d;
            std::memcpy(&d, &u, 8);
            pOut[i] = d;
        }
    }
    r.bOk = true;
    // Here the flag tells that the stored samples were floating point; nothing was rounded on this
    // path.
    r.bFloat = true;
    return r;
}

double ScaleForFloats(double dMaxAbs) {
    // Written as a negated comparison so that NaN is caught along with zero and negative values;
    // log10 below needs a positive, finite argument.
    if (!(dMaxAbs > 0.0) || !std::isfinite(dMaxAbs))
        return 1.0;
    constexpr double kMostCounts = 8388608.0;  // 2^23
    // For dMaxAbs = 1 the logarithm is about -6.92, so the exponent is -6: a scale of 1e-6 gives
    // 1,000,000 counts, while 1e-7 would give 10,000,000, more than 8,388,608. For 1e10 the
    // exponent is 4.
    int nExponent = static_cast<int>(std::ceil(std::log10(dMaxAbs / kMostCounts)));
    // log10 is not exact: step to the smallest power that still holds the value.
    while (dMaxAbs / std::pow(10.0, nExponent - 1) <= kMostCounts) --nExponent;
    while (dMaxAbs / std::pow(10.0, nExponent) > kMostCounts) ++nExponent;
    return std::pow(10.0, nExponent);
}

}  // namespace tremvik
