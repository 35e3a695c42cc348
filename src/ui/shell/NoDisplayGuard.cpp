// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/shell/NoDisplayGuard.h"

#include <QString>
#include <QStringList>

#include <cstdio>
#include <cstdlib>

#include "core/startup/Startup.h"

namespace tremvik {

namespace {

QStringList& HeldMessages() {
    static QStringList messages;
    return messages;
}

void HoldOrEnd(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        // The platform plugin found no display: Qt would abort with advice that does not
        // apply. Its held messages say only the same in other words.
        std::fprintf(stderr, "%.*s\n", static_cast<int>(kNoDisplayMessage.size()),
                     kNoDisplayMessage.data());
        std::fflush(stderr);
        std::_Exit(1);
    }
    HeldMessages().append(qFormatLogMessage(type, context, text));
}

}  // namespace

NoDisplayGuard::NoDisplayGuard() : m_pPrevious(qInstallMessageHandler(&HoldOrEnd)) {}

NoDisplayGuard::~NoDisplayGuard() {
    qInstallMessageHandler(m_pPrevious);
    for (const QString& message : HeldMessages())
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
    HeldMessages().clear();
}

}  // namespace tremvik
