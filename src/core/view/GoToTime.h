// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/base/Instant.h"

namespace tremvik {

struct TremvikState;
class ViewFrame;

// The instant a "Go To Time" text names for a recording that starts at `start`: a full time
// (2026-05-03T13:40:00Z) as it is; a time of day (13:40, 13:40:05.250) on the start's date, or
// on the next day when that is before the start. Nothing when the text is neither.
std::optional<Instant> ResolveGoToTime(std::string_view text, Instant start);

// View > Go To Time...: asks for the time and centres the view on it; a text that is no time
// or a time outside the recording is refused with a message.
void GoToTimeCommand(TremvikState& state, ViewFrame& frame);
// The same for a text already given; false when refused (the message shown).
bool GoToTime(TremvikState& state, ViewFrame& frame, std::string_view text);

}  // namespace tremvik
