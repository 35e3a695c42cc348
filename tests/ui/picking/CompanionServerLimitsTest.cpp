// SPDX-License-Identifier: GPL-3.0-or-later
// The viewer's server under abuse: descriptors running out, idle, blank and overlong clients,
// more clients than it serves at once, busy clients and a full backlog, socket paths that
// cannot be used, sockets left by dead viewers.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "support/PrivateRuntimeFolder.h"
#include "ui/picking/CompanionServer.h"

using namespace tremvik;

namespace {

sockaddr_un AddressOf(const QString& path) {
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const QByteArray bytes = QFile::encodeName(path);
    std::memcpy(addr.sun_path, bytes.constData(),
                std::min<std::size_t>(bytes.size(), sizeof addr.sun_path - 1));
    return addr;
}

// A client on a plain socket, so that nothing of Qt's own client sits in between.
class RawClient {
public:
    explicit RawClient(const QString& path) : m_fd(::socket(AF_UNIX, SOCK_STREAM, 0)) {
        const sockaddr_un addr = AddressOf(path);
        m_bConnected = m_fd >= 0 &&
                       ::connect(m_fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0;
    }
    ~RawClient() { Close(); }
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    bool Connected() const { return m_bConnected; }
    bool Send(const std::string& bytes) const {
        return ::send(m_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) ==
               static_cast<ssize_t>(bytes.size());
    }
    // True once the server has closed its side (a read sees the end).
    bool ClosedByServer() const {
        char c;
        return ::recv(m_fd, &c, 1, MSG_DONTWAIT) == 0;
    }
    void Close() {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

private:
    int m_fd = -1;
    bool m_bConnected = false;
};

class CompanionServerLimits : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    template <typename F>
    static bool WaitFor(F condition, int nMs = 2000) {
        QElapsedTimer timer;
        timer.start();
        while (!condition() && timer.elapsed() < nMs)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return condition();
    }
    static void Spin(int nMs) {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < nMs) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }

    QString Path() const { return QDir(dir.path()).filePath(QStringLiteral("MyTremvikClass-t")); }

    PrivateRuntimeFolder dir;
    std::vector<std::string> lines;
    CompanionServer::Handler record = [this](const std::string& line) { lines.push_back(line); };
};

TEST_F(CompanionServerLimits, AFailedAcceptLeavesTheServerListeningAndItAcceptsAgain) {
#ifdef __SANITIZE_ADDRESS__
    // With no descriptor to spare, the sanitizers cannot open the pipe with which they probe
    // memory, and UBSan then takes every virtual call for one on a broken object.
    GTEST_SKIP() << "needs descriptors that the sanitizers' runtime takes";
#endif
    CompanionServer server(record);
    ASSERT_TRUE(server.Listen(Path()));
    RawClient first(Path());
    ASSERT_TRUE(first.Connected()) << "waits in the backlog until accepted";
    ASSERT_TRUE(first.Send("RemovePhases\n"));

    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
    rlimit none = saved;
    none.rlim_cur = 3;  // no descriptor beyond standard input, output and error
    testing::internal::CaptureStderr();
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &none), 0);
    Spin(700);  // several tries at accepting, each failing with EMFILE
    ::setrlimit(RLIMIT_NOFILE, &saved);
    const std::string err = testing::internal::GetCapturedStderr();

    EXPECT_TRUE(lines.empty());
    EXPECT_TRUE(QFile::exists(Path())) << "the socket file stays";
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    ASSERT_TRUE(WaitFor([&] { return lines.size() == 1; }, 1000)) << "accepting again in 1 s";
    EXPECT_EQ(lines[0], "RemovePhases");
    RawClient second(Path());
    ASSERT_TRUE(second.Send("ProjectClose\n"));
    ASSERT_TRUE(WaitFor([&] { return lines.size() == 2; }));
    EXPECT_EQ(lines[1], "ProjectClose");
}

TEST_F(CompanionServerLimits, IdleAndOverlongClientsAreDropped) {
    CompanionServer::Limits limits;
    limits.nIdleMs = 300;
    CompanionServer server(record, limits);
    ASSERT_TRUE(server.Listen(Path()));

    RawClient idle(Path());
    RawClient halfLine(Path());
    RawClient overlong(Path());
    RawClient blank(Path());
    ASSERT_TRUE(halfLine.Send("Project"));  // stops mid-line
    ASSERT_TRUE(overlong.Send(std::string(5000, 'x')));
    ASSERT_TRUE(WaitFor([&] { return overlong.ClosedByServer(); }))
        << "more than 4 KB, no line end";
    // Blank lines, or only spaces, are no messages and do not keep a client.
    ASSERT_TRUE(WaitFor([&] {
        blank.Send("\n \r\n");
        return blank.ClosedByServer();
    }));
    ASSERT_TRUE(WaitFor([&] { return idle.ClosedByServer() && halfLine.ClosedByServer(); }));
    EXPECT_EQ(server.ClientCount(), 0);
    EXPECT_TRUE(lines.empty()) << "a line cut off by the drop is no message";

    // A busy companion that keeps talking is not idle.
    RawClient talker(Path());
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(talker.Send("DataPacketReceived\n"));
        Spin(100);
    }
    EXPECT_FALSE(talker.ClosedByServer());
    EXPECT_EQ(lines.size(), 6u);
}

TEST_F(CompanionServerLimits, AtMostSixteenClientsAtOnceAndEveryWaitingOneIsServed) {
    CompanionServer server(record);
    ASSERT_TRUE(server.Listen(Path()));
    std::vector<std::unique_ptr<RawClient>> clients;
    for (int i = 0; i < 40; ++i) {
        clients.push_back(std::make_unique<RawClient>(Path()));
        ASSERT_TRUE(clients.back()->Connected()) << i;
        ASSERT_TRUE(clients.back()->Send("Line" + std::to_string(i) + "\n"));
    }
    ASSERT_TRUE(WaitFor([&] { return lines.size() == 40; })) << lines.size();
    for (int i = 0; i < 40; ++i) EXPECT_EQ(lines[i], "Line" + std::to_string(i));
    EXPECT_EQ(server.ClientCount(), 16);
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(clients[i]->ClosedByServer(), i < 24) << i << ": the longest idle make room";
    for (auto& c : clients) c->Close();
    ASSERT_TRUE(WaitFor([&] { return server.ClientCount() == 0; }));
}

TEST_F(CompanionServerLimits, AWaitingClientTakesThePlaceOfTheOneSilentLongest) {
    CompanionServer server(record);
    ASSERT_TRUE(server.Listen(Path()));
    std::vector<std::unique_ptr<RawClient>> clients;
    for (int i = 0; i < 16; ++i) clients.push_back(std::make_unique<RawClient>(Path()));
    ASSERT_TRUE(WaitFor([&] { return server.ClientCount() == 16; }));
    Spin(50);
    // All but client 3 speak; client 3 sends only blank lines.
    for (int i = 0; i < 16; ++i) ASSERT_TRUE(clients[i]->Send(i == 3 ? "\n\n" : "Hello\n"));
    ASSERT_TRUE(WaitFor([&] { return lines.size() == 15; }));
    RawClient late(Path());
    ASSERT_TRUE(late.Send("ProjectClose\n"));
    ASSERT_TRUE(WaitFor([&] { return lines.size() == 16; }));
    EXPECT_EQ(lines.back(), "ProjectClose");
    EXPECT_EQ(server.ClientCount(), 16);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(clients[i]->ClosedByServer(), i == 3) << i;
}

// Sixteen clients that send only blank lines, two thousand connections waiting behind them:
// a message from a client that comes after all of them still gets through at once.
TEST_F(CompanionServerLimits, BusyClientsAndAFullBacklogDoNotKeepAMessageOut) {
    CompanionServer server(record);
    ASSERT_TRUE(server.Listen(Path()));
    std::vector<std::unique_ptr<RawClient>> busy;
    for (int i = 0; i < 16; ++i) busy.push_back(std::make_unique<RawClient>(Path()));
    ASSERT_TRUE(WaitFor([&] { return server.ClientCount() == 16; }));
    std::vector<std::unique_ptr<RawClient>> waiting;
    for (int i = 0; i < 2000; ++i) {
        waiting.push_back(std::make_unique<RawClient>(Path()));
        ASSERT_TRUE(waiting.back()->Connected()) << i;
    }
    RawClient closer(Path());
    ASSERT_TRUE(closer.Connected());
    ASSERT_TRUE(closer.Send("ProjectClose\n"));
    EXPECT_TRUE(WaitFor([&] {
        for (const auto& c : busy) c->Send("\n");
        return !lines.empty();
    })) << "not handled within 2 s";
    EXPECT_EQ(lines, std::vector<std::string>{"ProjectClose"});
    EXPECT_LE(server.ClientCount(), 16);
}

TEST_F(CompanionServerLimits, ASocketPathThatCannotBeUsedIsNamedOnStandardErrorOnce) {
    // A path of the given length in bytes, ending in the viewer's socket name.
    auto pathOf = [&](int nBytes) {
        const QString name = QStringLiteral("/MyTremvikClass-t");
        const QString folder =
            dir.path() + QLatin1Char('/') +
            QString(static_cast<int>(nBytes - dir.path().size() - 1 - name.size()),
                    QLatin1Char('d'));
        QDir().mkpath(folder);
        return folder + name;
    };
    ASSERT_TRUE(QDir().mkpath(Path())) << "a folder where the socket should be";
    struct Row {
        const char* name;
        QString path;
        const char* szSaid;  // nullptr: listens
    };
    const Row rows[] = {
        {.name = "a folder of that name", .path = Path(), .szSaid = "Is a directory"},
        {.name = "108 bytes", .path = pathOf(108), .szSaid = "the path is longer than 107 bytes"},
        {.name = "107 bytes", .path = pathOf(107), .szSaid = nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_EQ(QFile::encodeName(row.path).size(), row.path.size());
        CompanionServer server(record);
        testing::internal::CaptureStderr();
        const bool bListens = server.Listen(row.path);
        const std::string err = testing::internal::GetCapturedStderr();
        if (!row.szSaid) {
            EXPECT_TRUE(bListens);
            EXPECT_EQ(err, "");
            RawClient client(row.path);
            ASSERT_TRUE(client.Send("RemovePhases\n"));
            ASSERT_TRUE(WaitFor([&] { return !lines.empty(); }));
            continue;
        }
        EXPECT_FALSE(bListens);
        EXPECT_EQ(err, "Companion link: cannot listen at \"" + row.path.toStdString() +
                           "\": " + row.szSaid + "\n");
        EXPECT_TRUE(server.ServerPath().isEmpty());
    }
    EXPECT_TRUE(QFileInfo(Path()).isDir()) << "the folder is left alone";
}

TEST_F(CompanionServerLimits, SocketsOfViewersThatAreGoneAreRemovedAtStartUp) {
    // A process id that no longer runs: a child that has ended and been reaped.
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ASSERT_GT(child, 0);
    ::waitpid(child, nullptr, 0);

    auto leaveSocket = [&](const QString& name) {
        const QString path = QDir(dir.path()).filePath(name);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        const sockaddr_un addr = AddressOf(path);
        EXPECT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr), 0);
        ::close(fd);  // the file stays, as after a kill
        return path;
    };
    const QString gone = leaveSocket(QStringLiteral("MyTremvikClass-%1").arg(child));
    const QString running = leaveSocket(QStringLiteral("MyTremvikClass-%1").arg(::getppid()));
    const QString other = leaveSocket(QStringLiteral("SomethingElse-%1").arg(child));

    CompanionServer::RemoveStaleSockets(dir.path());
    EXPECT_FALSE(QFile::exists(gone));
    EXPECT_TRUE(QFile::exists(running)) << "its viewer may still be running";
    EXPECT_TRUE(QFile::exists(other)) << "not a viewer's socket";
}

}  // namespace
