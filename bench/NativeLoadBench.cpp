// SPDX-License-Identifier: GPL-3.0-or-later
// Opening a 30-minute, 1000-samples-per-second, three-channel native file (16 MB) against
// the floor of reading the same bytes and summing them.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/loading/LoadingPipeline.h"
#include "core/model/TremvikState.h"
#include "core/view/Rescale.h"
#include "support/FakeFrame.h"
#include "support/ProcessStatus.h"

using namespace tremvik;

namespace {

const std::string kLongFile = std::string(TREMVIK_BENCH_DATA) + "/long-30min-1000sps.r01";

long PeakRssKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

std::unique_ptr<TremvikState> FreshState() {
    auto state = std::make_unique<TremvikState>();
    state->nScreenWidth = 1920;
    state->nScreenHeight = 1080;
    for (auto& strip : state->view.aStrip) strip.nHeight = 300;
    return state;
}

bool Open(TremvikState& state, FakeFrame& frame) {
    return ReadWholeFile(kLongFile, state.Recording()) &&
           LoadRecording(state, frame, LoadMode::Open);
}

// First, so that nothing before it has raised the process's peak: the memory one open needs.
void BM_OpenPeakMemory(benchmark::State& bs) {
    for (auto _ : bs) {
        const long nBefore = StatusKiB("VmRSS");
        auto state = FreshState();
        FakeFrame frame;
        if (!Open(*state, frame)) {
            bs.SkipWithError("cannot open the benchmark file; build target bench_data");
            return;
        }
        bs.counters["peak_MB"] = double(PeakRssKiB() - nBefore) / 1024.0;
        bs.counters["samples"] = state->Recording().nSamples;
    }
}
BENCHMARK(BM_OpenPeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

// The floor: the same bytes read from the (cached) file into memory and summed.
void BM_ReadAndSumBytes(benchmark::State& bs) {
    std::vector<unsigned char> bytes;
    for (auto _ : bs) {
        std::FILE* f = std::fopen(kLongFile.c_str(), "rb");
        if (!f) {
            bs.SkipWithError("cannot open the benchmark file");
            return;
        }
        std::fseek(f, 0, SEEK_END);
        bytes.resize(static_cast<std::size_t>(std::ftell(f)));
        std::rewind(f);
        const std::size_t n = std::fread(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
        unsigned long long sum = 0;
        for (std::size_t i = 0; i < n; ++i) sum += bytes[i];
        benchmark::DoNotOptimize(sum);
        bytes.clear();
        bytes.shrink_to_fit();
    }
    bs.SetBytesProcessed(static_cast<std::int64_t>(bs.iterations()) * 16200128);
}
BENCHMARK(BM_ReadAndSumBytes)->Unit(benchmark::kMillisecond);

// Read, decode and store, as File > Open does after the dialog (with the trace refresh).
void BM_OpenNative(benchmark::State& bs) {
    for (auto _ : bs) {
        bs.PauseTiming();
        auto state = FreshState();
        FakeFrame frame;
        bs.ResumeTiming();
        if (!Open(*state, frame)) {
            bs.SkipWithError("cannot open the benchmark file");
            return;
        }
        benchmark::DoNotOptimize(state->buffers.working[0].data());
        bs.PauseTiming();
        state.reset();
        bs.ResumeTiming();
    }
    bs.SetBytesProcessed(static_cast<std::int64_t>(bs.iterations()) * 16200128);
}
BENCHMARK(BM_OpenNative)->Unit(benchmark::kMillisecond);

// A second open replaces the recording already in memory.
void BM_ReopenNative(benchmark::State& bs) {
    auto state = FreshState();
    FakeFrame frame;
    for (auto _ : bs)
        if (!Open(*state, frame)) {
            bs.SkipWithError("cannot open the benchmark file");
            return;
        }
}
BENCHMARK(BM_ReopenNative)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// The display scaling alone, which every open ends with: Open minus this is the pipeline's
// own read, decode and store.
void BM_RescaleAfterOpen(benchmark::State& bs) {
    auto state = FreshState();
    FakeFrame frame;
    if (!Open(*state, frame)) {
        bs.SkipWithError("cannot open the benchmark file");
        return;
    }
    for (auto _ : bs) Rescale(*state);
}
BENCHMARK(BM_RescaleAfterOpen)->Unit(benchmark::kMillisecond);

}  // namespace
