// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "core/shell/SettingsStore.h"

namespace tremvik {

// The settings store in an INI file: one section per full key path ("[Software\...\Colors]"),
// numbers as "Name=dword:0000ff00", texts as "Name=\"...\"" with \xHH for other bytes, so that
// every value keeps its type. Each call opens the file, does one value and closes it; writes
// replace the file atomically. A path that holds no regular file is read as an empty store and
// cannot be written.
class IniSettingsStore final : public SettingsStore {
public:
    // How long a write waits for a lock another process holds before it fails.
    static constexpr int kLockWaitMs = 200;

    // An empty path means the path of SettingsFilePath() at each call.
    explicit IniSettingsStore(QString path = {});

    std::optional<std::vector<std::uint8_t>> Query(std::string_view key,
                                                   std::string_view name) override;
    bool SetNumber(std::string_view key, std::string_view name, std::uint32_t value) override;
    bool SetText(std::string_view key, std::string_view name, std::string_view text) override;

    // TREMVIK_SETTINGS, else tremvik/settings.ini in the user's configuration folder.
    static QString SettingsFilePath();

private:
    QString Path() const;
    QString m_path;
};

}  // namespace tremvik
