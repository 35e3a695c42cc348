// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/shell/SettingsPaths.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "core/shell/SettingsStore.h"

namespace tremvik {

bool SettingsPaths::ReadNumber(std::string_view key, std::string_view name, std::uint32_t& nOut) {
    // Into a 4-byte buffer, whatever the value's type: a longer value does not fit.
    const auto bytes = ActiveSettingsStore().Query(key, name);
    if (!bytes || bytes->size() > 4)
        return false;
    std::array<std::uint8_t, 4> abValue{};
    std::copy(bytes->begin(), bytes->end(), abValue.begin());
    nOut = std::uint32_t{abValue[0]} | (std::uint32_t{abValue[1]} << 8) |
           (std::uint32_t{abValue[2]} << 16) | (std::uint32_t{abValue[3]} << 24);
    return true;
}

bool SettingsPaths::ReadText(std::string_view key, std::string_view name, std::string& strOut) {
    // Into a 100-byte buffer: at most 99 characters and the NUL.
    const auto bytes = ActiveSettingsStore().Query(key, name);
    if (!bytes || bytes->size() > 100)
        return false;
    const auto end = std::find(bytes->begin(), bytes->end(), std::uint8_t{0});
    strOut.assign(bytes->begin(), end);
    return true;
}

bool SettingsPaths::WriteNumber(std::string_view key, std::string_view name, std::uint32_t nValue) {
    return ActiveSettingsStore().SetNumber(key, name, nValue);
}

bool SettingsPaths::WriteText(std::string_view key, std::string_view name, std::string_view text) {
    // Through a 100-byte buffer: at most 99 characters, and only up to an embedded NUL.
    text = text.substr(0, std::min(text.find('\0'), std::size_t{99}));
    return ActiveSettingsStore().SetText(key, name, text);
}

}  // namespace tremvik
