// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The field's own MiniSEED library, for tests and benchmarks only: it writes the Steim1 files
// that our reader must decode, and decodes them for comparison.
namespace oracle {

struct PackOptions {
    int nRecordLength = 4096;
    double dSamplingRate = 1000.0;
    const char* station = "ST1";
    const char* network = "XX";
    const char* location = "00";
    const char* channel = "HHZ";
    int nYear = 2014, nDayOfYear = 64, nHour = 10, nMinute = 30, nSecond = 0;
    int nMicroseconds = 0;  // of the start; below 100 us the writer adds blockette 1001
    int nEncoding = 10;     // DE_STEIM1 10, DE_STEIM2 11, DE_INT16 1, DE_INT32 3, DE_FLOAT32 4,
                            // DE_FLOAT64 5
    int nByteOrder = 0;     // 0 little-endian, 1 big-endian (header and data)
};

// Records of the given encoding, byte order and length, the last one flushed. Integer
// encodings take the samples as they are; the float ones as floats or doubles.
std::vector<std::uint8_t> Pack(const std::vector<std::int32_t>& samples, const PackOptions& o);
std::vector<std::uint8_t> PackFloats(const std::vector<double>& samples, const PackOptions& o);

// One record as the library reads it: its channel, its start (time correction and blockette
// 1001 applied) and its samples, floats rounded to the nearest count (ties away from zero)
// and held in the 32-bit range.
struct OracleRecord {
    std::string strCode;  // NET.STA.LOC.CHA
    long long nStartUs = 0;
    double dRate = 0.0;
    std::vector<std::int32_t> samples;
};
// Every record of a file of any record lengths, found by the library itself; empty on error.
std::vector<OracleRecord> UnpackRecords(const std::vector<std::uint8_t>& file);
// Log text records (encoding 0, no sampling rate), as a station writes its log channel.
std::vector<std::uint8_t> PackText(const std::string& text, const PackOptions& o);
// Every data record of a file as the library's file reader reads it, skipping what is not
// data (control headers, noise) and finding the length of records without blockette 1000 as
// it does; text records are left out. Floats keep their values in `values`.
struct OracleFileRecord {
    std::string strCode;
    long long nStartUs = 0;
    double dRate = 0.0;
    std::vector<double> values;
};
// nFallbackEncoding: what the library assumes for records without blockette 1000.
std::vector<OracleFileRecord> ReadFileRecords(const std::vector<std::uint8_t>& file,
                                              int nFallbackEncoding = 10);

// Microseconds since 1970 of a day of year and time of day, as the library computes them.
long long OracleTime(int nYear, int nDayOfYear, int nHour, int nMinute, int nSecond, int nUs);
// "2023-06-12T14:20:00.125Z" as the library prints a time, cut to the millisecond.
std::string OracleIsoTime(long long nStartUs);

// Steim1, little-endian records of the given length, the last one flushed.
std::vector<std::uint8_t> PackSteim1(const std::vector<std::int32_t>& samples,
                                     const PackOptions& options = {});
// Every record decoded with msr_unpack, samples concatenated. Empty on any error.
std::vector<std::int32_t> Unpack(const std::vector<std::uint8_t>& file, int nRecordLength);

// A random walk whose differences take every Steim1 size class (8, 16 and 32 bits).
std::vector<std::int32_t> RandomWalk(std::size_t nSamples, std::uint32_t nSeed);
// Samples jumping between the ends of the 32-bit range, so differences wrap.
std::vector<std::int32_t> FullRangeJumps(std::size_t nSamples, std::uint32_t nSeed);
// A quiet seismic-like trace: small differences, as a 1000 sps recording has them.
std::vector<std::int32_t> QuietTrace(std::size_t nSamples, std::uint32_t nSeed);

}  // namespace oracle
