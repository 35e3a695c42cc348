// SPDX-License-Identifier: GPL-3.0-or-later
// The program started where no display can be opened: one plain line and exit code 1 for the
// window, while the forms that need no display work as ever.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/startup/Startup.h"

extern char** environ;

namespace {

struct ProgramRun {
    int nCode = -1;
    std::string err;
};

// Runs the program with the environment of the test less the display variables, plus `extra`
// ("NAME=value"), and returns its exit code and standard error.
ProgramRun RunProgram(const std::vector<std::string>& args, const std::vector<std::string>& extra) {
    std::vector<std::string> env;
    for (char** p = environ; *p; ++p) {
        const std::string entry = *p;
        const std::string name = entry.substr(0, entry.find('='));
        // A NAME of `extra` replaces the test's own; "NAME=" leaves it unset.
        const bool bUnset = std::any_of(extra.begin(), extra.end(), [&](const std::string& e) {
            return e.rfind(name + "=", 0) == 0;
        });
        if (name != "DISPLAY" && name != "WAYLAND_DISPLAY" && name != "QT_QPA_PLATFORM" &&
            name != "TREMVIK_MESSAGES" && !bUnset)
            env.push_back(entry);
    }
    for (const std::string& e : extra)
        if (e.back() != '=')
            env.push_back(e);
    std::vector<std::string> argv{TREMVIK_BINARY};
    argv.insert(argv.end(), args.begin(), args.end());

    char szErr[] = "/tmp/tremvik-nodisplay-XXXXXX";
    const int fdErr = mkstemp(szErr);
    if (fdErr < 0)
        return {};
    const pid_t pid = fork();
    if (pid == 0) {
        std::vector<char*> cArgs, cEnv;
        for (std::string& a : argv) cArgs.push_back(a.data());
        for (std::string& e : env) cEnv.push_back(e.data());
        cArgs.push_back(nullptr);
        cEnv.push_back(nullptr);
        const int fdNull = open("/dev/null", O_RDWR);
        dup2(fdNull, STDIN_FILENO);
        dup2(fdNull, STDOUT_FILENO);
        dup2(fdErr, STDERR_FILENO);
        execve(cArgs[0], cArgs.data(), cEnv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    close(fdErr);
    std::ifstream in(szErr);
    std::ostringstream text;
    text << in.rdbuf();
    unlink(szErr);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), text.str()};
}

const std::string kLine = std::string(tremvik::kNoDisplayMessage) + "\n";

}  // namespace

TEST(NoDisplay, TheWindowSaysSoInOneLineAndExitsWith1) {
    struct Case {
        const char* name;
        std::vector<std::string> env;
        std::vector<std::string> args;
    };
    const Case cases[] = {
        {.name = "nothing names a display", .env = {}, .args = {TREMVIK_SAMPLE}},
        {.name = "no file either", .env = {}, .args = {}},
        {.name = "companion's command line",
         .env = {},
         .args = {"dat", "0", TREMVIK_SAMPLE, "", "0", "1", "4000", "IPU0", "-1"}},
        // Qt itself finds that it cannot connect.
        {.name = "X display that is not there",
         .env = {"DISPLAY=:9999", "XAUTHORITY=/nonexistent"},
         .args = {TREMVIK_SAMPLE}},
    };
    for (const Case& c : cases) {
        const ProgramRun run = RunProgram(c.args, c.env);
        EXPECT_EQ(run.nCode, 1) << c.name << "\n" << run.err;
        EXPECT_EQ(run.err, kLine) << c.name;
    }
}

TEST(NoDisplay, FormsThatNeedNoneStillWork) {
    char szDir[] = "/tmp/tremvik-nodisplay-out-XXXXXX";
    ASSERT_TRUE(mkdtemp(szDir));
    const std::string png = std::string(szDir) + "/out.png";
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--header", TREMVIK_SAMPLE},
             {"--samples", "--to", "3", TREMVIK_SAMPLE},
             {"--render", png, TREMVIK_SAMPLE},
             {"--render-spectrum", png, "--from", "4000", "--to", "6000", TREMVIK_SAMPLE},
             {"--version"},
         }) {
        const ProgramRun run = RunProgram(args, {});
        EXPECT_EQ(run.nCode, 0) << args.front() << "\n" << run.err;
        EXPECT_EQ(run.err.find("no display"), std::string::npos) << args.front();
    }
    std::remove(png.c_str());
    rmdir(szDir);
}

// Root on a console has no XDG_RUNTIME_DIR: the forms without a window make a private folder
// for the run, so Qt says nothing about it, and leave none behind.
TEST(NoDisplay, FormsWithoutAWindowNeedNoRuntimeFolderSet) {
    char szDir[] = "/tmp/tremvik-noruntime-out-XXXXXX";
    ASSERT_TRUE(mkdtemp(szDir));
    const std::string png = std::string(szDir) + "/out.png";
    // The folder of the run's own runtime folder: empty again once each run has ended.
    const std::string tmp = std::string(szDir) + "/tmp";
    std::filesystem::create_directory(tmp);
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--info", TREMVIK_SAMPLE},
             {"--render", png, TREMVIK_SAMPLE},
             {"--save-picks", std::string(szDir) + "/p.xml", "dat", "0", TREMVIK_SAMPLE, "", "0",
              "1", "1225", "IPU0"},
         }) {
        const ProgramRun run = RunProgram(args, {"XDG_RUNTIME_DIR=", "TMPDIR=" + tmp});
        EXPECT_EQ(run.nCode, 0) << args.front() << "\n" << run.err;
        EXPECT_EQ(run.err.find("XDG_RUNTIME_DIR"), std::string::npos) << args.front() << run.err;
        EXPECT_EQ(run.err.find("QStandardPaths"), std::string::npos) << args.front() << run.err;
        EXPECT_TRUE(std::filesystem::is_empty(tmp)) << args.front() << " left its folder behind";
    }
    std::filesystem::remove_all(szDir);
}
