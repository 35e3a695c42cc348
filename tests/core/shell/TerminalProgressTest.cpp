// SPDX-License-Identifier: GPL-3.0-or-later
// The shell's progress line: nothing in the first second or off a terminal, then one line
// rewritten in place, erased at the end; a cancelled step ends the run.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "core/shell/TerminalProgress.h"

using namespace tremvik;

namespace {

TerminalProgress::Clock::time_point g_now;
TerminalProgress::Clock::time_point Now() {
    return g_now;
}
bool g_bEnded = false;
void RecordEnd() {
    g_bEnded = true;
}

std::string Written(std::FILE* f) {
    std::string text;
    std::rewind(f);
    for (int c; (c = std::fgetc(f)) != EOF;) text.push_back(static_cast<char>(c));
    return text;
}

// A step of the given length in seconds, reported every 50 ms, through a listener that may
// draw (bTerminal); what it wrote.
std::string RunStep(bool bTerminal, double dSeconds, bool bCancel = false) {
    std::FILE* f = std::tmpfile();
    TerminalProgress progress(bTerminal, f);
    progress.pNow = &Now;
    progress.pOnCancelled = &RecordEnd;
    SetProgressListener(&progress);
    g_bEnded = false;
    {
        const ProgressStep step("Filtering");
        const int nReports = static_cast<int>(dSeconds / 0.05);
        for (int i = 1; i <= nReports; ++i) {
            g_now += std::chrono::milliseconds(50);
            NoteProgress(i, nReports);
        }
        if (bCancel)
            RequestCancel();
    }
    SetProgressListener(nullptr);
    const std::string text = Written(f);
    std::fclose(f);
    return text;
}

TEST(TerminalProgress, SilentOffATerminalAndInTheFirstSecond) {
    EXPECT_EQ(RunStep(false, 5.0), "");
    EXPECT_EQ(RunStep(true, 0.95), "");
}

TEST(TerminalProgress, OneLineRewrittenInPlaceThenErased) {
    const std::string text = RunStep(true, 2.0);
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.find('\n'), std::string::npos);
    EXPECT_EQ(text.rfind("\rFiltering: 50%", 0), 0u) << text;
    EXPECT_NE(text.find("\rFiltering: 100%"), std::string::npos) << text;
    // at most ten draws a second: the second half of the step draws about ten times
    std::size_t nDraws = 0;
    for (std::size_t at = 0; (at = text.find("\rFiltering", at)) != std::string::npos; ++at)
        ++nDraws;
    EXPECT_GE(nDraws, 9u);
    EXPECT_LE(nDraws, 11u);
    const std::string erase = "\r" + std::string(std::string("Filtering: 100%").size(), ' ') + "\r";
    EXPECT_EQ(text.substr(text.size() - erase.size()), erase);
    EXPECT_FALSE(g_bEnded);
}

TEST(TerminalProgress, ACancelledStepEndsTheRun) {
    EXPECT_EQ(RunStep(false, 0.2, true), "");
    EXPECT_TRUE(g_bEnded);
}

}  // namespace
