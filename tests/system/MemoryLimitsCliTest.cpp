// SPDX-License-Identifier: GPL-3.0-or-later
// The program under an address-space limit (ulimit -v, a container), run as a child whose
// limit is set between fork and exec: every start-up path refuses a file that does not fit
// with the program's message instead of aborting, and --render ends within 30 s with a
// picture or a message at every limit from 300 MB to 1 GB, never waiting for a thread that
// could not start.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "support/AddressSpace.h"
#include "support/BigNativeFile.h"
#include "support/NativeFile.h"

extern char** environ;

using namespace tremvik;

namespace {

struct LimitedRun {
    bool bExited = false;    // ended by itself, not by a signal or the watchdog
    bool bTimedOut = false;  // killed by the watchdog
    int nCode = -1;
    int nSignal = 0;
    std::string output;  // standard output and error
};

// Runs the program with the arguments under nLimitMiB of address space for at most
// nSeconds. With `until` given, the run is ended (and counted as ended by itself) once its
// output holds that text: a window waits for its user.
LimitedRun RunLimited(const std::vector<std::string>& args, long nLimitMiB, int nSeconds,
                      const std::vector<std::string>& extraEnv, const std::string& until = {}) {
    std::vector<std::string> env;
    for (char** p = environ; *p; ++p) {
        const std::string entry = *p;
        if (entry.rfind("QT_QPA_PLATFORM=", 0) != 0 && entry.rfind("TREMVIK_MESSAGES=", 0) != 0)
            env.push_back(entry);
    }
    env.insert(env.end(), extraEnv.begin(), extraEnv.end());
    std::vector<char*> argv{const_cast<char*>(TREMVIK_BINARY)}, envp;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    LimitedRun run;
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        return run;
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(fds[1], 1);
        ::dup2(fds[1], 2);
        rlimit limit{};
        limit.rlim_cur = limit.rlim_max = static_cast<rlim_t>(nLimitMiB) << 20;
        ::setrlimit(RLIMIT_AS, &limit);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(fds[1]);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(nSeconds);
    bool bStopped = false;
    for (;;) {
        const auto nLeft = std::chrono::duration_cast<std::chrono::milliseconds>(
                               deadline - std::chrono::steady_clock::now())
                               .count();
        if (nLeft <= 0) {
            run.bTimedOut = true;
            break;
        }
        pollfd pfd{fds[0], POLLIN, 0};
        if (::poll(&pfd, 1, static_cast<int>(nLeft)) <= 0)
            continue;
        char ab[4096];
        const ssize_t n = ::read(fds[0], ab, sizeof ab);
        if (n <= 0)
            break;
        run.output.append(ab, static_cast<std::size_t>(n));
        if (!until.empty() && run.output.find(until) != std::string::npos) {
            bStopped = true;
            break;
        }
    }
    if (run.bTimedOut || bStopped)
        ::kill(child, SIGKILL);
    ::close(fds[0]);
    int nStatus = 0;
    ::waitpid(child, &nStatus, 0);
    if (bStopped) {
        run.bExited = true;
        run.nCode = 0;
    } else if (!run.bTimedOut && WIFEXITED(nStatus)) {
        run.bExited = true;
        run.nCode = WEXITSTATUS(nStatus);
    } else if (WIFSIGNALED(nStatus)) {
        run.nSignal = WTERMSIG(nStatus);
    }
    return run;
}

std::string Describe(const LimitedRun& run) {
    return (run.bTimedOut ? "timed out"
            : run.nSignal ? "signal " + std::to_string(run.nSignal)
                          : "exit " + std::to_string(run.nCode)) +
           ", output: " + run.output;
}

class MemoryLimitsCli : public ::testing::Test {
protected:
    void SetUp() override {
        if (kSanitizerBuild)
            GTEST_SKIP() << "the sanitizer's shadow memory needs more address space";
        ASSERT_FALSE(dir.Path().empty());
        ::chmod(dir.Path().c_str(), 0700);
        env = {"QT_QPA_PLATFORM=offscreen", "XDG_RUNTIME_DIR=" + dir.Path().string(),
               "TREMVIK_SETTINGS=" + dir.File("settings.ini")};
    }

    // A native file at 1000 samples per second whose samples (all zero) are a hole on disk:
    // larger than the limit, so that reading it whole is what runs out of memory.
    std::string HoleFile(const std::string& name, std::uint64_t nBytes) {
        NativeFileFields fields;
        fields.nSamplingRate = 1000;
        fields.nInstants = 0;
        const std::string path = dir.Write(name, MakeNativeFile(fields));
        EXPECT_EQ(::truncate(path.c_str(), static_cast<off_t>(nBytes)), 0);
        return path;
    }

    TempFolder dir;
    std::vector<std::string> env;
};

constexpr long kLimitMiB = 700;
constexpr const char* kRefusal = "Not enough memory to open this file (";

// The companion's start-up (main file, attached file), the --render and --save-picks forms
// of it, and the window: each refuses the file with the message and never aborts.
TEST_F(MemoryLimitsCli, EveryStartUpPathRefusesAFileThatDoesNotFit) {
    const std::string big = HoleFile("big.r01", 128 + 9ull * 130'000'000);
    NativeFileFields small;
    small.nSamplingRate = 1000;
    small.nInstants = 2000;
    const std::string first = dir.Write("first.r01", MakeNativeFile(small));
    const std::string out = dir.File("out.png");
    const std::string picks = dir.File("picks.xml");
    struct Row {
        const char* szName;
        std::vector<std::string> args;
        bool bWindow;
    };
    const std::vector<Row> rows = {
        {"render of the companion's main file", {"--render", out, "dat", "0", big}, false},
        {"render of the companion's attached file",
         {"--render", out, "dat", "0", first, big},
         false},
        {"save-picks of the companion's main file",
         {"--save-picks", picks, "dat", "0", big, "", "0", "1", "100", "IPU0"},
         false},
        {"render of a file", {"--render", out, big}, false},
        {"window of the companion's main file", {"--screen", "1280x1024", "dat", "0", big}, true},
        {"window of the companion's attached file",
         {"--screen", "1280x1024", "dat", "0", first, big},
         true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.szName);
        std::vector<std::string> rowEnv = env;
        if (row.bWindow)
            rowEnv.push_back("TREMVIK_MESSAGES=stderr");
        const LimitedRun run =
            RunLimited(row.args, kLimitMiB, 30, rowEnv, row.bWindow ? " MB needed)." : "");
        ASSERT_TRUE(run.bExited) << Describe(run);
        EXPECT_NE(run.output.find(kRefusal), std::string::npos) << Describe(run);
        EXPECT_EQ(run.output.find("bad_alloc"), std::string::npos) << Describe(run);
        if (!row.bWindow) {
            EXPECT_EQ(run.nCode, 1) << Describe(run);
        }
    }
}

// --render of the shipped sample and of a two-hour file at every limit from 300 MB to 1 GB:
// each run ends by itself within 30 s, with a picture (exit 0) or a message (exit 1).
TEST_F(MemoryLimitsCli, RenderEndsWithAPictureOrAMessageAtEveryLimit) {
    const std::string twoHours = dir.File("two-hours.r01");
    ASSERT_TRUE(WriteBigNativeFile(twoHours, 1000, 2ull * 3600 * 1000, 0));
    for (const std::string& file : {std::string(TREMVIK_SAMPLE), twoHours}) {
        for (long nLimitMiB = 300; nLimitMiB <= 1024; nLimitMiB += 50) {
            SCOPED_TRACE(file + " under " + std::to_string(nLimitMiB) + " MB");
            const std::string out = dir.File("out.png");
            ::unlink(out.c_str());
            const LimitedRun run = RunLimited({"--render", out, file}, nLimitMiB, 30, env);
            ASSERT_TRUE(run.bExited) << Describe(run);
            struct stat st {};
            const bool bPicture = ::stat(out.c_str(), &st) == 0 && st.st_size > 0;
            if (run.nCode == 0) {
                EXPECT_TRUE(bPicture) << "exit 0 without a picture";
            } else {
                EXPECT_EQ(run.nCode, 1) << Describe(run);
                EXPECT_FALSE(bPicture);
                EXPECT_TRUE(run.output.find("Not enough memory") != std::string::npos)
                    << "no clear message: " << Describe(run);
            }
        }
    }
}

}  // namespace
