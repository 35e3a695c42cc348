// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/shell/HeadlessRuntimeFolder.h"

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace tremvik {

HeadlessRuntimeFolder::HeadlessRuntimeFolder() {
    const char* pSet = std::getenv("XDG_RUNTIME_DIR");
    if (pSet && *pSet)
        return;
    // Under TMPDIR where it names a folder, as mktemp does.
    const char* pTmp = std::getenv("TMPDIR");
    std::string templ = std::string(pTmp && *pTmp ? pTmp : "/tmp") + "/tremvik-runtime-XXXXXX";
    if (!::mkdtemp(templ.data()))
        return;  // Qt falls back to its own folder and says so
    m_path = templ;
    ::setenv("XDG_RUNTIME_DIR", m_path.c_str(), 1);
}

HeadlessRuntimeFolder::~HeadlessRuntimeFolder() {
    if (m_path.empty())
        return;
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
    ::unsetenv("XDG_RUNTIME_DIR");
}

}  // namespace tremvik
