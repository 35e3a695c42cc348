// SPDX-License-Identifier: GPL-3.0-or-later
#include "LibmseedOracle.h"

#include <libmseed.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

namespace oracle {

namespace {

// Turns samples into miniSEED bytes and back with libmseed, and generates repeatable signals to
// feed it. The pack functions choose a sample type and encoding and meet in PackAny, where
// msr_pack hands each finished record to AppendRecord, which adds it to the byte vector. The
// readers go the other way, from a buffer, from a temporary file or in records of a fixed length.
// Failures show up as empty or shorter results rather than exceptions, so callers need to check
// sizes. The signal generators depend on nothing but a length and a seed.
void AppendRecord(char* pRecord, int nLength, void* pTarget) {
    auto* pFile = static_cast<std::vector<std::uint8_t>*>(pTarget);
    pFile->insert(pFile->end(), pRecord, pRecord + nLength);
}

}  // namespace

namespace {

// cType tells libmseed how to read pSamples: 'i' for 32-bit integers, 'f' for floats, 'd' for
// doubles and 'a' for text. It has to agree with both the buffer and o.nEncoding.
std::vector<std::uint8_t> PackAny(void* pSamples, std::size_t nSamples, char cType,
                                  const PackOptions& o) {
    std::vector<std::uint8_t> file;
    MSRecord* pMsr = msr_init(nullptr);
    if (!pMsr)
        return file;
    // msr_init zeroes the record, so copying at most one byte less than the field leaves a
    // terminator; longer codes are cut.
    std::strncpy(pMsr->network, o.network, sizeof(pMsr->network) - 1);
    std::strncpy(pMsr->station, o.station, sizeof(pMsr->station) - 1);
    std::strncpy(pMsr->location, o.location, sizeof(pMsr->location) - 1);
    std::strncpy(pMsr->channel, o.channel, sizeof(pMsr->channel) - 1);
    pMsr->dataquality = 'D';
    pMsr->starttime =
        ms_time2hptime(o.nYear, o.nDayOfYear, o.nHour, o.nMinute, o.nSecond, o.nMicroseconds);
    pMsr->samprate = o.dSamplingRate;
    pMsr->reclen = o.nRecordLength;
    pMsr->encoding = static_cast<int8_t>(o.nEncoding);
    pMsr->byteorder = static_cast<int8_t>(o.nByteOrder);
    pMsr->datasamples = pSamples;
    pMsr->numsamples = static_cast<int64_t>(nSamples);
    pMsr->sampletype = cType;
    int64_t nPacked = 0;
    // The flush argument of 1 also writes the last, partly filled record; without it the samples
    // at the end would stay unpacked.
    const int nRecords = msr_pack(pMsr, AppendRecord, &file, &nPacked, 1, 0);
    // msr_free would free the sample buffer too, but that memory belongs to the caller's vector,
    // so it is detached first.
    pMsr->datasamples = nullptr;
    msr_free(&pMsr);
    // A partial result is dropped, so a file that is returned holds all the samples given.
    if (nRecords < 0 || nPacked != static_cast<int64_t>(nSamples))
        file.clear();
    return file;
}

// Rounds to the nearest integer with halves away from zero, so 2.5 gives 3 and -2.5 gives -3. NaN
// becomes 0. The range is tested before the cast, because converting a double outside the 32-bit
// range is undefined.
std::int32_t Rounded(double d) {
    if (std::isnan(d))
        return 0;
    const double r = std::round(d);
    if (r >= 2147483647.0)
        return INT32_MAX;
    if (r <= -2147483648.0)
        return INT32_MIN;
    return static_cast<std::int32_t>(r);
}

}  // namespace

// Whatever encoding the options name is replaced; the other options pass through unchanged.
std::vector<std::uint8_t> PackSteim1(const std::vector<std::int32_t>& samples,
                                     const PackOptions& o) {
    PackOptions steim1 = o;
    steim1.nEncoding = DE_STEIM1;
    return Pack(samples, steim1);
}

std::vector<std::uint8_t> Pack(const std::vector<std::int32_t>& samples, const PackOptions& o) {
    std::vector<std::int32_t> copy(samples);  // msr_pack may touch the buffer
    return PackAny(copy.data(), copy.size(), 'i', o);
}

// The buffer type follows the encoding: DE_FLOAT32 needs floats, so the doubles are narrowed first
// and may lose digits. Other encodings are handed doubles.
std::vector<std::uint8_t> PackFloats(const std::vector<double>& samples, const PackOptions& o) {
    if (o.nEncoding == DE_FLOAT32) {
        std::vector<float> copy(samples.begin(), samples.end());
        return PackAny(copy.data(), copy.size(), 'f', o);
    }
    std::vector<double> copy(samples);
    return PackAny(copy.data(), copy.size(), 'd', o);
}

// Walks the buffer record by record and gives all of them or none: one record that fails to parse
// empties the result.
std::vector<OracleRecord> UnpackRecords(const std::vector<std::uint8_t>& file) {
    std::vector<OracleRecord> records;
    std::vector<char> bytes(file.begin(), file.end());
    MSRecord* pMsr = nullptr;
    std::size_t nAt = 0;
    while (nAt < bytes.size()) {
        const int nLeft = static_cast<int>(bytes.size() - nAt);
        // The record length of -1 lets libmseed detect it from the data, so lengths may differ
        // within a file. A positive return, meaning more bytes are needed, counts as failure too,
        // which covers a cut-off last record.
        if (msr_parse(bytes.data() + nAt, nLeft, &pMsr, -1, 1, 0) != MS_NOERROR || !pMsr) {
            records.clear();
            break;
        }
        OracleRecord r;
        char szCode[64];
        // An empty location leaves two dots in a row, as in "NET.STA..CHA".
        std::snprintf(szCode, sizeof szCode, "%s.%s.%s.%s", pMsr->network, pMsr->station,
                      pMsr->location, pMsr->channel);
        r.strCode = szCode;
        // Times are in microseconds since 1970, the same scale OracleTime returns.
        r.nStartUs = msr_starttime(pMsr);
        r.dRate = msr_nomsamprate(pMsr);
        for (int64_t i = 0; i < pMsr->numsamples; ++i) {
            // Float and double samples go through Rounded. Text matches no case, so a text record
            // is still listed but without samples.
            switch (pMsr->sampletype) {
                case 'i':
                    r.samples.push_back(static_cast<const std::int32_t*>(pMsr->datasamples)[i]);
                    break;
                case 'f':
                    r.samples.push_back(Rounded(static_cast<const float*>(pMsr->datasamples)[i]));
                    break;
                case 'd':
                    r.samples.push_back(Rounded(static_cast<const double*>(pMsr->datasamples)[i]));
                    break;
                default:
                    break;
            }
        }
        records.push_back(std::move(r));
        // The length read from this record leads to the start of the next.
        nAt += static_cast<std::size_t>(pMsr->reclen);
    }
    msr_free(&pMsr);
    return records;
}

// A rate of 0 marks the record as having no time series; the characters themselves are the
// samples.
std::vector<std::uint8_t> PackText(const std::string& text, const PackOptions& o) {
    PackOptions textOptions = o;
    textOptions.nEncoding = DE_ASCII;
    textOptions.dSamplingRate = 0.0;
    std::string copy(text);
    return PackAny(copy.data(), copy.size(), 'a', textOptions);
}

// Differs from UnpackRecords in three ways: it reads through a real file, leaves out text and
// empty records, and does not pass floating values through Rounded.
std::vector<OracleFileRecord> ReadFileRecords(const std::vector<std::uint8_t>& file,
                                              int nFallbackEncoding) {
    std::vector<OracleFileRecord> records;
    // libmseed keeps this in a global that outlasts the call, so it is set again each time. It
    // applies to records that do not state their encoding.
    MS_UNPACKENCODINGFALLBACK(nFallbackEncoding);
    // mkstemp overwrites the X characters with the name it picks, so this must be a writable
    // array.
    char szPath[] = "/tmp/tremvik-oracle-XXXXXX";
    const int fd = mkstemp(szPath);
    if (fd < 0)
        return records;
    FILE* pFile = fdopen(fd, "wb");
    std::fwrite(file.data(), 1, file.size(), pFile);
    // Closing flushes the buffered bytes, which must be on disk before libmseed opens the path.
    std::fclose(pFile);
    MSFileParam* pParam = nullptr;
    MSRecord* pMsr = nullptr;
    // The end of the file and an error both end the loop, and records read before an error are
    // kept.
    while (ms_readmsr_r(&pParam, &pMsr, szPath, -1, nullptr, nullptr, 1, 1, 0) == MS_NOERROR) {
        if (pMsr->sampletype == 'a' || pMsr->numsamples == 0)
            continue;
        OracleFileRecord r;
        char szCode[64];
        std::snprintf(szCode, sizeof szCode, "%s.%s.%s.%s", pMsr->network, pMsr->station,
                      pMsr->location, pMsr->channel);
        r.strCode = szCode;
        r.nStartUs = msr_starttime(pMsr);
        r.dRate = msr_nomsamprate(pMsr);
        for (int64_t i = 0; i < pMsr->numsamples; ++i) {
            switch (pMsr->sampletype) {
                case 'i':
                    r.values.push_back(static_cast<const std::int32_t*>(pMsr->datasamples)[i]);
                    break;
                case 'f':
                    r.values.push_back(static_cast<const float*>(pMsr->datasamples)[i]);
                    break;
                case 'd':
                    r.values.push_back(static_cast<const double*>(pMsr->datasamples)[i]);
                    break;
                default:
                    break;
            }
        }
        records.push_back(std::move(r));
    }
    // A call with a null path is how libmseed closes its file and frees both the reading state and
    // the record.
    ms_readmsr_r(&pParam, &pMsr, nullptr, 0, nullptr, nullptr, 0, 0, 0);
    std::remove(szPath);
    return records;
}

long long OracleTime(int nYear, int nDayOfYear, int nHour, int nMinute, int nSecond, int nUs) {
    return ms_time2hptime(nYear, nDayOfYear, nHour, nMinute, nSecond, nUs);
}

// Division truncates toward zero, so 999 is subtracted from negative times to round down instead:
// -1 becomes -1000, which prints as .999 of the second before 1970.
std::string OracleIsoTime(long long nStartUs) {
    char sz[64];
    // Truncated to whole milliseconds first, as a time with no subseconds would print.
    const long long nMs = (nStartUs >= 0 ? nStartUs : nStartUs - 999) / 1000 * 1000;
    ms_hptime2isotimestr(nMs, sz, 1);
    // "2023-06-12T14:20:00.125000" -> "2023-06-12T14:20:00.125Z"
    std::string text(sz);
    if (text.size() > 23)
        text.resize(23);
    return text + "Z";
}

// Reads records of one known length and joins their samples. nRecordLength must be positive, being
// the loop's step, and the data must decode to 32-bit integers. Leftover bytes shorter than a
// record are ignored, while a record that fails empties the result.
std::vector<std::int32_t> Unpack(const std::vector<std::uint8_t>& file, int nRecordLength) {
    std::vector<std::int32_t> samples;
    std::vector<char> record(static_cast<std::size_t>(nRecordLength));
    MSRecord* pMsr = nullptr;
    for (std::size_t at = 0; at + static_cast<std::size_t>(nRecordLength) <= file.size();
         at += static_cast<std::size_t>(nRecordLength)) {
        std::memcpy(record.data(), file.data() + at, record.size());
        if (msr_unpack(record.data(), nRecordLength, &pMsr, 1, 0) != MS_NOERROR) {
            samples.clear();
            break;
        }
        const auto* p = static_cast<const std::int32_t*>(pMsr->datasamples);
        samples.insert(samples.end(), p, p + pMsr->numsamples);
    }
    msr_free(&pMsr);
    return samples;
}

// Six steps in ten fit in 8 bits, three in 16 bits, and one may be as large as two thousand
// million.
std::vector<std::int32_t> RandomWalk(std::size_t nSamples, std::uint32_t nSeed) {
    std::mt19937 rng(nSeed);
    std::uniform_int_distribution<int> kind(0, 9);
    std::uniform_int_distribution<std::int32_t> small(-128, 127), medium(-32768, 32767),
        large(-2000000000, 2000000000);
    std::vector<std::int32_t> samples(nSamples);
    // The sum is kept unsigned so that it wraps: one past INT32_MAX becomes INT32_MIN, where
    // signed overflow would be undefined.
    std::uint32_t nValue = 0;
    for (std::size_t i = 0; i < nSamples; ++i) {
        // Runs of one class, so that words of four and two differences both occur.
        const int k = kind(rng);
        const std::int32_t d = k < 6 ? small(rng) : k < 9 ? medium(rng) : large(rng);
        nValue += static_cast<std::uint32_t>(d);
        samples[i] = static_cast<std::int32_t>(nValue);
    }
    return samples;
}

// Two samples in three come from the edge values and every third from the full range. A step from
// INT32_MIN to INT32_MAX is 4294967295, too large for a signed 32-bit difference.
std::vector<std::int32_t> FullRangeJumps(std::size_t nSamples, std::uint32_t nSeed) {
    std::mt19937 rng(nSeed);
    const std::int32_t aValues[] = {INT32_MIN, INT32_MAX, 0, -1, 1, INT32_MIN + 1, INT32_MAX - 1};
    std::uniform_int_distribution<std::size_t> pick(0, std::size(aValues) - 1);
    std::uniform_int_distribution<std::int32_t> any(INT32_MIN, INT32_MAX);
    std::vector<std::int32_t> samples(nSamples);
    for (std::size_t i = 0; i < nSamples; ++i)
        samples[i] = i % 3 == 2 ? any(rng) : aValues[pick(rng)];
    return samples;
}

std::vector<std::int32_t> QuietTrace(std::size_t nSamples, std::uint32_t nSeed) {
    std::mt19937 rng(nSeed);
    std::normal_distribution<double> noise(0.0, 40.0);
    std::vector<std::int32_t> samples(nSamples);
    double dValue = 0.0;
    for (std::size_t i = 0; i < nSamples; ++i) {
        // Each value keeps 98 percent of the one before plus new noise, so the trace wanders but
        // is pulled back to zero, with a typical size near 200.
        dValue = 0.98 * dValue + noise(rng);
        // The first 2000 of each 20000 samples also carry a sine of amplitude 3000 with a period
        // of about 126 samples, so quiet and strong stretches alternate.
        samples[i] = static_cast<std::int32_t>(dValue) +
                     (i % 20000 < 2000 ? static_cast<std::int32_t>(3000 * std::sin(i * 0.05)) : 0);
    }
    return samples;
}

}  // namespace oracle
