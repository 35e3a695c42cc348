// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstring>
#include <map>
#include <string>
#include <utility>

#include "core/shell/SettingsStore.h"

namespace tremvik {

// An in-memory settings store with the registry's typing: numbers are 4 bytes, texts carry NUL.
class MemoryStore : public SettingsStore {
public:
    // Keyed by the exact, case-sensitive pair of key and name; the bytes carry no type tag, so a
    // number and a four-byte text look alike.
    std::map<std::pair<std::string, std::string>, std::vector<std::uint8_t>> values;
    // While false, both setters return false and leave the values as they were; Query still
    // answers.
    bool bWritable = true;

    std::optional<std::vector<std::uint8_t>> Query(std::string_view key,
                                                   std::string_view name) override {
        auto it = values.find({std::string(key), std::string(name)});
        if (it == values.end())
            return std::nullopt;
        return it->second;
    }
    bool SetNumber(std::string_view key, std::string_view name, std::uint32_t value) override {
        if (!bWritable)
            return false;
        std::vector<std::uint8_t> bytes(4);
        // Lowest byte first whatever the host's order: 1280 (0x500) is stored as 00 05 00 00.
        for (int i = 0; i < 4; ++i) bytes[i] = static_cast<std::uint8_t>(value >> (8 * i));
        values[{std::string(key), std::string(name)}] = bytes;
        return true;
    }
    bool SetText(std::string_view key, std::string_view name, std::string_view text) override {
        if (!bWritable)
            return false;
        std::vector<std::uint8_t> bytes(text.begin(), text.end());
        // An empty text thus becomes one zero byte, which Query tells apart from a missing value.
        bytes.push_back(0);
        values[{std::string(key), std::string(name)}] = bytes;
        return true;
    }
};

// Installs a MemoryStore for the lifetime of a test.
struct ScopedMemoryStore {
    MemoryStore store;
    ScopedMemoryStore() { InstallSettingsStore(&store); }
    // Runs before the store member is destroyed; it installs nullptr, not whichever store was
    // there before.
    ~ScopedMemoryStore() { InstallSettingsStore(nullptr); }
};

}  // namespace tremvik
