// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/picking/QtCompanionLink.h"

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QLocalSocket>
#include <QStandardPaths>

#include <algorithm>

namespace tremvik {

// Finds the companion's socket path and sends it one message, giving up silently when the path is
// unknown, the connection fails or time runs out. Send builds the frame, connects, writes and
// disconnects, and its waits all draw on one timer.
QString QtCompanionLink::RuntimePath(const QString& name) {
    // Never a bare name: that would be a socket in the shared temporary folder.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        return {};
    return QDir(folder).filePath(name);
}

QString QtCompanionLink::ServerPath() {
    return RuntimePath(QStringLiteral("QuorsaDlgClass"));
}

void QtCompanionLink::Send(std::uint32_t dwData, std::span<const std::uint8_t> data) {
    const QString path = ServerPath();
    if (path.isEmpty())
        return;
    QElapsedTimer timer;
    timer.start();
    // Held at 0 or above, since Qt takes -1 as a wait without end. If connecting took 150 ms, 50
    // ms are left for the rest.
    auto remaining = [&timer] {
        return static_cast<int>(std::max<qint64>(0, kTimeoutMs - timer.elapsed()));
    };

    QByteArray frame;
    const auto cbData = static_cast<std::uint32_t>(data.size());
    // Shifting puts the lowest byte first on any host: 5 goes out as 05 00 00 00.
    for (std::uint32_t n : {dwData, cbData})
        for (int i = 0; i < 4; ++i) frame.append(static_cast<char>((n >> (8 * i)) & 0xFF));
    frame.append(reinterpret_cast<const char*>(data.data()), static_cast<qsizetype>(data.size()));

    QLocalSocket socket;
    socket.connectToServer(path, QIODevice::WriteOnly);
    if (!socket.waitForConnected(remaining()))
        return;
    socket.write(frame);
    while (socket.bytesToWrite() > 0 && remaining() > 0) socket.waitForBytesWritten(remaining());
    socket.disconnectFromServer();
    // The socket may have closed at once, and Qt warns about waiting on a closed one.
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(remaining());
}

}  // namespace tremvik
