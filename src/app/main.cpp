/*
 * Parses the command line and follows one of three routes: print a text and leave, run a tool that
 * returns its exit code, or show the main window and enter the event loop. The first route ends
 * before any Qt application object exists. The other two share the application object, the
 * settings store and the fatal error box, installed before either begins.
 */
#include <QApplication>
#include <QMessageBox>

#include <cstdio>
#include <string>
#include <vector>

#include "app/CTremvikDlg.h"
#include "app/CommandLine.h"
#include "app/FatalError.h"
#include "app/Headless.h"
#include "app/IniSettingsStore.h"
#include "dsp/RenderSpectrumToFile.h"
#include "inspect/InspectCli.h"
#include "view/RenderToFile.h"

namespace {

// Can be called while no application object exists, and a widget cannot be created then, hence the
// test of qApp.
void ShowFatalBox(const std::string& text) {
    if (MessagesToStderr() || !qApp)
        return;
    QMessageBox::critical(nullptr, QStringLiteral("Error"), QString::fromLocal8Bit(text));
}

bool IsHeadless(RunForm form) {
    return form == RunForm::Render || form == RunForm::RenderSpectrum || form == RunForm::Header ||
           form == RunForm::Samples;
}

}  // namespace

int main(int argc, char* argv[]) {
    // Skips the program name. With argc of 0 both ends of the range are equal and the list is
    // empty.
    const CommandLineOptions options =
        ParseCommandLine(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
    // Answered before QApplication is created, so these forms work without a display. A usage
    // error exits with 2.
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
    if (IsHeadless(options.form)) {
        // The tools need no display and no person to answer a message.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        // Set whatever the user's value, unlike the platform above. The platform has to be chosen
        // before QApplication is constructed, because it is read there.
        qputenv("TREMVIK_MESSAGES", "stderr");
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tremvik"));
    QApplication::setApplicationVersion(QString::fromStdString(VersionText()).trimmed());
    // Only the address is installed, so the store must outlive its users. Being declared before
    // the window, it is destroyed after it.
    IniSettingsStore store;
    InstallSettingsStore(&store);
    InstallFatalBox(&ShowFatalBox);

    switch (options.form) {
        case RunForm::Render:
            return RenderMainWindowToFile(options);
        case RunForm::RenderSpectrum:
            return RenderSpectrumToFile(options);
        case RunForm::Header:
            return PrintHeaderRows(options);
        case RunForm::Samples:
            return PrintSampleRows(options);
        default:
            break;
    }

    CTremvikDlg dlg;
    // A value means start-up refused to go on: the window is never shown and the value becomes the
    // exit code.
    if (const std::optional<int> code = dlg.StartUp(options))
        return *code;
    dlg.showMaximized();
    const int code = app.exec();
    InstallSettingsStore(nullptr);
    return code;
}
