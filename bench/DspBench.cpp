// SPDX-License-Identifier: GPL-3.0-or-later
// Signal processing on the 30-minute, 1000-samples-per-second, three-channel file: the filter
// mode switch on three channels and on one, transforms of 2^16 to 2^24 points, opening the
// spectrum of the whole recording, and of a whole day at 100 samples per second with the peak
// memory it takes. bench/dsp_vs_numpy.py runs this with --dump DIR and times SciPy and NumPy
// on the same inputs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "DumpForSciPy.h"
#include "core/dsp/AmplitudeSpectrum.h"
#include "core/dsp/FFT.h"
#include "core/dsp/FirFilter.h"
#include "core/dsp/RefreshTraces.h"
#include "core/loading/LoadingPipeline.h"
#include "core/model/TremvikState.h"
#include "support/FakeFrame.h"
#include "support/MemoryStore.h"
#include "support/ProcessStatus.h"

using namespace tremvik;

namespace {

const std::string kLongFile = std::string(TREMVIK_BENCH_DATA) + "/long-30min-1000sps.r01";

struct Loaded {
    ScopedMemoryStore settings;  // empty: the default filter settings
    TremvikState state;
    FakeFrame frame;
    bool bOk = false;
};

// The recording, opened once for all benchmarks.
Loaded& Recording() {
    static Loaded* pLoaded = [] {
        auto* p = new Loaded;
        p->state.nScreenWidth = 1920;
        p->state.nScreenHeight = 1080;
        for (auto& strip : p->state.view.aStrip) strip.nHeight = 300;
        p->bOk = ReadWholeFile(kLongFile, p->state.Recording()) &&
                 LoadRecording(p->state, p->frame, LoadMode::Open);
        return p;
    }();
    return *pLoaded;
}

// What the spectrum transforms: channel c de-meaned and zero-padded to N = 2^p.
std::vector<std::int32_t> SpectrumInput(const TremvikState& state, int c, int p) {
    const SampleArray& w = state.buffers.working[c];
    const std::uint32_t nL = state.Recording().nSamples;
    double dSum = 0.0;
    for (std::uint32_t i = 0; i < nL; ++i) dSum += w[i];
    const auto nMean = static_cast<std::int32_t>(dSum / nL);
    std::vector<std::int32_t> v(std::size_t(1) << p, 0);
    for (std::uint32_t i = 0; i < nL && i < v.size(); ++i) v[i] = w[i] - nMean;
    return v;
}

// Filter On: RefreshTraces with 129 taps on all three channels, both passes, then Rescale.
void BM_FilterModeSwitch(benchmark::State& bs) {
    Loaded& r = Recording();
    if (!r.bOk) {
        bs.SkipWithError("cannot open the benchmark file; build target bench_data");
        return;
    }
    for (auto _ : bs) SwitchFilterMode(r.state, r.frame, FilterMode::Filter);
    bs.counters["samples"] = r.state.Recording().nSamples;
    SwitchFilterMode(r.state, r.frame, FilterMode::Normal);
}
BENCHMARK(BM_FilterModeSwitch)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The same on a one-channel recording: the cores share the one channel.
void BM_FilterModeSwitchOneChannel(benchmark::State& bs) {
    Loaded& r = Recording();
    if (!r.bOk) {
        bs.SkipWithError("cannot open the benchmark file; build target bench_data");
        return;
    }
    const std::uint32_t nChannels = r.state.Recording().nChannels;
    r.state.Recording().nChannels = 1;
    for (auto _ : bs) SwitchFilterMode(r.state, r.frame, FilterMode::Filter);
    SwitchFilterMode(r.state, r.frame, FilterMode::Normal);
    r.state.Recording().nChannels = nChannels;
}
BENCHMARK(BM_FilterModeSwitchOneChannel)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// 2^p points of noise, as the numbers for SciPy and NumPy.
std::vector<std::int32_t> FFTInput(int p) {
    std::vector<std::int32_t> v(std::size_t(1) << p);
    std::uint32_t x = 12345;
    for (std::int32_t& e : v) {
        x = x * 1664525u + 1013904223u;
        e = static_cast<std::int32_t>(x >> 9) - (1 << 22);
    }
    return v;
}

// One FFT::Compute, the twiddle table's construction included.
void BM_FFT(benchmark::State& bs) {
    const int p = static_cast<int>(bs.range(0));
    const std::vector<std::int32_t> input = FFTInput(p);
    std::vector<std::int32_t> values(input.size());
    for (auto _ : bs) {
        bs.PauseTiming();
        values = input;
        bs.ResumeTiming();
        FFT fft;
        benchmark::DoNotOptimize(fft.Compute(p, values.data()));
    }
}
BENCHMARK(BM_FFT)->Arg(16)->Arg(20)->Arg(21)->Arg(24)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Opening the spectrum window of the whole recording, less the painting: layout, titles,
// three transforms, labels and scaling.
void BM_OpenSpectrumWholeRecording(benchmark::State& bs) {
    Loaded& r = Recording();
    if (!r.bOk) {
        bs.SkipWithError("cannot open the benchmark file");
        return;
    }
    const std::optional<SpectrumStretch> stretch = SpectrumStretchFor(r.state);
    for (auto _ : bs) {
        auto s = std::make_unique<SpectrumWindowState>();
        InitialiseSpectrumWindow(*s, r.state, *stretch, {0, 0, 1920, 1080}, 30);
        benchmark::DoNotOptimize(s->bReady);
        bs.PauseTiming();
        s.reset();
        bs.ResumeTiming();
    }
    bs.counters["N"] = double(std::uint32_t(1) << SpectrumExponent(stretch->nLength));
}
BENCHMARK(BM_OpenSpectrumWholeRecording)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Resident memory in bytes: "VmRSS" now, or "VmHWM" the peak since the last reset.
std::int64_t MemoryOf(const char* szField) {
    return std::int64_t(StatusKiB(szField)) * 1024;
}

bool ResetPeakMemory() {
    std::FILE* f = std::fopen("/proc/self/clear_refs", "w");
    if (!f)
        return false;
    const bool bOk = std::fputs("5", f) >= 0;
    return std::fclose(f) == 0 && bOk;
}

// A whole day at 100 samples per second on three channels, noise with a ripple.
struct Day {
    ScopedMemoryStore settings;
    TremvikState state;
};

Day& DayRecording() {
    static Day* pDay = [] {
        auto* p = new Day;
        constexpr std::uint32_t kSamples = 24u * 3600 * 100;
        RecordingInfo& r = p->state.Recording();
        r.nChannels = 3;
        r.nSamplingRate = 100;
        r.nSamples = kSamples;
        for (int c = 0; c < 3; ++c) {
            SampleArray& w = p->state.buffers.working[c];
            w.Allocate(kSamples);
            std::uint32_t x = 777u + c;
            for (std::uint32_t i = 0; i < kSamples; ++i) {
                x = x * 1664525u + 1013904223u;
                w[i] = 8388608 + static_cast<std::int32_t>((x >> 20) & 1023) +
                       static_cast<std::int32_t>(5000 * std::sin(0.3 * (c + 1) * i));
            }
        }
        p->state.bRecordingLoaded = true;
        return p;
    }();
    return *pDay;
}

// Opening the spectrum of the whole day (N = 2^24); "peak_MB" is the resident memory the
// window's computation adds at its peak, above the recording.
void BM_OpenSpectrumWholeDay(benchmark::State& bs) {
    Day& day = DayRecording();
    const std::optional<SpectrumStretch> stretch = SpectrumStretchFor(day.state);
    double dPeak = 0.0;
    for (auto _ : bs) {
        bs.PauseTiming();
        const std::int64_t nBefore = MemoryOf("VmRSS");
        const bool bReset = ResetPeakMemory();
        bs.ResumeTiming();
        auto s = std::make_unique<SpectrumWindowState>();
        InitialiseSpectrumWindow(*s, day.state, *stretch, {0, 0, 1920, 1080}, 30);
        benchmark::DoNotOptimize(s->bReady);
        bs.PauseTiming();
        if (bReset)
            dPeak = std::max(dPeak, double(MemoryOf("VmHWM") - nBefore) / 1e6);
        s.reset();
        bs.ResumeTiming();
    }
    bs.counters["peak_MB"] = dPeak;
}
BENCHMARK(BM_OpenSpectrumWholeDay)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// The inputs NumPy gets: the loaded channels (int32), the default coefficients (float64) and
// the three spectrum inputs of 2^21 points (int32), and the inputs of BM_FFT (int32).
int Dump(const std::string& dir) {
    Loaded& r = Recording();
    if (!r.bOk) {
        std::fprintf(stderr, "cannot open %s; build target bench_data\n", kLongFile.c_str());
        return 1;
    }
    const std::uint32_t nL = r.state.Recording().nSamples;
    FirFilter filter;
    filter.Design(129, r.state.Recording().nSamplingRate, 0.5, 8.0, 1);
    bool bOk =
        WriteFile(dir + "/coefficients.f64", filter.dCoef.data(), filter.nTaps * sizeof(double));
    for (int c = 0; c < 3; ++c) {
        bOk = bOk && WriteFile(dir + "/loaded" + std::to_string(c) + ".i32",
                               r.state.buffers.loaded[c].data(), nL * sizeof(std::int32_t));
        const std::vector<std::int32_t> v = SpectrumInput(r.state, c, 21);
        bOk = bOk && WriteFile(dir + "/spectrum" + std::to_string(c) + ".i32", v.data(),
                               v.size() * sizeof(std::int32_t));
    }
    for (int p : {16, 20, 24}) {
        const std::vector<std::int32_t> v = FFTInput(p);
        bOk = bOk && WriteFile(dir + "/fft" + std::to_string(p) + ".i32", v.data(),
                               v.size() * sizeof(std::int32_t));
    }
    return bOk ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    return RunOrDump(argc, argv, &Dump);
}
