// SPDX-License-Identifier: GPL-3.0-or-later
// Removing a broadband station's response: three channels of 30 minutes at 1000 samples/s (to
// Wood-Anderson and to velocity, beside bench_dsp's BM_FilterModeSwitch on the same length),
// and one day at 100 samples/s.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "core/dsp/ResponseCorrection.h"
#include "core/formats/stationxml/StationXmlReader.h"

using namespace tremvik;

namespace {

// The StationXML is parsed on the first call only, and the reference stays valid for the rest of
// the run because it points into a static. A failed read aborts the process, so callers need no
// error path.
const ChannelResponse& Broadband100() {
    static const StationXmlResult r = ReadStationXmlFile(
        std::string(TREMVIK_FIXTURES) + "/stationxml/broadband-station-service.xml");
    if (!r.bRead)
        std::abort();
    return *r.inventory.networks.at(0).stations.at(0).channels.at(2).response;
}

// The same sensor and digitiser at 1000 samples/s: the ADC at 4000, one FIR decimating by 4.
const ChannelResponse& Broadband1000() {
    // Built once by a lambda called on the spot. The stages are copied, so the changed rates leave
    // the response held by Broadband100 as it was.
    static const ChannelResponse r = [] {
        ChannelResponse out;
        const ChannelResponse& from = Broadband100();
        out.sensitivity = from.sensitivity;
        // Source stage 2 is left out, so source stage 3 becomes stages[2] here, and the lines
        // below index the shortened list.
        out.stages = {from.stages[0], from.stages[1], from.stages[3]};
        out.stages[1].decimation->dInputSampleRate = 4000;
        // The input rate must equal the rate leaving the stage before. 4000 divided by the factor
        // 4 gives 1000, the rate the benchmarks pass with these samples.
        out.stages[2].decimation->dInputSampleRate = 4000;
        out.stages[2].decimation->nFactor = 4;
        return out;
    }();
    return r;
}

// The seed is fixed, so equal arguments give identical samples: runs are comparable, and the three
// channels built from it hold the same data.
std::vector<double> Noise(std::size_t n, double rate) {
    std::vector<double> x(n);
    std::uint32_t seed = 12345;
    for (std::size_t i = 0; i < n; ++i) {
        seed = seed * 1664525u + 1013904223u;
        // The top 24 bits over 2^24 lie in [0, 1), which is mapped to [-1000, 1000): a seed >> 8
        // of 2^23 gives 0.5 and so 0. A 3 Hz sine of amplitude 50000 is added.
        x[i] = double(seed >> 8) / double(1 << 24) * 2000.0 - 1000.0 +
               5e4 * std::sin(2 * std::numbers::pi * 3.0 * i / rate);
    }
    return x;
}

// Corrects the channels one after another, so one iteration is the time of all three.
void CorrectThree(benchmark::State& bs, CorrectedMotion motion) {
    const std::size_t n = 30 * 60 * 1000;
    const std::vector<double> channels[3] = {Noise(n, 1000), Noise(n, 1000), Noise(n, 1000)};
    CorrectionSettings settings;
    settings.motion = motion;
    for (auto _ : bs)
        for (const auto& c : channels) {
            CorrectionResult r = CorrectTrace(c, 1000.0, Broadband1000(), settings);
            benchmark::DoNotOptimize(r.samples.data());
        }
}

// The three strips at once, as the window corrects them.
void BM_CorrectThreeChannels30MinAt1000Together(benchmark::State& bs) {
    const std::size_t n = 30 * 60 * 1000;
    const std::vector<double> channels[3] = {Noise(n, 1000), Noise(n, 1000), Noise(n, 1000)};
    // Taking the address is sound because Broadband1000 returns a static, which outlives the
    // traces.
    const TraceToCorrect traces[3] = {{channels[0], 1000.0, &Broadband1000()},
                                      {channels[1], 1000.0, &Broadband1000()},
                                      {channels[2], 1000.0, &Broadband1000()}};
    CorrectionSettings settings;
    settings.motion = CorrectedMotion::Velocity;
    for (auto _ : bs) {
        std::vector<CorrectionResult> r = CorrectTraces(traces, settings);
        benchmark::DoNotOptimize(r.data());
    }
}
// Wall time is what counts here, since the default CPU time covers only the calling thread and
// would miss work done on others.
BENCHMARK(BM_CorrectThreeChannels30MinAt1000Together)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

void BM_CorrectThreeChannels30MinAt1000ToWoodAnderson(benchmark::State& bs) {
    CorrectThree(bs, CorrectedMotion::WoodAnderson);
}
BENCHMARK(BM_CorrectThreeChannels30MinAt1000ToWoodAnderson)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

void BM_CorrectThreeChannels30MinAt1000ToVelocity(benchmark::State& bs) {
    CorrectThree(bs, CorrectedMotion::Velocity);
}
BENCHMARK(BM_CorrectThreeChannels30MinAt1000ToVelocity)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

void BM_CorrectDayAt100(benchmark::State& bs) {
    // 8,640,000 samples, made at the same 100 samples/s that is passed to CorrectTrace below.
    const std::vector<double> day = Noise(86400 * 100, 100);
    CorrectionSettings settings;
    settings.motion = CorrectedMotion::Velocity;
    for (auto _ : bs) {
        CorrectionResult r = CorrectTrace(day, 100.0, Broadband100(), settings);
        benchmark::DoNotOptimize(r.samples.data());
    }
}
BENCHMARK(BM_CorrectDayAt100)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace
