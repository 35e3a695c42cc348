// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace tremvik {

// For a form that needs no display, when XDG_RUNTIME_DIR is not set: a folder of its own
// (mode 0700, made by mkdtemp under
// TMPDIR, else /tmp) set as XDG_RUNTIME_DIR while it lives, so that Qt
// neither warns nor falls back to a shared folder. Made before QApplication, removed with
// whatever was put in it when the form ends. Does nothing when the variable is set.
class HeadlessRuntimeFolder {
public:
    HeadlessRuntimeFolder();
    ~HeadlessRuntimeFolder();
    HeadlessRuntimeFolder(const HeadlessRuntimeFolder&) = delete;
    HeadlessRuntimeFolder& operator=(const HeadlessRuntimeFolder&) = delete;

    // The folder made, empty when none was needed or it could not be made.
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

}  // namespace tremvik
