// SPDX-License-Identifier: GPL-3.0-or-later
// The worker pool under an address-space limit (ulimit -v, a container): it starts only the
// threads the space left takes, each with a small stack, and with no room for any it does the
// work on the calling thread with the same bits. Each case runs in a child process, so that
// the limit and the pool it starts leave the test run alone.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "core/base/ParallelWork.h"
#include "core/dsp/FirFilter.h"
#include "support/AddressSpace.h"

using namespace tremvik;

namespace {

// What `run` returns in a child process whose address space is limited to its size at the
// fork plus nHeadroomKiB (no limit for 0). A watchdog ends a child that hangs.
std::string InChild(long nHeadroomKiB, const std::function<std::string()>& run) {
    std::fflush(nullptr);
    int fds[2];
    if (::pipe(fds) != 0)
        return "pipe failed";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        ::alarm(60);
        std::string text = "setrlimit failed";
        rlimit limit{};
        limit.rlim_cur = limit.rlim_max = static_cast<rlim_t>(VmSizeKiB() + nHeadroomKiB) * 1024;
        if (nHeadroomKiB == 0 || ::setrlimit(RLIMIT_AS, &limit) == 0)
            text = run();
        (void)::write(fds[1], text.data(), text.size());
        ::_exit(0);
    }
    ::close(fds[1]);
    std::string text;
    char ab[512];
    for (ssize_t n; (n = ::read(fds[0], ab, sizeof ab)) > 0;) text.append(ab, n);
    ::close(fds[0]);
    int nStatus = 0;
    ::waitpid(child, &nStatus, 0);
    if (!WIFEXITED(nStatus))
        return "the child ended by signal " + std::to_string(WTERMSIG(nStatus));
    return text;
}

// A long channel filtered with the pool's help: the threads it had, then a digest of the output.
std::string FilteredWithThePool() {
    std::mt19937 random(17);
    std::uniform_int_distribution<std::int32_t> noise(-50000, 50000);
    std::vector<std::int32_t> x(600000);
    for (std::int32_t& v : x) v = 8388608 + noise(random);
    FirFilter filter;
    if (filter.Design(257, 100, 0.5, 8.0, 1) != 1)
        return "no design";
    std::vector<std::int32_t> out(x.size());
    if (filter.ApplyTo(x.data(), out.data(), static_cast<std::uint32_t>(x.size())) != 1)
        return "the filter had no room for its buffers";
    std::uint64_t nDigest = 1469598103934665603ull;
    for (std::int32_t v : out)
        nDigest = (nDigest ^ static_cast<std::uint32_t>(v)) * 1099511628211ull;
    return std::to_string(PoolThreadCount()) + " " + std::to_string(nDigest);
}

class ParallelWorkUnderLimits : public ::testing::Test {
protected:
    void SetUp() override {
        if (kSanitizerBuild)
            GTEST_SKIP() << "the sanitizer's shadow memory needs more address space";
    }
};

TEST_F(ParallelWorkUnderLimits, WithNoRoomForAThreadTheCallerDoesTheWorkWithTheSameBits) {
    const std::string free = InChild(0, FilteredWithThePool);
    const std::string tight = InChild(40 * 1024, FilteredWithThePool);
    ASSERT_NE(free.find(' '), std::string::npos) << free;
    ASSERT_NE(tight.find(' '), std::string::npos) << tight;
    if (WorkerCount() > 1) {
        EXPECT_NE(free.substr(0, free.find(' ')), "0") << "no thread started without a limit";
    }
    EXPECT_EQ(tight.substr(0, tight.find(' ')), "0") << "threads started with 40 MB left";
    EXPECT_EQ(tight.substr(tight.find(' ')), free.substr(free.find(' ')))
        << "the calling thread alone computed other bits";
}

// Each thread costs its stack (and no malloc arena of 64 MB of its own): the pool of every
// core fits in a few megabytes.
TEST_F(ParallelWorkUnderLimits, ThreadsStartedUnderALimitTakeLittleAddressSpace) {
    if (WorkerCount() < 2)
        GTEST_SKIP() << "one core: no thread to start";
    const std::string text = InChild(600 * 1024, []() -> std::string {
        const long nBefore = VmSizeKiB();
        const unsigned nThreads = PoolThreadCount();
        // Every thread at work once, so that each has taken what it will take.
        RunChunks(64, [](std::size_t) {
            std::vector<char> scratch(4096, 1);
            volatile char c = scratch[100];
            (void)c;
        });
        const long nGrowthKiB = VmSizeKiB() - nBefore;
        if (nThreads != WorkerCount() - 1)
            return "only " + std::to_string(nThreads) + " threads with 600 MB left";
        if (nGrowthKiB > static_cast<long>(nThreads) * 1024 + 8 * 1024)
            return std::to_string(nThreads) + " threads took " + std::to_string(nGrowthKiB) +
                   " KiB of address space";
        return {};
    });
    EXPECT_EQ(text, "");
}

}  // namespace
