// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/shell/Headless.h"

#include <cstdio>

namespace tremvik {

namespace {

// Keeps the run's headless flag, false until set, and writes message texts to standard error.
bool g_bHeadless = false;

}  // namespace

void SetHeadlessRun(bool bHeadless) {
    g_bHeadless = bHeadless;
}

bool IsHeadlessRun() {
    return g_bHeadless;
}

void WriteMessageToStderr(std::string_view text) {
    // Carriage returns are dropped, so "A\r\nB" comes out as two lines.
    for (char c : text)
        if (c != '\r')
            std::fputc(c, stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

}  // namespace tremvik
