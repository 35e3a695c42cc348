// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>

namespace tremvik {

// The user text of each channel, kept in its strip's label.
inline constexpr std::size_t kMaxLabelChars = 29;

// "[Channel: %d]" for channel n (1 to 3).
inline std::string DefaultChannelLabel(int n) {
    return "[Channel: " + std::to_string(n) + "]";
}
// What a strip shows for channel n: the channel's code (NET.STA.LOC.CHA) where the file names
// one and the analyst has not set a text of their own, else the label.
inline std::string ShownChannelLabel(const std::string& label, const std::string& code, int n) {
    return !code.empty() && label == DefaultChannelLabel(n) ? code : label;
}
// The store's value name "Label%d".
inline std::string LabelValueName(int n) {
    return "Label" + std::to_string(n);
}

}  // namespace tremvik
