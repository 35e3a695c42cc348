// SPDX-License-Identifier: GPL-3.0-or-later
// Detect Events on a synthetic day at 100 samples per second on three channels (three events
// in noise), with the default parameters; the same on one channel; snapping a click to the
// onset. bench/dsp_vs_numpy.py runs this with --dump DIR and times NumPy and SciPy on the
// same samples.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "DumpForSciPy.h"
#include "core/picking/OnsetSnap.h"
#include "core/picking/StaLtaTrigger.h"
#include "support/SyntheticDay.h"

using namespace tremvik;
using tremvik::test::SyntheticDay;

namespace {

const SyntheticDay& Day() {
    static const SyntheticDay* pDay = new SyntheticDay(test::MakeSyntheticDay());
    return *pDay;
}

void BM_DetectEventsDay(benchmark::State& bs) {
    const auto spans = Day().Spans();
    std::size_t nTriggers = 0;
    for (auto _ : bs) {
        const std::vector<Trigger> triggers = DetectTriggers(spans, 100.0, TriggerParameters{});
        nTriggers = triggers.size();
        benchmark::DoNotOptimize(triggers.data());
    }
    bs.counters["triggers"] = static_cast<double>(nTriggers);
}
BENCHMARK(BM_DetectEventsDay)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

// One channel: what one core does for each channel of the day.
void BM_DetectEventsDayOneChannel(benchmark::State& bs) {
    const std::span<const std::int32_t> vertical[] = {Day().Spans()[0]};
    TriggerParameters params;
    params.bVerticalOnly = true;
    for (auto _ : bs) benchmark::DoNotOptimize(DetectTriggers(vertical, 100.0, params).data());
}
BENCHMARK(BM_DetectEventsDayOneChannel)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_SnapToOnset(benchmark::State& bs) {
    const std::span<const std::int32_t> x = Day().Spans()[0];
    const std::size_t nClick = SyntheticDay::kOnsets[1] + 20;
    for (auto _ : bs) benchmark::DoNotOptimize(SnapToOnset(x, 100.0, nClick).nOnset);
}
BENCHMARK(BM_SnapToOnset)->Unit(benchmark::kMicrosecond);

// The three channels as int32 (day0.i32 .. day2.i32) and the triggers found, one
// "ON OFF PEAK" line each (triggers.txt), for NumPy to check and time.
int Dump(const std::string& dir) {
    bool bOk = true;
    for (int c = 0; c < 3; ++c) {
        const auto& x = Day().aChannel[c];
        bOk = WriteFile(dir + "/day" + std::to_string(c) + ".i32", x.data(),
                        x.size() * sizeof(x[0])) &&
              bOk;
    }
    std::FILE* f = std::fopen((dir + "/triggers.txt").c_str(), "w");
    if (!f)
        return 1;
    for (const Trigger& t : DetectTriggers(Day().Spans(), 100.0, TriggerParameters{}))
        std::fprintf(f, "%zu %zu %.17g\n", t.nOn, t.nOff, t.dPeak);
    return std::fclose(f) == 0 && bOk ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    return RunOrDump(argc, argv, &Dump);
}
