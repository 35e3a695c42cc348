// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/shell/TerminalProgress.h"

#include <signal.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>

namespace tremvik {

// Draws a step's progress as one terminal line and turns Ctrl+C into a cancelled step. StepStarted
// sets the clock, StepProgressed draws at most every kRedrawEvery after kQuietFor, and StepEnded
// wipes the line before it runs pOnCancelled. The signal handler only requests the cancel; the
// step's end does the rest.
TerminalProgress::TerminalProgress(bool bTerminal, std::FILE* pOut)
    : m_bTerminal(bTerminal), m_pOut(pOut) {}

void TerminalProgress::StepStarted(std::string_view name) {
    m_name = std::string(name);
    // A step started inside a running one changes the name but keeps the first one's clock.
    if (m_bActive)
        return;
    m_bActive = true;
    m_start = m_lastDraw = pNow();
    m_nDrawn = 0;
}

void TerminalProgress::StepProgressed(double dFraction) {
    if (!m_bTerminal || !m_bActive)
        return;
    const Clock::time_point now = pNow();
    if (now - m_start < kQuietFor || (m_nDrawn > 0 && now - m_lastDraw < kRedrawEvery))
        return;
    m_lastDraw = now;
    const std::string line =
        m_name + ": " + std::to_string(static_cast<int>(std::floor(dFraction * 100))) + "%";
    // Blanks over what a longer line before left.
    const std::size_t nPad = m_nDrawn > line.size() ? m_nDrawn - line.size() : 0;
    // Padding example: a 10-character line after one of 12 gets 2 blanks, and m_nDrawn stays 12
    // for Erase.
    std::fprintf(m_pOut, "\r%s%*s", line.c_str(), static_cast<int>(nPad), "");
    std::fflush(m_pOut);
    m_nDrawn = line.size() + nPad;
}

void TerminalProgress::Erase() {
    if (m_nDrawn == 0)
        return;
    std::fprintf(m_pOut, "\r%*s\r", static_cast<int>(m_nDrawn), "");
    std::fflush(m_pOut);
    m_nDrawn = 0;
}

void TerminalProgress::StepEnded(bool bCancelled) {
    Erase();
    m_bActive = false;
    if (bCancelled && pOnCancelled)
        pOnCancelled();
}

void TerminalProgress::ExitInterrupted() {
    std::_Exit(130);
}

bool StandardErrorIsTerminal() {
    return ::isatty(STDERR_FILENO) == 1;
}

namespace {

void OnInterrupt(int) {
    if (StepRunning() && !CancelRequested()) {
        RequestCancel();
        return;
    }
    ::_exit(130);
}

}  // namespace

void InstallInterruptHandler() {
    struct sigaction action {};
    action.sa_handler = &OnInterrupt;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGINT, &action, nullptr);
}

}  // namespace tremvik
