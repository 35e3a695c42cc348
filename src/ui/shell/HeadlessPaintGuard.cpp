// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/shell/HeadlessPaintGuard.h"

#include <QString>
#include <QtGlobal>

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace tremvik {

namespace {

// Watches Qt's messages for two failures, recognised by their wording, and passes the others to
// the handler that was there before. A failed thread start ends the process inside Guard; a failed
// paint only sets a flag that the caller must ask for.
QtMessageHandler g_previous = nullptr;
std::string g_runtimeFolder;
std::atomic<bool> g_bPaintFailed{false};

void Guard(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.contains(QLatin1String("QThread::start: Thread creation error"))) {
        // The thread Qt waits for will never run: end before the wait.
        std::fprintf(stderr, "%.*s\n", static_cast<int>(kCannotDrawMessage.size()),
                     kCannotDrawMessage.data());
        std::fflush(stderr);
        // _exit runs no destructors, so the folder has to be removed here; the error code keeps a
        // failed removal from throwing.
        if (!g_runtimeFolder.empty()) {
            std::error_code ec;
            std::filesystem::remove_all(g_runtimeFolder, ec);
        }
        ::_exit(1);
    }
    if (message.contains(QLatin1String("Paint device returned engine == 0"))) {
        g_bPaintFailed = true;
        return;  // said once, as kCannotDrawMessage, by the form
    }
    if (g_previous)
        g_previous(type, context, message);
}

}  // namespace

void InstallHeadlessPaintGuard(const std::string& runtimeFolder) {
    // Stored before the handler is installed, because Guard reads it. Install once only: a second
    // call would make Guard its own predecessor.
    g_runtimeFolder = runtimeFolder;
    g_previous = qInstallMessageHandler(&Guard);
}

bool HeadlessPaintFailed() {
    return g_bPaintFailed;
}

}  // namespace tremvik
