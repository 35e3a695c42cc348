// SPDX-License-Identifier: GPL-3.0-or-later
// The "N MB needed" figure of a refused open against what the open really takes: each load
// runs in a child process, whose growth of address space (VmPeak over VmSize before the load)
// and of resident memory (VmHWM) is its peak, under a limit (16 GB) as where the figure is
// shown. The figure should be within 10 % of the address-space peak.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "BigRecordingSession.h"

using namespace tremvik;

namespace {

struct Measured {
    double dFigureMiB = 0;
    double dPeakVmMiB = 0;
    double dPeakRssMiB = 0;
    bool bLoaded = false;
};

// Opens `first` (and appends `second` when given) in a child; the figure and the peak are of
// the last load.
Measured MeasureInChild(const std::string& first, const std::string& second) {
    int fds[2];
    if (::pipe(fds) != 0)
        return {};
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        // A limit far above the need: the figure is read where a limit is set, and then the
        // program keeps one malloc arena (each further one reserves 64 MB).
        rlimit limit{};
        limit.rlim_cur = limit.rlim_max = static_cast<rlim_t>(StatusKiB("VmSize") + (16l << 20))
                                          << 10;
        ::setrlimit(RLIMIT_AS, &limit);
        Measured m;
        BigRecordingSession s;
        bool bOk = true;
        if (!second.empty())
            bOk = s.Load(first, LoadMode::Open);
        const LoadMode mode = second.empty() ? LoadMode::Open : LoadMode::Append;
        s.state.nFileKind = FileKind::Native;
        s.state.Recording().path = second.empty() ? first : second;
        m.dFigureMiB = double(EstimatedLoadBytes(s.state, mode)) / (1 << 20);
        malloc_trim(0);
        const PeakSinceHere rss;
        const long nVmBefore = StatusKiB("VmSize");
        bOk = bOk && s.Load(second.empty() ? first : second, mode);
        m.dPeakVmMiB = double(StatusKiB("VmPeak") - nVmBefore) / 1024.0;
        m.dPeakRssMiB = rss.MiB();
        m.bLoaded = bOk;
        (void)::write(fds[1], &m, sizeof m);
        ::_exit(0);
    }
    ::close(fds[1]);
    Measured m;
    if (::read(fds[0], &m, sizeof m) != sizeof m)
        m = {};
    ::close(fds[0]);
    ::waitpid(child, nullptr, 0);
    return m;
}

void Report(benchmark::State& bs, const Measured& m) {
    if (!m.bLoaded) {
        bs.SkipWithError("the load failed");
        return;
    }
    bs.counters["figure_MiB"] = m.dFigureMiB;
    bs.counters["peak_vm_MiB"] = m.dPeakVmMiB;
    bs.counters["peak_rss_MiB"] = m.dPeakRssMiB;
    bs.counters["figure_over_vm_peak"] = m.dFigureMiB / m.dPeakVmMiB;
}

// A native file of nHours at nRate samples per second.
void BM_OpenFigureAgainstPeak(benchmark::State& bs) {
    const auto nRate = static_cast<std::uint16_t>(bs.range(0));
    const auto nInstants = static_cast<std::uint64_t>(bs.range(1)) * 60 * nRate;
    const std::string name = "open-" + std::to_string(nRate) + "-" + std::to_string(bs.range(1));
    const std::string& path = BigFile(name.c_str(), nRate, nInstants, 0);
    for (auto _ : bs) Report(bs, MeasureInChild(path, {}));
}
BENCHMARK(BM_OpenFigureAgainstPeak)
    ->ArgNames({"rate", "minutes"})
    ->Args({100, 24 * 60})
    ->Args({250, 24 * 60})
    ->Args({1000, 120})
    ->Args({1000, 12 * 60})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void BM_AppendFigureAgainstPeak(benchmark::State& bs) {
    constexpr std::uint64_t kHalfHour = 30ull * 60 * 1000;
    const std::string& first = BigFile("append-first.r01", 1000, kHalfHour, 0);
    const std::string& second = BigFile("append-second.r01", 1000, kHalfHour, kHalfHour);
    for (auto _ : bs) Report(bs, MeasureInChild(first, second));
}
BENCHMARK(BM_AppendFigureAgainstPeak)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
