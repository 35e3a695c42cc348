// SPDX-License-Identifier: GPL-3.0-or-later
// Three 24-hour MiniSEED day files at 100 samples/s (8.64 M samples per channel, big-endian
// Steim2 in 512-byte records, as data centres deliver them): `tremvik --info` and
// `tremvik --render` as whole processes, with their peak memory, and the reader in-process.
#include <benchmark/benchmark.h>
#include <libmseed.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "core/formats/miniseed/LibmseedOracle.h"
#include "core/formats/miniseed/MiniSeedChannels.h"

using namespace tremvik;

namespace {

// 8,640,000 samples per channel. The output buffers have exactly this size, and the readers refuse
// a plan with any other count.
constexpr std::size_t kSamples = 24 * 3600 * 100;

// Returns the paths in the order HHZ, HHN, HHE, writing the files that do not exist yet. The
// static list makes later calls in the same process return at once.
const std::vector<std::string>& DayFiles() {
    static std::vector<std::string> paths;
    if (!paths.empty())
        return paths;
    const std::string dir = TREMVIK_BENCH_DATA;
    std::filesystem::create_directories(dir);
    const char* aChannel[] = {"HHZ", "HHN", "HHE"};
    for (int k = 0; k < 3; ++k) {
        const std::string path = dir + "/day-" + aChannel[k] + ".mseed";
        // Only the name is checked, so files from an earlier run are used again. After a change to
        // the pack options below, delete the old files or the change has no effect.
        if (!std::filesystem::exists(path)) {
            oracle::PackOptions o;
            o.station = "VIK01";
            o.channel = aChannel[k];
            o.nYear = 2023, o.nDayOfYear = 163, o.nHour = 0, o.nMinute = 0, o.nSecond = 0;
            o.dSamplingRate = 100.0;
            // DayFileWithLogRecords cuts the file in steps of 512 bytes, so this length and that
            // step must change together.
            o.nRecordLength = 512;
            o.nEncoding = DE_STEIM2;
            o.nByteOrder = 1;
            const auto file = oracle::Pack(oracle::QuietTrace(kSamples, 11 + k), o);
            std::ofstream(path, std::ios::binary)
                .write(reinterpret_cast<const char*>(file.data()),
                       static_cast<std::streamsize>(file.size()));
        }
        paths.push_back(path);
    }
    return paths;
}

// Runs the program with the arguments in form followed by the three day files, and reports the
// time measured around the child process instead of the benchmark's own.
void Process(benchmark::State& st, const std::vector<std::string>& form) {
    std::vector<std::string> args = {TREMVIK_EXE};
    args.insert(args.end(), form.begin(), form.end());
    // Calling DayFiles here, before the loop, keeps the writing of missing files out of the
    // measured runs.
    for (const std::string& p : DayFiles()) args.push_back(p);
    long nPeakKb = 0;
    for (auto _ : st) {
        double dSeconds = 0;
        if (!RunProcess(args, dSeconds, nPeakKb)) {
            st.SkipWithError("the program failed");
            return;
        }
        // Takes effect only because InfoProcess and RenderProcess are registered with
        // UseManualTime.
        st.SetIterationTime(dSeconds);
    }
    // RunProcess overwrites nPeakKb each time, so this is the last run's peak. Linux gives it in
    // KiB: 204800 would show as 200.
    st.counters["peak_MB"] = static_cast<double>(nPeakKb) / 1024.0;
}

void InfoProcess(benchmark::State& st) {
    Process(st, {"--info"});
}

void RenderProcess(benchmark::State& st) {
    Process(st, {"--render", std::string(TREMVIK_BENCH_DATA) + "/day.png"});
}

// The reader alone on the three files in memory: plan, check and decode.
void ReadInProcess(benchmark::State& st) {
    std::vector<std::vector<std::uint8_t>> bytes;
    for (const std::string& p : DayFiles()) {
        std::ifstream in(p, std::ios::binary);
        bytes.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    MiniSeedFiles files;
    // The pointers are taken once all three files are read, and bytes is not changed after that.
    for (std::size_t k = 0; k < 3; ++k) files[k] = ByteView(bytes[k].data(), bytes[k].size());
    std::array<std::vector<std::int32_t>, 3> out;
    for (auto& o : out) o.resize(kSamples);
    for (auto _ : st) {
        MiniSeedLayout layout;
        std::array<MiniSeedChannelInfo, 3> infos;
        MiniSeedRefusal refusal;
        // The count must be checked before decoding: DecodeMiniSeed gets bare pointers without a
        // length, and each buffer has room for kSamples only.
        if (!PlanMiniSeed(files, {}, layout, infos, refusal) || layout.nSamples != kSamples) {
            st.SkipWithError("the plan failed");
            return;
        }
        DecodeMiniSeed(files, layout, {out[0].data(), out[1].data(), out[2].data()});
        benchmark::DoNotOptimize(out[2].data());
    }
    // Counts all three channels, 25,920,000 samples per iteration.
    st.SetItemsProcessed(static_cast<std::int64_t>(st.iterations() * 3 * kSamples));
}

// One day file read in-process, as it is and with a log record after every ninth data record
// (10 % of the records log text): the records passed over must cost next to nothing.
std::vector<std::uint8_t> DayFileWithLogRecords(bool bWithLog) {
    std::ifstream in(DayFiles()[0], std::ios::binary);
    // The extra parentheses around the first iterator are needed: without them the line would
    // declare a function.
    const std::vector<std::uint8_t> day((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
    if (!bWithLog)
        return day;
    oracle::PackOptions o;
    o.station = "VIK01";
    o.channel = "LOG";
    o.location = "";
    o.nYear = 2023, o.nDayOfYear = 163;
    o.nRecordLength = 512;
    o.nByteOrder = 1;
    const std::vector<std::uint8_t> log =
        oracle::PackText("2023-06-12 00:00:00 clock quality 100%, GPS locked, 9 satellites", o);
    std::vector<std::uint8_t> out;
    // Nine data records grow to ten, plus one record for rounding. With a log of 512 bytes, 18
    // data records (9216 bytes) become 10240 bytes, and 10752 are reserved.
    out.reserve(day.size() * 10 / 9 + 512);
    // Copies whole records only, so a log record never lands inside a data record; a tail shorter
    // than 512 bytes would be left out.
    for (std::size_t at = 0, n = 0; at + 512 <= day.size(); at += 512) {
        out.insert(out.end(), day.begin() + static_cast<std::ptrdiff_t>(at),
                   day.begin() + static_cast<std::ptrdiff_t>(at + 512));
        // n counts data records alone, so the log follows the 9th, the 18th and so on.
        if (++n % 9 == 0)
            out.insert(out.end(), log.begin(), log.end());
    }
    return out;
}

void ReadDayFile(benchmark::State& st) {
    // The bytes are built before the loop, so neither the file read nor the mixing in of log
    // records is timed.
    const std::vector<std::uint8_t> bytes = DayFileWithLogRecords(st.range(0) != 0);
    MiniSeedFiles files;
    files[0] = ByteView(bytes.data(), bytes.size());
    std::vector<std::int32_t> out(kSamples);
    for (auto _ : st) {
        MiniSeedLayout layout;
        std::array<MiniSeedChannelInfo, 3> infos;
        MiniSeedRefusal refusal;
        if (!PlanMiniSeed(files, {}, layout, infos, refusal) || layout.nSamples != kSamples) {
            st.SkipWithError("the plan failed");
            return;
        }
        // Only files[0] is set, so the other two channels get no output buffer.
        DecodeMiniSeed(files, layout, {out.data(), nullptr, nullptr});
        benchmark::DoNotOptimize(out.data());
        st.counters["skipped"] = layout.nSkipped;
    }
    st.SetItemsProcessed(static_cast<std::int64_t>(st.iterations() * kSamples));
}

// log:0 reads the plain file and log:1 the mixed one; both decode the same number of samples, so
// their times compare directly.
BENCHMARK(ReadDayFile)->ArgName("log")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(InfoProcess)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(RenderProcess)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ReadInProcess)->Unit(benchmark::kMillisecond);

}  // namespace
