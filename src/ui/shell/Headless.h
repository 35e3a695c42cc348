// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace tremvik {

// Whether this run is headless: message boxes write their text to standard error and return
// as if OK had been pressed, and dialogs that would wait for a person are not shown. main()
// sets it once, from the start-up's decision, before any window exists.
void SetHeadlessRun(bool bHeadless);
bool IsHeadlessRun();

// A message box's text on standard error, one line per line of the text.
void WriteMessageToStderr(std::string_view text);

}  // namespace tremvik
