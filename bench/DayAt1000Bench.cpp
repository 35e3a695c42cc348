// SPDX-License-Identifier: GPL-3.0-or-later
// A whole day at 1000 samples per second (86.4 M samples per channel, a 778 MB native file):
// the open against reading and summing the same bytes, the peak memory of the open and of the
// filter switch at Zoom Normal, the time of Zoom Normal, a zoom step, the filter switch and the
// spectrum of a 2^24 - 1 sample stretch, and the peak of appending a second day.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "BigRecordingSession.h"
#include "core/dsp/AmplitudeSpectrum.h"
#include "core/dsp/RefreshTraces.h"

using namespace tremvik;

namespace {

// 24 * 3600 * 1000 gives 86,400,000 instants. The second day's file also takes it as its first
// instant, so that file starts where the first one ends.
constexpr std::uint64_t kDay = 24ull * 3600 * 1000;

template <class F>
double Seconds(F&& f) {
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// The yardstick for open_x_read_sum. The timed part covers the buffer's allocation and zero-fill
// as well as the read and the sum.
double ReadAndSum(const std::string& path) {
    return Seconds([&] {
        std::FILE* f = std::fopen(path.c_str(), "rb");
        if (!f)
            return;
        std::fseek(f, 0, SEEK_END);
        std::vector<unsigned char> bytes(static_cast<std::size_t>(std::ftell(f)));
        std::rewind(f);
        const std::size_t n = std::fread(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
        unsigned long long sum = 0;
        for (std::size_t i = 0; i < n; ++i) sum += bytes[i];
        // Without this the sum is unused and the compiler could drop the whole loop.
        benchmark::DoNotOptimize(sum);
    });
}

void BM_DayAt1000(benchmark::State& bs) {
    // The file is written here, ahead of the loop and its timers. The reference points into
    // BigFile's map and stays valid when the second day is added, because std::map never moves its
    // entries.
    const std::string& path = BigFile("day.r01", 1000, kDay, 0);
    if (path.empty()) {
        bs.SkipWithError("cannot write the day-long recording");
        return;
    }
    for (auto _ : bs) {
        bs.counters["read_sum_s"] = ReadAndSum(path);
        auto s = std::make_unique<BigRecordingSession>();
        // Taken after ReadAndSum has freed its buffer and the session exists, so neither counts
        // towards the open's peak.
        PeakSinceHere peak;
        bool bOk = false;
        bs.counters["open_s"] = Seconds([&] { bOk = s->Load(path, LoadMode::Open); });
        if (!bOk) {
            bs.SkipWithError("the day-long recording was refused");
            return;
        }
        // Three channels of 4-byte samples: 86,400,000 samples make 1,036,800,000 bytes, about
        // 988.8 MiB. The leading 3.0 keeps the product in floating point, where it cannot
        // overflow.
        const double dDecodedMiB = 3.0 * s->state.Recording().nSamples * 4 / (1024.0 * 1024);
        bs.counters["samples"] = s->state.Recording().nSamples;
        bs.counters["decoded_MiB"] = dDecodedMiB;
        bs.counters["open_MiB"] = peak.MiB();
        bs.counters["open_x_decoded"] = peak.MiB() / dDecodedMiB;
        bs.counters["open_x_read_sum"] = bs.counters["open_s"] / bs.counters["read_sum_s"];
        bs.counters["zoom_normal_s"] = Seconds([&] { ZoomNormal(s->state, s->frame); });
        bs.counters["zoom_step_s"] = Seconds([&] { ViewMoreSamples(s->state, s->frame); });
        // Undoes the zoom step, so that the filter switch is timed at Zoom Normal.
        ZoomNormal(s->state, s->frame);
        bs.counters["filter_s"] =
            Seconds([&] { SwitchFilterMode(s->state, s->frame, FilterMode::Filter); });
        // The peak is not reset after the open, so this is the highest size since before it, not
        // the filter's share alone.
        bs.counters["filter_MiB"] = peak.MiB();
        bs.counters["filter_x_decoded"] = peak.MiB() / dDecodedMiB;
        bs.counters["unfilter_s"] =
            Seconds([&] { SwitchFilterMode(s->state, s->frame, FilterMode::Normal); });

        s->state.view.bSelection = true;
        s->state.view.nSelStart = 1000;
        // 16,777,215 samples, about 4.7 hours; from sample 1000 the stretch ends well inside the
        // day.
        s->state.view.nSelCount = (1 << 24) - 1;
        const auto stretch = SpectrumStretchFor(s->state);
        auto spectrum = std::make_unique<SpectrumWindowState>();
        bs.counters["spectrum_s"] = Seconds([&] {
            InitialiseSpectrumWindow(*spectrum, s->state, *stretch, {0, 0, 1280, 1024}, 30);
        });
        bs.counters["spectrum_MiB"] = peak.MiB();
        spectrum.reset();
        // The first session must go before appendPeak takes its start size: freeing it later would
        // lower the resident size and understate the append's peak.
        s.reset();

        const std::string& second = BigFile("second-day.r01", 1000, kDay, kDay);
        auto s2 = std::make_unique<BigRecordingSession>();
        PeakSinceHere appendPeak;
        bool bAppended = false;
        bs.counters["open_append_s"] = Seconds([&] {
            bAppended = s2->Load(path, LoadMode::Open) && s2->Load(second, LoadMode::Append);
        });
        bs.counters["open_append_MiB"] = appendPeak.MiB();
        // 0 marks a refusal of either load, since the append is tried only after the open
        // succeeds.
        bs.counters["appended_samples"] = bAppended ? s2->state.Recording().nSamples : 0;
    }
}
// One pass, because the counters are assigned rather than summed; the reported time spans the
// whole body, so the counters hold the separate results.
BENCHMARK(BM_DayAt1000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
