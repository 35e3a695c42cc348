// SPDX-License-Identifier: GPL-3.0-or-later
// The shared worker pool in a process forked after the pool started: the child has none of the
// threads, only copies of their locks and condition variables, and must still finish its work.
#include <gtest/gtest.h>

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <vector>

#include "core/base/ParallelWork.h"

using namespace tremvik;

namespace {

// Every chunk once: 0 when the work is complete, 1 when a chunk was missed or run twice.
int RunEveryChunk(std::size_t nChunks) {
    std::vector<std::atomic<int>> runs(nChunks);
    RunChunks(nChunks, [&](std::size_t i) { runs[i].fetch_add(1); });
    for (const std::atomic<int>& n : runs)
        if (n.load() != 1)
            return 1;
    return 0;
}

TEST(ParallelWork, AForkedChildRunsItsChunksWithoutThePoolsThreads) {
    if (WorkerCount() < 2)
        GTEST_SKIP() << "one core: no pool";
    ASSERT_EQ(RunEveryChunk(1000), 0);  // the pool now runs, its threads wait for work
    for (int nRound = 0; nRound < 20; ++nRound) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            std::signal(SIGALRM, SIG_DFL);
            ::alarm(30);  // a child that waits for the parent's threads is stopped, not left
            ::_exit(RunEveryChunk(1000) | RunEveryChunk(64));
        }
        int nStatus = 0;
        ASSERT_EQ(::waitpid(child, &nStatus, 0), child);
        ASSERT_TRUE(WIFEXITED(nStatus)) << "the child ended by signal " << WTERMSIG(nStatus);
        EXPECT_EQ(WEXITSTATUS(nStatus), 0) << "round " << nRound;
        EXPECT_EQ(RunEveryChunk(1000), 0) << "the parent's pool after round " << nRound;
    }
}

}  // namespace
