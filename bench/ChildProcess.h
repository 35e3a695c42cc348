// SPDX-License-Identifier: GPL-3.0-or-later
// The benchmarks that time the program as a whole process.
#pragma once

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace tremvik {

// Runs the program to its end, its output discarded, on Qt's offscreen platform; the wall time
// and the child's peak resident memory. False when it could not run or did not end with 0.
inline bool RunProcess(const std::vector<std::string>& args, double& dSeconds, long& nPeakKb) {
    std::vector<std::string> copy = args;
    std::vector<char*> argv;
    for (std::string& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    const auto t0 = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int nStatus = 0;
    rusage usage{};
    if (pid < 0 || wait4(pid, &nStatus, 0, &usage) != pid)
        return false;
    dSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    nPeakKb = usage.ru_maxrss;
    return WIFEXITED(nStatus) && WEXITSTATUS(nStatus) == 0;
}

}  // namespace tremvik
