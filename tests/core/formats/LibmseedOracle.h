#pragma once

#include <cstdint>
#include <vector>

// The field's own MiniSEED library, for tests and benchmarks only: it writes the Steim1 files
// that our reader must decode, and decodes them for comparison.
namespace oracle {

struct PackOptions {
    int nRecordLength = 4096;
    double dSamplingRate = 1000.0;
    const char* szStation = "ST1";
    const char* szNetwork = "XX";
    const char* szLocation = "00";
    const char* szChannel = "HHZ";
    int nYear = 2014, nDayOfYear = 64, nHour = 10, nMinute = 30, nSecond = 0;
};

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
