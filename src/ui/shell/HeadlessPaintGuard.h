// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace tremvik {

// What a form without a window says, with exit code 1, when Qt cannot paint its picture or
// start a thread for it (the address space is used up).
inline constexpr std::string_view kCannotDrawMessage = "Not enough memory to draw the picture.";

// For the forms without a window: Qt's word that a thread could not start ends the form at
// once with kCannotDrawMessage and exit code 1, instead of a wait for a thread that never
// runs; its word that a paint device had no engine is noted for HeadlessPaintFailed. The
// folder given (a private runtime folder, may be empty) is removed before such an end.
void InstallHeadlessPaintGuard(const std::string& runtimeFolder);

// True once Qt has said that it could not paint on a device.
bool HeadlessPaintFailed();

}  // namespace tremvik
