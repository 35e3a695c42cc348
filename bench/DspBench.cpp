// Signal processing on the 30-minute, 1000-samples-per-second, three-channel file: the filter
// mode switch, one 2^21-point transform, and opening the spectrum of the whole recording.
// bench/dsp_vs_numpy.py runs this with --dump DIR and times NumPy on the same inputs.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "core/dsp/AmplitudeSpectrum.h"
#include "core/dsp/CFilter.h"
#include "core/dsp/FFT.h"
#include "core/dsp/RefreshTraces.h"
#include "core/model/TremvikState.h"
#include "core/workflow/LoadingPipeline.h"
#include "support/FakeFrame.h"
#include "support/MemoryStore.h"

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

void BM_FFT_2_21(benchmark::State& bs) {
    Loaded& r = Recording();
    if (!r.bOk) {
        bs.SkipWithError("cannot open the benchmark file");
        return;
    }
    const std::vector<std::int32_t> input = SpectrumInput(r.state, 1, 21);
    std::vector<std::int32_t> values(input.size());
    for (auto _ : bs) {
        bs.PauseTiming();
        values = input;
        bs.ResumeTiming();
        FFT fft;
        benchmark::DoNotOptimize(fft.Compute(21, values.data()));
    }
}
BENCHMARK(BM_FFT_2_21)->Unit(benchmark::kMillisecond)->MinTime(2.0);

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

bool WriteFile(const std::string& path, const void* p, std::size_t nBytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    const bool bOk = std::fwrite(p, 1, nBytes, f) == nBytes;
    return std::fclose(f) == 0 && bOk;
}

// The inputs NumPy gets: the loaded channels (int32), the default coefficients (float64) and
// the three spectrum inputs of 2^21 points (int32).
int Dump(const std::string& dir) {
    Loaded& r = Recording();
    if (!r.bOk) {
        std::fprintf(stderr, "cannot open %s; build target bench_data\n", kLongFile.c_str());
        return 1;
    }
    const std::uint32_t nL = r.state.Recording().nSamples;
    CFilter filter;
    filter.Design(129, r.state.Recording().nSamplingRate, 0.5, 8.0, 1);
    bool bOk = WriteFile(dir + "/coefficients.f64", filter.m_dCoef.data(),
                         filter.m_nTaps * sizeof(double));
    for (int c = 0; c < 3; ++c) {
        bOk = bOk && WriteFile(dir + "/loaded" + std::to_string(c) + ".i32",
                               r.state.buffers.loaded[c].data(), nL * sizeof(std::int32_t));
        const std::vector<std::int32_t> v = SpectrumInput(r.state, c, 21);
        bOk = bOk && WriteFile(dir + "/spectrum" + std::to_string(c) + ".i32", v.data(),
                               v.size() * sizeof(std::int32_t));
    }
    return bOk ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--dump")
        return Dump(argv[2]);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
