// SPDX-License-Identifier: GPL-3.0-or-later
// The program itself against inputs that used to hang it or cut its companion link: pipes in
// place of every kind of file, and more companion clients than it has descriptors.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "support/EventFileBuilder.h"
#include "support/NativeFile.h"

using namespace tremvik;

namespace {

// Runs the real program as a child process and judges it by its exit code, its standard error and
// the files it leaves. The fixture prepares a private runtime folder and an environment, which a
// test may change before it starts a process. Short runs go through RunToEnd, which fills this
// struct; nCode and err are worth reading only once bFinished is true, because a run that hung was
// killed. The last test keeps its viewer running instead and talks to it over a Unix socket in the
// runtime folder.
struct ProgramRun {
    bool bFinished = false;
    int nCode = -1;
    QString err;
};

class Program : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(runtime.isValid());
        // Owner-only access (0700) is what the XDG specification requires of a runtime folder.
        QFile::setPermissions(runtime.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // RunToEnd collects standard error, so the tests can look for the program's messages
        // there.
        env.insert(QStringLiteral("TREMVIK_MESSAGES"), QStringLiteral("stderr"));
        env.insert(QStringLiteral("TREMVIK_SETTINGS"), runtime.filePath(QStringLiteral("s.ini")));
    }

    // Runs the program to its end, at most nTimeoutMs (a hang is a failure, not a stuck run).
    ProgramRun RunToEnd(const QStringList& args, int nTimeoutMs = 20000) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(TREMVIK_BINARY), args);
        ProgramRun run;
        // Returns false on a timeout and also when the program could not be started.
        run.bFinished = p.waitForFinished(nTimeoutMs);
        if (!run.bFinished) {
            // The second wait collects the killed process; destroying a QProcess that still runs
            // would warn and block.
            p.kill();
            p.waitForFinished();
        }
        run.nCode = p.exitCode();
        run.err = QString::fromLocal8Bit(p.readAllStandardError());
        return run;
    }

    QString Fifo(const char* szName) {
        const QString path = runtime.filePath(QString::fromLatin1(szName));
        // Nothing ever writes to this pipe, so a plain blocking open for reading would wait
        // forever. That is the hang the callers' timeout turns into a failure.
        EXPECT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        return path;
    }
    QString Native(const char* szName) {
        NativeFileFields fields;
        fields.nInstants = 3000;
        return QString::fromStdString(files.Write(szName, MakeNativeFile(fields)));
    }

    // Holds the pipes, the rendered output, the settings file and the viewer's socket, while the
    // recordings go to the other folder.
    QTemporaryDir runtime;
    TempFolder files;
    QProcessEnvironment env;
};

// The cases use designated initialisers, so they must name the fields in the order declared here.
// The name becomes part of the test's name and may hold only letters, digits and underscores.
struct PipeCase {
    const char* name;
    // The arguments with PIPE for the pipe's path and GOOD for a readable recording.
    std::vector<const char*> args;
    int nCode;     // the exit code expected
    bool bReason;  // standard error names the pipe
};

// Program already brings the ::testing::Test base, so only the parameter interface is added;
// TestWithParam would bring that base a second time.
class PipeInPlaceOfAFile : public Program, public ::testing::WithParamInterface<PipeCase> {};

TEST_P(PipeInPlaceOfAFile, IsRefusedAtOnce) {
    const QString pipe = Fifo("pipe");
    const QString good = Native("good.r01");
    const QString out = runtime.filePath(QStringLiteral("out.png"));
    QStringList args;
    for (const char* a : GetParam().args) {
        const QString arg = QString::fromLatin1(a);
        // Replaces a placeholder only when it is the whole argument and passes everything else on
        // unchanged, empty strings included: {"--render", "OUT", "PIPE"} becomes --render, the
        // path of out.png and the path of the pipe.
        args << (arg == QLatin1String("PIPE")   ? pipe
                 : arg == QLatin1String("GOOD") ? good
                 : arg == QLatin1String("OUT")  ? out
                                                : arg);
    }
    const ProgramRun run = RunToEnd(args);
    ASSERT_TRUE(run.bFinished) << "hung on a pipe";
    EXPECT_EQ(run.nCode, GetParam().nCode) << run.err.toStdString();
    if (GetParam().bReason)
        EXPECT_TRUE(run.err.contains(QStringLiteral("It is a pipe, not a file.")))
            << run.err.toStdString();
}

// In the first four cases the pipe stands for the main input and the run fails with 1. In
// "attached" the main recording is good, so the pipe is still named on standard error but the exit
// code stays 0.
INSTANTIATE_TEST_SUITE_P(
    EveryInput, PipeInPlaceOfAFile,
    ::testing::Values(
        PipeCase{.name = "header", .args = {"--header", "PIPE"}, .nCode = 1, .bReason = true},
        PipeCase{
            .name = "render", .args = {"--render", "OUT", "PIPE"}, .nCode = 1, .bReason = true},
        PipeCase{
            .name = "dat",
            .args = {"--render", "OUT", "dat", "0", "PIPE", "", "0", "1", "-1", "", "-1", "", "-1"},
            .nCode = 1,
            .bReason = true},
        PipeCase{
            .name = "evn",
            .args = {"--render", "OUT", "evn", "1", "PIPE", "", "0", "1", "-1", "", "-1", "", "-1"},
            .nCode = 1,
            .bReason = true},
        PipeCase{.name = "attached",
                 .args = {"--render", "OUT", "dat", "0", "GOOD", "PIPE", "0", "1", "-1", "", "-1",
                          "", "-1"},
                 .nCode = 0,
                 .bReason = true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Program, APipeAsTheSettingsFileIsAnEmptyStore) {
    // Replaces the path SetUp put there; this works because RunToEnd copies env into the process
    // only when it starts it.
    env.insert(QStringLiteral("TREMVIK_SETTINGS"), Fifo("settings.ini"));
    const ProgramRun run = RunToEnd({QStringLiteral("--header"), Native("good.r01")});
    ASSERT_TRUE(run.bFinished) << "hung on a pipe";
    EXPECT_EQ(run.nCode, 0) << run.err.toStdString();
}

TEST_F(Program, ScreenSizesOutsideOneTo16384AreUsageErrors) {
    const QString good = Native("good.r01");
    // 16385 is one past the upper limit and 0 one below the lower. The other two are large enough
    // to overflow 32-bit arithmetic: 100000 x 100000 is 10,000,000,000 pixels.
    for (const char* szSize : {"16385x600", "2147483647x2147483647", "0x600", "100000x100000"}) {
        const ProgramRun run = RunToEnd({QStringLiteral("--screen"), QString::fromLatin1(szSize),
                                         QStringLiteral("--header"), good});
        ASSERT_TRUE(run.bFinished) << szSize;
        // A usage error is 2, distinct from the 1 that an unreadable input gives.
        EXPECT_EQ(run.nCode, 2) << szSize;
        EXPECT_TRUE(run.err.contains(QStringLiteral("--screen"))) << run.err.toStdString();
    }
    // Within the range the program's own check still speaks: too narrow, message, exit 0.
    const ProgramRun narrow = RunToEnd({QStringLiteral("--screen"), QStringLiteral("800x600")});
    ASSERT_TRUE(narrow.bFinished);
    EXPECT_EQ(narrow.nCode, 0);
    EXPECT_TRUE(narrow.err.contains(QStringLiteral("[ 800x600 ] is not supported")))
        << narrow.err.toStdString();
}

// 1,100 clients against a viewer limited to 1,024 descriptors, all left open and then let go;
// "ProjectClose" afterwards still closes the viewer.
TEST_F(Program, ProjectCloseStillWorksAfterMoreClientsThanDescriptors) {
    rlimit limit{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &limit), 0);
    // A process without privileges cannot raise its soft limit above the hard one, so the test is
    // skipped where 1,200 is out of reach.
    if (limit.rlim_max < 1200)
        GTEST_SKIP() << "this test needs 1,200 descriptors of its own";
    rlimit mine = limit;
    // Raises the soft limit to at least 1,200, enough for 1,100 clients and the test's own files,
    // and never lowers a higher one.
    mine.rlim_cur = std::max<rlim_t>(limit.rlim_cur, 1200);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &mine), 0);

    QProcess viewer;
    viewer.setProcessEnvironment(env);
    // Runs in the child between fork and exec. The child inherits the limit raised above, so it is
    // brought down to 1,024 here without touching the test's own; the hard limit is read first and
    // kept.
    viewer.setChildProcessModifier([] {
        rlimit usual{};
        ::getrlimit(RLIMIT_NOFILE, &usual);
        usual.rlim_cur = 1024;
        ::setrlimit(RLIMIT_NOFILE, &usual);
    });
    viewer.start(QStringLiteral(TREMVIK_BINARY),
                 {QStringLiteral("--screen"), QStringLiteral("1280x1024")});
    ASSERT_TRUE(viewer.waitForStarted());
    // The socket's name contains the process id, so it can be built only after the viewer has
    // started.
    const QByteArray path = QFile::encodeName(
        runtime.filePath(QStringLiteral("MyTremvikClass-%1").arg(viewer.processId())));
    QElapsedTimer timer;
    timer.start();
    while (!QFile::exists(QFile::decodeName(path)) && timer.elapsed() < 20000) QThread::msleep(20);
    ASSERT_TRUE(QFile::exists(QFile::decodeName(path))) << "the viewer never listened";

    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    // The copy leaves out the terminating NUL, which the zeroed struct supplies.
    std::memcpy(addr.sun_path, path.constData(), path.size());
    // Non-blocking, so that a full listen backlog fails at once and yields -1 instead of stalling
    // the loop.
    auto connectClient = [&] {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
        if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 &&
            errno != EINPROGRESS) {
            ::close(fd);
            return -1;
        }
        return fd;
    };
    std::vector<int> clients;
    for (int i = 0; i < 1100; ++i) {
        const int fd = connectClient();
        if (fd >= 0) {
            clients.push_back(fd);
            // Every second client sends 7 bytes without a line end, so the viewer also has to cope
            // with half a line when that client goes. MSG_NOSIGNAL turns a closed peer into an
            // error instead of a SIGPIPE that would end the test.
            if (i % 2 == 0)
                (void)::send(fd, "Project", 7, MSG_NOSIGNAL);  // stops mid-line
        }
    }
    EXPECT_GT(clients.size(), 16u) << "the rest wait in the listen backlog";
    // Gives the viewer time to accept as many clients as it can before they all go at once.
    QThread::msleep(500);
    for (int fd : clients) ::close(fd);

    // Connect until the server takes the line: the backlog may still be draining.
    bool bSent = false;
    timer.restart();
    // Each try uses a new blocking socket, and a send counts only when all 13 bytes went out: the
    // 12 letters of the command and its line end.
    while (!bSent && timer.elapsed() < 10000) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0)
            bSent = ::send(fd, "ProjectClose\n", 13, MSG_NOSIGNAL) == 13;
        ::close(fd);
        if (!bSent)
            QThread::msleep(50);
    }
    ::setrlimit(RLIMIT_NOFILE, &limit);
    ASSERT_TRUE(bSent) << "the socket file is gone or refuses";
    // Accepting the bytes proves little by itself; the viewer must also read the line and end with
    // code 0.
    ASSERT_TRUE(viewer.waitForFinished(20000)) << "ProjectClose did not close the viewer";
    EXPECT_EQ(viewer.exitCode(), 0);
    EXPECT_FALSE(QFile::exists(QFile::decodeName(path))) << "the socket is removed at the end";
    const QByteArray err = viewer.readAllStandardError();
    // Nothing per client: no warning of a cut-off read, at most one line of the link's own.
    EXPECT_FALSE(err.contains("QIODevice")) << err.toStdString();
    // The count is held to one however many clients were refused, so a message per client would
    // fail here.
    EXPECT_LE(err.count("Companion link"), 1) << err.toStdString();
}

}  // namespace
