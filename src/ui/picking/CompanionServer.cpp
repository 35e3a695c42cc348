#include "ui/picking/CompanionServer.h"

#include <QCoreApplication>
#include <QLocalServer>
#include <QLocalSocket>

#include "ui/picking/QtCompanionLink.h"

namespace tremvik {

CompanionServer::CompanionServer(Handler handler, QObject* parent)
    : QObject(parent), m_handler(std::move(handler)), m_pServer(new QLocalServer(this)) {
    // Only the user who runs the viewer may reach it.
    m_pServer->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_pServer, &QLocalServer::newConnection, this, [this] { OnConnection(); });
}

CompanionServer::~CompanionServer() {
    m_pServer->close();
}

QString CompanionServer::DefaultPath() {
    return QtCompanionLink::RuntimePath(
        QStringLiteral("MyTremvikClass-%1").arg(QCoreApplication::applicationPid()));
}

bool CompanionServer::Listen(const QString& path) {
    if (path.isEmpty())
        return false;
    if (m_pServer->listen(path))
        return true;
    // A socket left behind by an earlier process with the same id: the name is ours.
    if (m_pServer->serverError() != QAbstractSocket::AddressInUseError)
        return false;
    QLocalServer::removeServer(path);
    return m_pServer->listen(path);
}

QString CompanionServer::ServerPath() const {
    return m_pServer->fullServerName();
}

void CompanionServer::OnConnection() {
    while (QLocalSocket* pSocket = m_pServer->nextPendingConnection()) {
        connect(pSocket, &QLocalSocket::readyRead, this, [this, pSocket] { OnReadable(pSocket); });
        connect(pSocket, &QLocalSocket::disconnected, this, [this, pSocket] {
            OnReadable(pSocket);
            // A last line without its line end still counts.
            const QByteArray rest = pSocket->readAll().trimmed();
            if (!rest.isEmpty() && rest.size() <= kMaxLineBytes)
                m_handler(rest.toStdString());
            pSocket->deleteLater();
        });
        OnReadable(pSocket);
    }
}

void CompanionServer::OnReadable(QLocalSocket* pSocket) {
    while (pSocket->canReadLine()) {
        const QByteArray line = pSocket->readLine().trimmed();
        if (!line.isEmpty() && line.size() <= kMaxLineBytes)
            m_handler(line.toStdString());
    }
    // A client that sends no line end within the limit is not a companion.
    if (pSocket->bytesAvailable() > kMaxLineBytes)
        pSocket->abort();
}

}  // namespace tremvik
