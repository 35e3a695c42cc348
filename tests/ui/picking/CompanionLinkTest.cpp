// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTest>

#include <string>
#include <vector>

#include "support/PrivateRuntimeFolder.h"
#include "ui/picking/CompanionServer.h"
#include "ui/picking/QtCompanionLink.h"

using namespace tremvik;

namespace {

// A private runtime folder (mode 0700) for the test's sockets.
class CompanionLinkTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // Runs the event loop until the condition holds or a second has passed.
    template <typename F>
    static bool WaitFor(F condition) {
        QElapsedTimer timer;
        timer.start();
        // The condition is tested before any events run, so one that already holds returns at
        // once. Each pass handles events for about 10 ms at most.
        while (!condition() && timer.elapsed() < 1000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // Evaluated once more after the loop, so the condition must be free of side effects.
        return condition();
    }

    PrivateRuntimeFolder dir;
};

TEST_F(CompanionLinkTest, ServerLivesInThePrivateRuntimeFolder) {
    EXPECT_EQ(QtCompanionLink::ServerPath(), QDir(dir.path()).filePath("QuorsaDlgClass"));
}

TEST_F(CompanionLinkTest, OneFramePerMessageOnAFreshConnection) {
    QLocalServer companion;
    ASSERT_TRUE(companion.listen(QtCompanionLink::ServerPath()));
    std::vector<QByteArray> received;
    // The slots run inside WaitFor on the test's own thread, so received needs no lock.
    QObject::connect(&companion, &QLocalServer::newConnection, [&] {
        QLocalSocket* pSocket = companion.nextPendingConnection();
        // On the heap because both lambdas below use it after this slot has returned; the
        // disconnected handler frees it.
        auto* pBytes = new QByteArray;
        QObject::connect(pSocket, &QLocalSocket::readyRead,
                         [pSocket, pBytes] { pBytes->append(pSocket->readAll()); });
        QObject::connect(pSocket, &QLocalSocket::disconnected, [&, pSocket, pBytes] {
            // Picks up bytes still unread when the peer closes, so the frame is complete before it
            // is stored.
            pBytes->append(pSocket->readAll());
            received.push_back(*pBytes);
            delete pBytes;
            // Deletion is deferred because the socket is still emitting this signal.
            pSocket->deleteLater();
        });
    });

    std::vector<std::uint8_t> record(88);
    // Values wrap at 256 (index 86 gives 258, stored as 2), so the record also holds bytes above
    // 127.
    for (std::size_t i = 0; i < record.size(); ++i) record[i] = static_cast<std::uint8_t>(i * 3);
    QtCompanionLink link;
    // Both sends finish before the event loop accepts anything, so the connections wait in the
    // server's queue until WaitFor runs.
    link.Send(10, record);
    link.Send(10, record);
    ASSERT_TRUE(WaitFor([&] { return received.size() == 2; }));
    for (const QByteArray& frame : received) {
        // 8 bytes of header plus the 88 of the record. The header holds the message number 10 and
        // the length 88 (0x58), each as four bytes, lowest first.
        ASSERT_EQ(frame.size(), 96);
        EXPECT_EQ(frame.left(8), QByteArray("\x0a\x00\x00\x00\x58\x00\x00\x00", 8));
        EXPECT_EQ(frame.mid(8), QByteArray(reinterpret_cast<const char*>(record.data()), 88));
    }
}

TEST_F(CompanionLinkTest, WithoutACompanionNothingHappens) {
    QtCompanionLink link;
    std::vector<std::uint8_t> record(88, 0);
    link.Send(10, record);  // returns; nothing to observe but that it does
    // Sending must not create the socket file itself; that belongs to the listening side.
    EXPECT_FALSE(QFile::exists(QtCompanionLink::ServerPath()));
}

TEST_F(CompanionLinkTest, ViewerServerHandsOverEachLine) {
    std::vector<std::string> lines;
    CompanionServer server([&](const std::string& line) { lines.push_back(line); });
    const QString path = QDir(dir.path()).filePath("MyTremvikClass-test");
    ASSERT_TRUE(server.Listen(path));
    EXPECT_EQ(server.ServerPath(), path);
    // User-only access on the socket itself, too.
    EXPECT_EQ(QFile::permissions(path) &
                  (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup | QFile::WriteGroup),
              QFile::Permissions());

    QLocalSocket client;
    client.connectToServer(path);
    ASSERT_TRUE(client.waitForConnected(1000));
    // Two messages in one write, one ended by CR LF and one by LF: the server has to split them
    // and strip both endings.
    client.write("RemovePhases\r\nProjectClose\n");
    client.write(QByteArray(300, 'x') + "\n");  // longer than any message: dropped
    client.write("DataPacketReceived");         // the last line may come without its end
    client.flush();
    // Closing is what completes the last, unterminated line.
    client.disconnectFromServer();
    ASSERT_TRUE(WaitFor([&] { return lines.size() == 3; }));
    EXPECT_EQ(lines,
              (std::vector<std::string>{"RemovePhases", "ProjectClose", "DataPacketReceived"}));
}

TEST_F(CompanionLinkTest, AStaleSocketOfTheSameNameIsReplaced) {
    const QString path = QDir(dir.path()).filePath("MyTremvikClass-stale");
    {
        // An ordinary file takes the name here, closed at the end of this block and left in place
        // for Listen to replace.
        QFile stale(path);
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    }
    CompanionServer server([](const std::string&) {});
    EXPECT_TRUE(server.Listen(path));
}

}  // namespace
