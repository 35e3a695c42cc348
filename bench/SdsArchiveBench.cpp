// SPDX-License-Identifier: GPL-3.0-or-later
// One hour from an SDS archive of 30 days and three 100 samples/s channels (big-endian Steim2
// in 512-byte records), against the whole of one day: `tremvik --info --sds` as whole
// processes, and the window opened in-process. Only the day files the window touches are
// read, so the hour costs a small part of the day.
#include <benchmark/benchmark.h>
#include <libmseed.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "core/formats/miniseed/LibmseedOracle.h"
#include "core/formats/sds/SdsArchive.h"
#include "core/loading/OpenArchive.h"
#include "core/model/TremvikState.h"
#include "support/FakeFrame.h"

using namespace tremvik;

namespace {

constexpr int kDays = 30;
constexpr int kYear = 2026, kFirstDayOfYear = 120;
constexpr std::size_t kSamples = 24 * 3600 * 100;
const char* const kChannels[] = {"HHZ", "HHN", "HHE"};

// One day of each channel is packed by the library; the other days are its copies with the
// day of the year of every record header set to theirs.
std::string Archive() {
    static std::string root;
    if (!root.empty())
        return root;
    root = std::string(TREMVIK_BENCH_DATA) + "/sds-30-days";
    const std::string marker = root + "/complete";
    if (std::filesystem::exists(marker))
        return root;
    for (int k = 0; k < 3; ++k) {
        oracle::PackOptions o;
        o.network = "XX";
        o.station = "VIK01";
        o.location = "00";
        o.channel = kChannels[k];
        o.nYear = kYear, o.nDayOfYear = kFirstDayOfYear, o.nHour = 0, o.nMinute = 0, o.nSecond = 0;
        o.dSamplingRate = 100.0;
        o.nRecordLength = 512;
        o.nEncoding = DE_STEIM2;
        o.nByteOrder = 1;
        std::vector<std::uint8_t> day = oracle::Pack(oracle::QuietTrace(kSamples, 21 + k), o);
        const std::string code = std::string("XX.VIK01.00.") + kChannels[k];
        for (int d = 0; d < kDays; ++d) {
            const int nDayOfYear = kFirstDayOfYear + d;
            for (std::size_t at = 0; at + 512 <= day.size(); at += 512) {
                day[at + 22] = static_cast<std::uint8_t>(nDayOfYear >> 8);
                day[at + 23] = static_cast<std::uint8_t>(nDayOfYear & 0xFF);
            }
            const std::string path = SdsDayFilePath(root, code, kYear, nDayOfYear);
            std::filesystem::create_directories(std::filesystem::path(path).parent_path());
            std::ofstream(path, std::ios::binary)
                .write(reinterpret_cast<const char*>(day.data()),
                       static_cast<std::streamsize>(day.size()));
        }
    }
    std::ofstream(marker) << "30 days\n";
    return root;
}

// Day 15 of the archive at hh:00.
std::string TimeOnDay15(int nHour) {
    int nYear = 0, nMonth = 0, nDay = 0;
    CivilFromDays(DaysFromCivil(kYear, 1, 1) + kFirstDayOfYear + 14 - 1 + nHour / 24, nYear, nMonth,
                  nDay);
    char sz[40];
    std::snprintf(sz, sizeof sz, "%04d-%02d-%02dT%02d:00:00Z", nYear, nMonth, nDay, nHour % 24);
    return sz;
}

// --info of the hour 13:00 to 14:00 (range 0) or of the whole day (range 1).
void InfoProcess(benchmark::State& st) {
    const bool bDay = st.range(0) != 0;
    const std::vector<std::string> args = {TREMVIK_EXE, "--info",
                                           "--sds",     Archive(),
                                           "--stream",  "XX.VIK01.00.HH?",
                                           "--start",   TimeOnDay15(bDay ? 0 : 13),
                                           "--end",     TimeOnDay15(bDay ? 24 : 14)};
    long nPeakKb = 0;
    for (auto _ : st) {
        double dSeconds = 0;
        if (!RunProcess(args, dSeconds, nPeakKb)) {
            st.SkipWithError("the program failed");
            return;
        }
        st.SetIterationTime(dSeconds);
    }
    st.counters["peak_MB"] = static_cast<double>(nPeakKb) / 1024.0;
}

// The window opened in-process as File > Open Archive... opens it: read, plan, decode, view.
void OpenInProcess(benchmark::State& st) {
    const bool bDay = st.range(0) != 0;
    const ArchiveWindow archive{Archive(),
                                {"XX.VIK01.00.HH?"},
                                {*InstantFromIso(TimeOnDay15(bDay ? 0 : 13)),
                                 *InstantFromIso(TimeOnDay15(bDay ? 24 : 14))}};
    for (auto _ : st) {
        TremvikState state;
        state.nScreenWidth = 1280;
        FakeFrame frame;
        if (!OpenArchiveWindow(state, frame, archive) || !frame.messages.empty()) {
            st.SkipWithError("the window did not open");
            return;
        }
        benchmark::DoNotOptimize(state.buffers.loaded[2].data());
        st.counters["samples"] = state.Recording().nSamples;
    }
}

BENCHMARK(InfoProcess)
    ->ArgName("day")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK(OpenInProcess)->ArgName("day")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
