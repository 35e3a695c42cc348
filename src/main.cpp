// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QMessageBox>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "core/base/ParallelWork.h"
#include "core/base/Progress.h"
#include "core/shell/FatalError.h"
#include "core/shell/TerminalProgress.h"
#include "core/startup/CommandLine.h"
#include "core/startup/Startup.h"
#include "ui/mainwindow/PrintInspectRows.h"
#include "ui/mainwindow/RenderSpectrumToFile.h"
#include "ui/mainwindow/RenderToFile.h"
#include "ui/mainwindow/RunMainWindow.h"
#include "ui/mainwindow/SavePicksToFile.h"
#include "ui/shell/Headless.h"
#include "ui/shell/HeadlessPaintGuard.h"
#include "ui/shell/HeadlessRuntimeFolder.h"
#include "ui/shell/IniSettingsStore.h"
#include "ui/shell/NoDisplayGuard.h"

using namespace tremvik;

namespace {

void ShowFatalBox(const std::string& text) {
    if (IsHeadlessRun() || !qApp)
        return;
    QMessageBox::critical(nullptr, QStringLiteral("Error"), QString::fromLocal8Bit(text));
}

// What QApplication sees: the program's name, and the offscreen platform for the forms that
// need no display unless the caller chose a platform. The caller's own arguments are parsed
// above and never handed to Qt, so none of them is taken as a Qt option.
std::vector<char*> QtArguments(char* szProgram, bool bHeadlessForm) {
    static char szPlatformOption[] = "-platform";
    static char szOffscreen[] = "offscreen";
    std::vector<char*> args{szProgram};
    const char* pPlatform = std::getenv("QT_QPA_PLATFORM");
    if (bHeadlessForm && (!pPlatform || !*pPlatform)) {
        args.push_back(szPlatformOption);
        args.push_back(szOffscreen);
    }
    args.push_back(nullptr);
    return args;
}

}  // namespace

int main(int argc, char* argv[]) {
    // Before any thread: every thread's malloc arena reserves address space.
    LimitMallocArenas();
    const CommandLineOptions options =
        ParseCommandLine(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
    switch (options.form) {
        case RunForm::Help:
            std::fputs(UsageText().c_str(), stdout);
            return 0;
        case RunForm::Version:
            std::fputs(VersionText().c_str(), stdout);
            return 0;
        case RunForm::Error:
            std::fprintf(stderr, "tremvik: %s\nTry 'tremvik --help'.\n", options.error.c_str());
            return 2;
        default:
            break;
    }
    SetHeadlessRun(DecideHeadlessRun(options, std::getenv("TREMVIK_MESSAGES")));

    // The window needs a display; say so plainly before Qt would abort for the want of one.
    if (LacksDisplay(options.form, std::getenv("QT_QPA_PLATFORM"), std::getenv("DISPLAY"),
                     std::getenv("WAYLAND_DISPLAY"))) {
        std::fprintf(stderr, "%.*s\n", static_cast<int>(kNoDisplayMessage.size()),
                     kNoDisplayMessage.data());
        return 1;
    }
    std::optional<NoDisplayGuard> noDisplay;
    if (!IsHeadlessForm(options.form))
        noDisplay.emplace();

    // Declared before QApplication, so that the folder outlives everything Qt puts in it.
    std::optional<HeadlessRuntimeFolder> runtimeFolder;
    if (IsHeadlessForm(options.form)) {
        runtimeFolder.emplace();
        InstallHeadlessPaintGuard(runtimeFolder->Path());
    }

    static char szProgram[] = "tremvik";
    std::vector<char*> qtArgs =
        QtArguments(argc > 0 ? argv[0] : szProgram, IsHeadlessForm(options.form));
    int nQtArgs = static_cast<int>(qtArgs.size()) - 1;
    QApplication app(nQtArgs, qtArgs.data());
    // Qt takes the user's locale for the C library too; numbers in files and texts keep a point.
    std::setlocale(LC_NUMERIC, "C");
    noDisplay.reset();
    QApplication::setApplicationName(QStringLiteral("Tremvik"));
    QApplication::setApplicationVersion(QString::fromStdString(VersionText()).trimmed());
    IniSettingsStore store;
    InstallSettingsStore(&store);
    InstallFatalBox(&ShowFatalBox);
    // The headless forms show their long steps on a terminal and stop them on Ctrl+C.
    std::optional<TerminalProgress> terminalProgress;
    if (IsHeadlessForm(options.form)) {
        terminalProgress.emplace(StandardErrorIsTerminal());
        SetProgressListener(&*terminalProgress);
        InstallInterruptHandler();
    }

    int code = 0;
    // A headless step stopped by Ctrl+C unwinds to here: without a handler the runtime would
    // abort at the throw, before the step's end could end the program with 130.
    try {
        switch (options.form) {
            case RunForm::Render:
            case RunForm::RenderSpectrum:
                try {
                    code = options.form == RunForm::Render ? RenderMainWindowToFile(options)
                                                           : RenderSpectrumToFile(options);
                } catch (const std::bad_alloc&) {
                    // Qt's painting ran out of memory (an icon, a pixmap): no picture, a message.
                    std::fprintf(stderr, "%.*s\n", static_cast<int>(kCannotDrawMessage.size()),
                                 kCannotDrawMessage.data());
                    code = 1;
                }
                break;
            case RunForm::Header:
                code = PrintHeaderRows(options);
                break;
            case RunForm::Samples:
                code = PrintSampleRows(options);
                break;
            case RunForm::Spectrum:
                code = PrintSpectrumRows(options);
                break;
            case RunForm::Info:
                code = PrintRecordingSummary(options);
                break;
            case RunForm::Magnitude:
                code = PrintLocalMagnitude(options);
                break;
            case RunForm::SavePicks:
                code = SavePicksToFile(options);
                break;
            case RunForm::Triggers:
                code = PrintTriggerRows(options);
                break;
            default:
                code = RunMainWindow(options);
                break;
        }
    } catch (const StepCancelled&) {
        if (IsHeadlessForm(options.form))
            TerminalProgress::ExitInterrupted();
        throw;
    }

    InstallSettingsStore(nullptr);
    SetProgressListener(nullptr);
    return code;
}
