// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

namespace tremvik {

// A private runtime folder (mode 0700) as XDG_RUNTIME_DIR for a test's sockets; the previous
// value comes back at the end.
class PrivateRuntimeFolder {
public:
    PrivateRuntimeFolder() : m_previous(qgetenv("XDG_RUNTIME_DIR")) {
        QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", m_dir.path().toLocal8Bit());
    }
    ~PrivateRuntimeFolder() { qputenv("XDG_RUNTIME_DIR", m_previous); }
    PrivateRuntimeFolder(const PrivateRuntimeFolder&) = delete;
    PrivateRuntimeFolder& operator=(const PrivateRuntimeFolder&) = delete;

    bool isValid() const { return m_dir.isValid(); }
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    QByteArray m_previous;
};

}  // namespace tremvik
