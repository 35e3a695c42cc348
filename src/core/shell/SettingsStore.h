// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tremvik {

// The persistent store under SettingsPaths: keys and value names as in the registry, each value
// a number (4 bytes) or a text. Implemented over an INI file in app/, in memory in tests.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    // The value's bytes as the registry would return them (a number as 4 little-endian bytes,
    // a text with its NUL); nothing when the key or the value is absent or unreadable.
    virtual std::optional<std::vector<std::uint8_t>> Query(std::string_view key,
                                                           std::string_view name) = 0;
    virtual bool SetNumber(std::string_view key, std::string_view name, std::uint32_t value) = 0;
    virtual bool SetText(std::string_view key, std::string_view name, std::string_view text) = 0;
};

// The store that SettingsPaths instances use. Until one is installed, reads fail and writes are
// ignored, which is how the program behaves without a store.
SettingsStore& ActiveSettingsStore();
void InstallSettingsStore(SettingsStore* pStore);

}  // namespace tremvik
