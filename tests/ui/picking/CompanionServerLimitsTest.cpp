// The viewer's server under abuse: descriptors running out, idle and overlong clients, more
// clients than it serves at once, sockets left by dead viewers.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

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
    ASSERT_TRUE(halfLine.Send("Project"));  // stops mid-line
    ASSERT_TRUE(overlong.Send(std::string(5000, 'x')));
    ASSERT_TRUE(WaitFor([&] { return overlong.ClosedByServer(); }))
        << "more than 4 KB, no line end";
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

TEST_F(CompanionServerLimits, AtMostSixteenClientsAtOnceTheRestWaitAndAreServed) {
    CompanionServer server(record);
    ASSERT_TRUE(server.Listen(Path()));
    std::vector<std::unique_ptr<RawClient>> clients;
    for (int i = 0; i < 40; ++i) {
        clients.push_back(std::make_unique<RawClient>(Path()));
        ASSERT_TRUE(clients.back()->Connected()) << i;
    }
    Spin(200);
    EXPECT_EQ(server.ClientCount(), 16);
    for (int i = 0; i < 40; ++i) {
        ASSERT_TRUE(clients[i]->Send("Line" + std::to_string(i) + "\n"));
        clients[i]->Close();
    }
    ASSERT_TRUE(WaitFor([&] { return lines.size() == 40; })) << lines.size();
    EXPECT_EQ(server.ClientCount(), 0);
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
