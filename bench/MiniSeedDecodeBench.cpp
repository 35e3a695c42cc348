// Decoding a 30-minute, 1000 samples-per-second MiniSEED channel: our reader against the
// field's own library (msr_unpack with data) on the same files, in the same run.
#include <benchmark/benchmark.h>
#include <libmseed.h>

#include <cstring>
#include <map>
#include <stdexcept>
#include <vector>

#include "core/formats/CMiniSeed.h"
#include "core/formats/LibmseedOracle.h"

using namespace tremvik;

namespace {

constexpr std::size_t kSamples = 30 * 60 * 1000;

enum Signal { kQuiet = 0, kRandomWalk = 1 };

struct Fixture {
    std::vector<std::int32_t> samples;
    std::vector<std::uint8_t> file;
};

const Fixture& FileFor(int nRecordLength, int nSignal) {
    static std::map<std::pair<int, int>, Fixture> cache;
    Fixture& f = cache[{nRecordLength, nSignal}];
    if (f.file.empty()) {
        f.samples =
            nSignal == kQuiet ? oracle::QuietTrace(kSamples, 7) : oracle::RandomWalk(kSamples, 7);
        oracle::PackOptions options;
        options.nRecordLength = nRecordLength;
        f.file = oracle::PackSteim1(f.samples, options);
        if (f.file.empty())
            throw std::runtime_error("libmseed could not pack the channel");
    }
    return f;
}

void Ours(benchmark::State& st) {
    const Fixture& f = FileFor(static_cast<int>(st.range(0)), static_cast<int>(st.range(1)));
    RecordingInfo info;
    info.pFileBytes = f.file;
    info.nFileLength = static_cast<std::uint32_t>(f.file.size());
    SampleArray raw;
    raw.Allocate(kSamples);
    CMiniSeed reader;
    for (auto _ : st) {
        MiniSeedChannelInfo header;
        reader.ReadHeader(info, header);
        const std::uint32_t n = reader.ReadData(info, header, raw);
        benchmark::DoNotOptimize(raw.data());
        if (n != kSamples)
            st.SkipWithError("wrong sample count");
    }
    if (std::memcmp(raw.data(), f.samples.data(), kSamples * 4) != 0)
        st.SkipWithError("decoded samples differ");
    st.SetItemsProcessed(static_cast<std::int64_t>(st.iterations() * kSamples));
}

void Libmseed(benchmark::State& st) {
    const int nRecordLength = static_cast<int>(st.range(0));
    const Fixture& f = FileFor(nRecordLength, static_cast<int>(st.range(1)));
    std::vector<char> bytes(f.file.begin(), f.file.end());
    MSRecord* pMsr = nullptr;
    // msr_unpack alone is timed: the samples stay in its own buffer, one record at a time.
    for (auto _ : st) {
        for (std::size_t at = 0; at + nRecordLength <= bytes.size(); at += nRecordLength) {
            if (msr_unpack(bytes.data() + at, nRecordLength, &pMsr, 1, 0) != MS_NOERROR) {
                st.SkipWithError("msr_unpack failed");
                break;
            }
            benchmark::DoNotOptimize(pMsr->datasamples);
        }
    }
    msr_free(&pMsr);
    if (oracle::Unpack(f.file, nRecordLength) != f.samples)
        st.SkipWithError("decoded samples differ");
    st.SetItemsProcessed(static_cast<std::int64_t>(st.iterations() * kSamples));
}

void Args(benchmark::internal::Benchmark* b) {
    b->ArgNames({"reclen", "signal"});
    for (int nSignal : {kQuiet, kRandomWalk})
        for (int nRecordLength : {4096, 512}) b->Args({nRecordLength, nSignal});
    b->Unit(benchmark::kMillisecond);
}

BENCHMARK(Ours)->Apply(Args);
BENCHMARK(Libmseed)->Apply(Args);

}  // namespace
