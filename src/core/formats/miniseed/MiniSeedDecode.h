// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace tremvik {

// What decoding one record's data gave.
struct RecordDecodeResult {
    bool bOk = false;
    std::string strError;    // why nothing could be decoded (bOk false)
    std::string strWarning;  // something doubtful in data that were still decoded
    bool bFloat = false;     // the samples were rounded from floating point
};

// Decodes exactly nSamples samples of the given encoding (MiniSeedEncoding) and word order
// (true: big-endian) from the nBytes data bytes at p into pOut. Never reads outside
// [p, p + nBytes) nor writes more than nSamples.
RecordDecodeResult DecodeMiniSeedData(std::uint8_t nEncoding, bool bBigEndian,
                                      const std::uint8_t* p, std::size_t nBytes,
                                      std::size_t nSamples, std::int32_t* pOut);

// The samples of a record as the file's own values (floating point as stored, integers as
// they are), for the same arguments; the same failures as DecodeMiniSeedData.
RecordDecodeResult DecodeMiniSeedValues(std::uint8_t nEncoding, bool bBigEndian,
                                        const std::uint8_t* p, std::size_t nBytes,
                                        std::size_t nSamples, double* pOut);

// The smallest power of ten s with dMaxAbs / s <= 2^23, so that values of up to dMaxAbs are
// counts of 24 bits at most; 1 for 0 or a value that is not finite.
double ScaleForFloats(double dMaxAbs);

// A floating-point count as a 32-bit count: the nearest whole number (ties away from zero),
// saturating at the 32-bit range; NaN gives 0.
std::int32_t RoundedCount(double d);

}  // namespace tremvik
