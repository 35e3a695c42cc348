// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/shell/FatalError.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace tremvik {

namespace {

// Ends the process after a failed step, telling standard error first and then the installed box,
// so the text survives even when the box cannot appear.
FatalBoxFunction g_pFatalBox = nullptr;

}  // namespace

std::string FatalErrorText(std::string_view step, int nError) {
    char szText[512];
    // The step is no NUL-terminated string, hence the explicit length; a text beyond 511
    // characters is cut.
    std::snprintf(szText, sizeof szText, "%.*s failed with error %d: %s",
                  static_cast<int>(step.size()), step.data(), nError, std::strerror(nError));
    return szText;
}

void FatalError(std::string_view step, int nError) {
    const std::string text = FatalErrorText(step, nError);
    std::fprintf(stderr, "%s\n", text.c_str());
    std::fflush(stderr);
    if (g_pFatalBox)
        g_pFatalBox(text);
    std::_Exit(nError != 0 ? nError : 1);
}

void FatalError(std::string_view step) {
    FatalError(step, errno);
}

void InstallFatalBox(FatalBoxFunction pBox) {
    g_pFatalBox = pBox;
}

}  // namespace tremvik
