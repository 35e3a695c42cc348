// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace tremvik {

// The last-resort error: "%s failed with error %d: %s" with the step's name, the system error
// code and its text, shown in a box (when a display exists) and always written to standard
// error; then the process ends with the code (1 when the code is 0, so that the failure is
// never reported as success). Never returns.
[[noreturn]] void FatalError(std::string_view step, int nError);
// The same with the last system error (errno).
[[noreturn]] void FatalError(std::string_view step);

std::string FatalErrorText(std::string_view step, int nError);

// The window layer installs the box; without it only standard error gets the text.
using FatalBoxFunction = void (*)(const std::string& text);
void InstallFatalBox(FatalBoxFunction pBox);

}  // namespace tremvik
