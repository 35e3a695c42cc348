// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

#include "support/NativeFile.h"
#include "ui/shell/IniSettingsStore.h"

namespace tremvik {

// Points TREMVIK_SETTINGS at a file in a fresh temporary folder and installs the INI store
// over it for the lifetime of a test; the user's own settings are never touched.
class ScopedSettingsFile {
public:
    ScopedSettingsFile() : m_path(m_dir.File("settings.ini")) {
        if (const char* p = std::getenv("TREMVIK_SETTINGS"))
            m_previous = p;
        ::setenv("TREMVIK_SETTINGS", m_path.c_str(), 1);
        InstallSettingsStore(&m_store);
    }
    ~ScopedSettingsFile() {
        InstallSettingsStore(nullptr);
        if (m_previous)
            ::setenv("TREMVIK_SETTINGS", m_previous->c_str(), 1);
        else
            ::unsetenv("TREMVIK_SETTINGS");
    }
    const std::string& Path() const { return m_path; }
    IniSettingsStore& Store() { return m_store; }

private:
    TempFolder m_dir;
    std::string m_path;
    std::optional<std::string> m_previous;
    IniSettingsStore m_store;
};

}  // namespace tremvik
