// SPDX-License-Identifier: GPL-3.0-or-later
// The headless forms on a long recording: no progress text when standard error is not a
// terminal, a progress line when it is, and Ctrl+C (SIGINT) during the work ends the program
// with exit code 130 and no output file, nor a part of one.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "support/BigNativeFile.h"
#include "support/FileContents.h"
#include "support/NativeFile.h"

namespace {

using namespace std::chrono_literals;
using tremvik::TempFolder;

// 20 million instants (180 MB): reading, decoding and filtering take well over a second.
class Interrupt : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_pDir = new TempFolder;
        s_big = s_pDir->File("big.r01");
        ASSERT_TRUE(tremvik::WriteLongNativeQuickly(s_big, 20'000'000));
    }
    static void TearDownTestSuite() {
        delete s_pDir;
        s_pDir = nullptr;
    }

    static TempFolder* s_pDir;
    static std::string s_big;
    TempFolder out;
};
TempFolder* Interrupt::s_pDir = nullptr;
std::string Interrupt::s_big;

std::vector<char*> Argv(std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    return argv;
}

// Starts the program with stdout and stderr on the files given (/dev/null when empty).
pid_t Start(std::vector<std::string> args, const std::string& outPath, const std::string& errPath) {
    args.insert(args.begin(), TREMVIK_BINARY);
    const pid_t pid = fork();
    if (pid == 0) {
        const int fdNull = open("/dev/null", O_RDWR);
        const int fdOut =
            outPath.empty() ? fdNull : open(outPath.c_str(), O_WRONLY | O_CREAT, 0644);
        const int fdErr =
            errPath.empty() ? fdNull : open(errPath.c_str(), O_WRONLY | O_CREAT, 0644);
        dup2(fdNull, STDIN_FILENO);
        dup2(fdOut, STDOUT_FILENO);
        dup2(fdErr, STDERR_FILENO);
        std::vector<char*> argv = Argv(args);
        execv(argv[0], argv.data());
        _exit(127);
    }
    return pid;
}

// The wait status, or -1 after a minute (the program is then killed).
int Wait(pid_t pid) {
    for (auto t0 = std::chrono::steady_clock::now(); std::chrono::steady_clock::now() - t0 < 60s;) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid)
            return status;
        std::this_thread::sleep_for(10ms);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return -1;
}

// Whether the process has a handler for the signal (its SigCgt mask in /proc): until then a
// SIGINT would end it the default way, which says nothing of the program's own handling.
bool Catches(pid_t pid, int nSignal) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("SigCgt:", 0) == 0)
            return (std::stoull(line.substr(7), nullptr, 16) >> (nSignal - 1)) & 1;
    return false;
}

std::vector<std::string> FilesIn(const TempFolder& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        names.push_back(entry.path().filename().string());
    return names;
}

TEST_F(Interrupt, NoProgressTextWhenStandardErrorIsNotATerminal) {
    const std::string err = out.File("err.txt");
    const int status =
        Wait(Start({"--render", out.File("window.png"), "--filter", s_big}, "", err));
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(std::filesystem::exists(out.File("window.png")));
    const std::string text = tremvik::FileContents(err);
    EXPECT_EQ(text.find('\r'), std::string::npos) << text;
    EXPECT_EQ(text.find("Reading"), std::string::npos) << text;
    EXPECT_EQ(text.find("Filtering"), std::string::npos) << text;
}

// Each form that writes: SIGINT in the middle of its work.
struct InterruptCase {
    const char* szName;
    std::vector<std::string> args;  // "OUT" stands for the output file
    bool bToStandardOutput;
};

class InterruptForm : public Interrupt, public ::testing::WithParamInterface<InterruptCase> {};

TEST_P(InterruptForm, EndsWith130AndWritesNothing) {
    const std::string target = out.File("result");
    std::vector<std::string> args = GetParam().args;
    for (std::string& a : args)
        if (a.rfind("OUT", 0) == 0)
            a = target + a.substr(3);
    args.push_back(s_big);
    const pid_t pid = Start(args, GetParam().bToStandardOutput ? target : "", "");
    // Started slowly on a loaded machine or under the sanitizer: wait for the handler first.
    for (auto end = std::chrono::steady_clock::now() + 30s;
         !Catches(pid, SIGINT) && std::chrono::steady_clock::now() < end;)
        std::this_thread::sleep_for(5ms);
    std::this_thread::sleep_for(400ms);
    kill(pid, SIGINT);
    const int status = Wait(pid);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 130);
    if (GetParam().bToStandardOutput) {
        EXPECT_EQ(tremvik::FileContents(target), "");
        EXPECT_EQ(FilesIn(out), std::vector<std::string>{"result"});
    } else {
        EXPECT_TRUE(FilesIn(out).empty());  // neither the file nor a temporary one
    }
}

INSTANTIATE_TEST_SUITE_P(
    Forms, InterruptForm,
    ::testing::Values(InterruptCase{"Render", {"--render", "OUT.png", "--filter"}, false},
                      InterruptCase{"RenderSpectrum", {"--render-spectrum", "OUT.png"}, false},
                      InterruptCase{"Samples", {"--samples", "--filter"}, true},
                      InterruptCase{"Spectrum", {"--spectrum"}, true}),
    [](const auto& info) { return std::string(info.param.szName); });

TEST_F(Interrupt, ATerminalSeesOneProgressLine) {
    int fdMaster = -1;
    const auto t0 = std::chrono::steady_clock::now();
    const pid_t pid = forkpty(&fdMaster, nullptr, nullptr, nullptr);
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // Standard error alone on the terminal.
        const int fdNull = open("/dev/null", O_RDWR);
        dup2(fdNull, STDIN_FILENO);
        dup2(fdNull, STDOUT_FILENO);
        std::vector<std::string> args{TREMVIK_BINARY, "--render", out.File("window.png"),
                                      "--filter", s_big};
        std::vector<char*> argv = Argv(args);
        execv(argv[0], argv.data());
        _exit(127);
    }
    std::string text;
    char buffer[4096];
    for (;;) {
        pollfd p{fdMaster, POLLIN, 0};
        if (poll(&p, 1, 60000) <= 0)
            break;
        const ssize_t n = read(fdMaster, buffer, sizeof buffer);
        if (n <= 0)
            break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    close(fdMaster);
    const int status = Wait(pid);
    const auto elapsed = std::chrono::steady_clock::now() - t0;
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The filter alone runs longer than a second on any machine these tests run on; where it
    // did not, there was nothing to show.
    if (elapsed > 2500ms)
        EXPECT_NE(text.find("\rFiltering: "), std::string::npos) << text;
    EXPECT_EQ(text.find("Filtering: 100%\n"), std::string::npos) << text;  // rewritten, not added
}

}  // namespace
