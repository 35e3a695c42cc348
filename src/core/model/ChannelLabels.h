#pragma once

#include <cstddef>
#include <string>

namespace tremvik {

// The user text of each channel, kept in its strip's szLabel.
inline constexpr std::size_t kMaxLabelChars = 29;

// "[Channel: %d]" for channel n (1 to 3).
inline std::string DefaultChannelLabel(int n) {
    return "[Channel: " + std::to_string(n) + "]";
}
// The store's value name "Label%d".
inline std::string LabelValueName(int n) {
    return "Label" + std::to_string(n);
}

}  // namespace tremvik
