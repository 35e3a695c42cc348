// SPDX-License-Identifier: GPL-3.0-or-later
// The Butterworth filters and the spectrogram on 30 minutes at 1000 samples per second: a
// band-pass of order 4, zero-phase, on three channels (the filter switch), and one channel's
// spectrogram at Zoom All, first drawn and after a scroll. bench/dsp_vs_numpy.py runs this
// with --dump DIR and times SciPy's sosfiltfilt on the same channels.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "DumpForSciPy.h"
#include "core/dsp/AmplitudeSpectrogram.h"
#include "core/dsp/Butterworth.h"
#include "core/dsp/SosFilter.h"

using namespace tremvik;

namespace {

constexpr std::size_t kSamples = 30 * 60 * 1000;
constexpr double kRate = 1000;
constexpr std::size_t kZoomAllPixels = 1500;

// Three channels of noise on an offset, with a wave train every minute.
const std::vector<std::vector<std::int32_t>>& Channels() {
    static const auto* p = [] {
        auto* c = new std::vector<std::vector<std::int32_t>>(3);
        for (int ch = 0; ch < 3; ++ch) {
            std::vector<std::int32_t>& v = (*c)[ch];
            v.resize(kSamples);
            std::uint32_t x = 2026u + ch;
            for (std::size_t i = 0; i < kSamples; ++i) {
                x = x * 1664525u + 1013904223u;
                const double t = static_cast<double>(i % 60000) / kRate;
                const double dWave = t < 20 ? 3000 * std::exp(-t / 4) * std::sin(40 * t) : 0;
                v[i] = 8388608 + static_cast<std::int32_t>(x >> 22) - 512 +
                       static_cast<std::int32_t>(dWave);
            }
        }
        return c;
    }();
    return *p;
}

Sos BandPass() {
    return DesignButterworth({ButterworthKind::BandPass, 4, 1, 10}, kRate).sos;
}

// Filter On with a Butterworth band-pass 1-10 Hz of order 4, zero-phase, on three channels.
void BM_ButterworthZeroPhase3Channels(benchmark::State& bs) {
    const auto& in = Channels();
    const Sos sos = BandPass();
    std::vector<std::vector<std::int32_t>> out(3, std::vector<std::int32_t>(kSamples));
    std::vector<SampleChannel> channels;
    for (int c = 0; c < 3; ++c) channels.push_back({in[c].data(), out[c].data(), kSamples});
    for (auto _ : bs)
        benchmark::DoNotOptimize(FilterChannels(sos, FilterPasses::ZeroPhase, channels));
    bs.counters["samples"] = double(kSamples);
}
BENCHMARK(BM_ButterworthZeroPhase3Channels)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->UseRealTime();

// The same, causal.
void BM_ButterworthCausal3Channels(benchmark::State& bs) {
    const auto& in = Channels();
    const Sos sos = BandPass();
    std::vector<std::vector<std::int32_t>> out(3, std::vector<std::int32_t>(kSamples));
    std::vector<SampleChannel> channels;
    for (int c = 0; c < 3; ++c) channels.push_back({in[c].data(), out[c].data(), kSamples});
    for (auto _ : bs) benchmark::DoNotOptimize(FilterChannels(sos, FilterPasses::Causal, channels));
}
BENCHMARK(BM_ButterworthCausal3Channels)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->UseRealTime();

// One channel's sosfiltfilt alone, on one thread: the ratio to SciPy's per channel.
void BM_SosFiltFiltOneChannel(benchmark::State& bs) {
    const auto& in = Channels();
    const Sos sos = BandPass();
    std::vector<double> y;
    for (auto _ : bs)
        benchmark::DoNotOptimize(
            FilterSamples(sos, FilterPasses::ZeroPhase, in[0].data(), kSamples, y));
}
BENCHMARK(BM_SosFiltFiltOneChannel)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

// The spectrogram of one channel's int32 samples at Zoom All, nothing cached: about one column
// per pixel averaging every segment of 256 samples in it, in dB.
void BM_SpectrogramZoomAll(benchmark::State& bs) {
    const auto& in = Channels();
    const SpectrogramSettings s;
    const SpectrogramColumns cols = PlanSpectrogramColumns(s, 0, kSamples, kZoomAllPixels);
    for (auto _ : bs) {
        SpectrogramCache cache(s);
        benchmark::DoNotOptimize(cache.Compute(in[0].data(), in[0].size(), cols));
    }
    bs.counters["columns"] = double(cols.nColumns);
    bs.counters["segments_per_column"] = double(cols.nSegmentsPerColumn);
}
BENCHMARK(BM_SpectrogramZoomAll)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

// A scroll by a tenth of the view at Zoom All: the segments it keeps come from the cache.
void BM_SpectrogramZoomAllScroll(benchmark::State& bs) {
    const std::vector<std::int32_t>& x = Channels()[0];
    const SpectrogramSettings s;
    const SpectrogramColumns home = PlanSpectrogramColumns(s, 0, kSamples, kZoomAllPixels);
    const SpectrogramColumns moved =
        PlanSpectrogramColumns(s, kSamples / 10, kSamples + kSamples / 10, kZoomAllPixels);
    SpectrogramCache cache(s);
    for (auto _ : bs) {
        bs.PauseTiming();
        cache.Clear();
        cache.Compute(x.data(), x.size(), home);
        bs.ResumeTiming();
        benchmark::DoNotOptimize(cache.Compute(x.data(), x.size(), moved));
    }
}
BENCHMARK(BM_SpectrogramZoomAllScroll)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

// The channels (int32) SciPy filters.
int Dump(const std::string& dir) {
    bool bOk = true;
    for (int c = 0; c < 3; ++c)
        bOk = bOk && WriteFile(dir + "/butterworth" + std::to_string(c) + ".i32",
                               Channels()[c].data(), kSamples * sizeof(std::int32_t));
    return bOk ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    return RunOrDump(argc, argv, &Dump);
}
