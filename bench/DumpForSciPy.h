// SPDX-License-Identifier: GPL-3.0-or-later
// The benchmarks that bench/dsp_vs_numpy.py runs beside SciPy: `BENCH --dump DIR` writes their
// inputs (and results) for the script; any other command line runs the benchmarks.
#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdio>
#include <string>

namespace tremvik {

// nBytes from p as the whole file path; false when it cannot be written.
inline bool WriteFile(const std::string& path, const void* p, std::size_t nBytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    const bool bOk = std::fwrite(p, 1, nBytes, f) == nBytes;
    return std::fclose(f) == 0 && bOk;
}

// main of such a benchmark: dump(DIR) for --dump DIR (its status the exit status), else the
// benchmarks.
inline int RunOrDump(int argc, char** argv, int (*dump)(const std::string& dir)) {
    if (argc == 3 && std::string(argv[1]) == "--dump")
        return dump(argv[2]);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace tremvik
