// SPDX-License-Identifier: GPL-3.0-or-later
// Decoding a 30-minute, 1000 samples-per-second MiniSEED channel (1.8 M samples): our reader
// against the field's own library (msr_unpack with data) on the same files, in the same run,
// for Steim1 and Steim2 in 512- and 4096-byte records. And the grouping of records by channel
// for files of many channels of one record each, which must stay linear in their number.
#include <benchmark/benchmark.h>
#include <libmseed.h>

#include <cstring>
#include <map>
#include <numeric>
#include <random>
#include <stdexcept>
#include <tuple>
#include <vector>

#include "core/formats/miniseed/LibmseedOracle.h"
#include "core/formats/miniseed/MiniSeedChannels.h"
#include "support/MiniSeedRecordBuilder.h"

using namespace tremvik;

namespace {

constexpr std::size_t kSamples = 30 * 60 * 1000;

enum Signal { kQuiet = 0, kRandomWalk = 1 };

// A walk whose differences fit Steim2's 30 bits, in runs of every size class.
std::vector<std::int32_t> Steim2Walk(std::size_t n, std::uint32_t nSeed) {
    std::mt19937 rng(nSeed);
    std::uniform_int_distribution<int> kind(0, 9);
    std::uniform_int_distribution<std::int32_t> tiny(-8, 7), small(-512, 511),
        medium(-16384, 16383), large(-400000000, 400000000);
    std::vector<std::int32_t> out(n);
    std::int64_t v = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const int k = kind(rng);
        std::int32_t d = k < 3 ? tiny(rng) : k < 6 ? small(rng) : k < 9 ? medium(rng) : large(rng);
        if (v + d > 1000000000 || v + d < -1000000000)
            d = -d;
        v += d;
        out[i] = static_cast<std::int32_t>(v);
    }
    return out;
}

struct Fixture {
    std::vector<std::int32_t> samples;
    std::vector<std::uint8_t> file;
};

const Fixture& FileFor(int nEncoding, int nRecordLength, int nSignal) {
    static std::map<std::tuple<int, int, int>, Fixture> cache;
    Fixture& f = cache[{nEncoding, nRecordLength, nSignal}];
    if (f.file.empty()) {
        f.samples = nSignal == kQuiet        ? oracle::QuietTrace(kSamples, 7)
                    : nEncoding == DE_STEIM2 ? Steim2Walk(kSamples, 7)
                                             : oracle::RandomWalk(kSamples, 7);
        oracle::PackOptions options;
        options.nRecordLength = nRecordLength;
        options.nEncoding = nEncoding;
        // Steim1 as the recorder's files come, Steim2 as data centres deliver it.
        options.nByteOrder = nEncoding == DE_STEIM2 ? 1 : 0;
        f.file = oracle::Pack(f.samples, options);
        if (f.file.empty())
            throw std::runtime_error("libmseed could not pack the channel");
    }
    return f;
}

const Fixture& FixtureOf(const benchmark::State& st) {
    return FileFor(static_cast<int>(st.range(0)), static_cast<int>(st.range(1)),
                   static_cast<int>(st.range(2)));
}

// The decoding step of a load: every record into its place, the plan made beforehand.
void OursDecode(benchmark::State& st) {
    const Fixture& f = FixtureOf(st);
    MiniSeedFiles files;
    files[0] = ByteView(f.file.data(), f.file.size());
    MiniSeedLayout layout;
    std::array<MiniSeedChannelInfo, 3> infos;
    MiniSeedRefusal refusal;
    if (!PlanMiniSeed(files, {}, layout, infos, refusal) || layout.nSamples != kSamples) {
        st.SkipWithError("the plan failed");
        return;
    }
    std::vector<std::int32_t> out(kSamples);
    for (auto _ : st) {
        DecodeMiniSeed(files, layout, {out.data(), nullptr, nullptr});
        benchmark::DoNotOptimize(out.data());
    }
    if (std::memcmp(out.data(), f.samples.data(), kSamples * 4) != 0)
        st.SkipWithError("decoded samples differ");
    st.SetItemsProcessed(static_cast<std::int64_t>(st.iterations() * kSamples));
}

// The whole read of a load: every header, the check of every record, and the decoding.
void OursPlanAndDecode(benchmark::State& st) {
    const Fixture& f = FixtureOf(st);
    MiniSeedFiles files;
    files[0] = ByteView(f.file.data(), f.file.size());
    std::vector<std::int32_t> out(kSamples);
    for (auto _ : st) {
        MiniSeedLayout layout;
        std::array<MiniSeedChannelInfo, 3> infos;
        MiniSeedRefusal refusal;
        PlanMiniSeed(files, {}, layout, infos, refusal);
        DecodeMiniSeed(files, layout, {out.data(), nullptr, nullptr});
        benchmark::DoNotOptimize(out.data());
    }
    if (std::memcmp(out.data(), f.samples.data(), kSamples * 4) != 0)
        st.SkipWithError("decoded samples differ");
    st.SetItemsProcessed(static_cast<std::int64_t>(st.iterations() * kSamples));
}

void Libmseed(benchmark::State& st) {
    const int nRecordLength = static_cast<int>(st.range(1));
    const Fixture& f = FixtureOf(st);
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
    b->ArgNames({"encoding", "reclen", "signal"});
    for (int nEncoding : {DE_STEIM1, DE_STEIM2})
        for (int nSignal : {kQuiet, kRandomWalk})
            for (int nRecordLength : {4096, 512}) b->Args({nEncoding, nRecordLength, nSignal});
    b->Unit(benchmark::kMillisecond);
}

// Every header read and grouped: 128 000 channels of one 128-byte record each is 16 MB.
void GroupManyChannels(benchmark::State& st) {
    const auto nChannels = static_cast<std::size_t>(st.range(0));
    std::vector<std::size_t> order(nChannels);
    std::iota(order.begin(), order.end(), std::size_t{0});
    const std::vector<std::uint8_t> file = MakeManyChannelFile(order);
    MiniSeedFiles files;
    files[0] = ByteView(file.data(), file.size());
    for (auto _ : st) {
        MiniSeedLayout layout;
        std::array<MiniSeedChannelInfo, 3> infos;
        MiniSeedRefusal refusal;
        benchmark::DoNotOptimize(PlanMiniSeed(files, {}, layout, infos, refusal));
        if (refusal.channelsToChoose.size() != nChannels) {
            st.SkipWithError("not every channel was found");
            break;
        }
    }
    st.SetItemsProcessed(static_cast<std::int64_t>(st.iterations() * nChannels));
}

BENCHMARK(GroupManyChannels)->Arg(8000)->Arg(128000)->Unit(benchmark::kMillisecond);
BENCHMARK(OursDecode)->Apply(Args);
BENCHMARK(OursPlanAndDecode)->Apply(Args);
BENCHMARK(Libmseed)->Apply(Args);

}  // namespace
