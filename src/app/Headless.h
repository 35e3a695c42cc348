#pragma once

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

// TREMVIK_MESSAGES=stderr: message boxes write their text to standard error and return as if
// OK had been pressed, and dialogs that would wait for a person are not shown.
inline bool MessagesToStderr() {
    const char* p = std::getenv("TREMVIK_MESSAGES");
    return p && std::strcmp(p, "stderr") == 0;
}

// A message box's text on standard error, one line per line of the text.
inline void WriteMessageToStderr(std::string_view text) {
    for (char c : text)
        if (c != '\r')
            std::fputc(c, stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}
