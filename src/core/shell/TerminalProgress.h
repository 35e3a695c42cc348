// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <cstdio>
#include <string>

#include "core/base/Progress.h"

namespace tremvik {

// The headless forms' side of the long steps: one line on standard error, rewritten in place,
// for a step that has run longer than a second, and only when standard error is a terminal;
// nothing otherwise, so that scripts see what they always saw. A step stopped by Ctrl+C ends
// the program with exit code 130 before anything is written.
class TerminalProgress : public ProgressListener {
public:
    using Clock = std::chrono::steady_clock;

    // bTerminal: whether the line may be drawn (standard error is a terminal). pOut: where.
    explicit TerminalProgress(bool bTerminal, std::FILE* pOut = stderr);

    void StepStarted(std::string_view name) override;
    void StepProgressed(double dFraction) override;
    void StepEnded(bool bCancelled) override;

    // What a cancelled step does: ends the program (tests make it record instead).
    void (*pOnCancelled)() = &ExitInterrupted;
    // The clock (tests step it).
    Clock::time_point (*pNow)() = &Clock::now;

    static constexpr std::chrono::milliseconds kQuietFor{1000};
    static constexpr std::chrono::milliseconds kRedrawEvery{100};

    // std::_Exit(130), as a shell reports an end by SIGINT.
    static void ExitInterrupted();

private:
    void Erase();

    bool m_bTerminal;
    std::FILE* m_pOut;
    bool m_bActive = false;
    std::string m_name;
    Clock::time_point m_start, m_lastDraw;
    std::size_t m_nDrawn = 0;  // characters of the line on screen
};

// True when standard error is a terminal.
bool StandardErrorIsTerminal();

// Ctrl+C (SIGINT): stops the running step, whose end then ends the program with 130; outside
// a step, or a second time, ends it at once with 130.
void InstallInterruptHandler();

}  // namespace tremvik
