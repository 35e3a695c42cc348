// SPDX-License-Identifier: GPL-3.0-or-later
// Memory at the sizes analysts open: the peak of a whole day at 100 samples per second (open,
// filter, spectrum), of two 30-minute 1000-samples-per-second files appended, and the resident
// size over 200 opens and closes in one process, which must stay flat.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "BigRecordingSession.h"
#include "core/dsp/AmplitudeSpectrum.h"
#include "core/dsp/RefreshTraces.h"

using namespace tremvik;

namespace {

constexpr std::uint64_t kDay = 24ull * 3600 * 100;
constexpr std::uint64_t kHalfHour = 30ull * 60 * 1000;

void BM_DayAt100PeakMemory(benchmark::State& bs) {
    const std::string& path = BigFile("day.r01", 100, kDay, 0);
    for (auto _ : bs) {
        PeakSinceHere peak;
        BigRecordingSession s;
        if (path.empty() || !s.Load(path, LoadMode::Open)) {
            bs.SkipWithError("cannot write or open the day-long recording");
            return;
        }
        bs.counters["open_MiB"] = peak.MiB();
        ZoomAll(s.state, s.frame);
        SwitchFilterMode(s.state, s.frame, FilterMode::Filter);
        bs.counters["filter_MiB"] = peak.MiB();
        const auto stretch = SpectrumStretchFor(s.state);
        auto spectrum = std::make_unique<SpectrumWindowState>();
        InitialiseSpectrumWindow(*spectrum, s.state, *stretch, {0, 0, 1280, 1024}, 30);
        bs.counters["spectrum_MiB"] = peak.MiB();
        bs.counters["spectrum_points"] = spectrum->nPoints;
        bs.counters["samples"] = s.state.Recording().nSamples;
    }
}
BENCHMARK(BM_DayAt100PeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_HalfHourAppendedToHalfHourPeakMemory(benchmark::State& bs) {
    const std::string& first = BigFile("first.r01", 1000, kHalfHour, 0);
    const std::string& second = BigFile("second.r01", 1000, kHalfHour, kHalfHour);
    for (auto _ : bs) {
        PeakSinceHere peak;
        BigRecordingSession s;
        if (first.empty() || second.empty() || !s.Load(first, LoadMode::Open)) {
            bs.SkipWithError("cannot write or open the half-hour recordings");
            return;
        }
        bs.counters["open_MiB"] = peak.MiB();
        if (!s.Load(second, LoadMode::Append)) {
            bs.SkipWithError("the append was refused");
            return;
        }
        bs.counters["append_MiB"] = peak.MiB();
        bs.counters["samples"] = s.state.Recording().nSamples;
    }
}
BENCHMARK(BM_HalfHourAppendedToHalfHourPeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

// Each cycle opens a recording in a fresh window state, filters it, shows its spectrum and
// closes everything again. The resident size after cycle 10 (allocator warmed up) and after
// cycle 200 must be the same.
void BM_TwoHundredOpensAndClosesStayFlat(benchmark::State& bs) {
    const std::string& path = BigFile("ten-minutes.r01", 100, 10 * 60 * 100, 0);
    for (auto _ : bs) {
        double dAfter10 = 0;
        for (int n = 1; n <= 200; ++n) {
            {
                BigRecordingSession s;
                if (path.empty() || !s.Load(path, LoadMode::Open) ||
                    !s.Load(path, LoadMode::Append)) {
                    bs.SkipWithError("cannot write or open the recording");
                    return;
                }
                SwitchFilterMode(s.state, s.frame, FilterMode::Filter);
                SpectrumWindowState spectrum;
                InitialiseSpectrumWindow(spectrum, s.state, *SpectrumStretchFor(s.state),
                                         {0, 0, 1280, 1024}, 30);
                benchmark::DoNotOptimize(spectrum.V[0].data());
            }
            if (n == 10)
                dAfter10 = StatusKiB("VmRSS") / 1024.0;
        }
        const double dAfter200 = StatusKiB("VmRSS") / 1024.0;
        bs.counters["rss_after_10_MiB"] = dAfter10;
        bs.counters["rss_after_200_MiB"] = dAfter200;
        bs.counters["growth_MiB"] = dAfter200 - dAfter10;
    }
}
BENCHMARK(BM_TwoHundredOpensAndClosesStayFlat)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
