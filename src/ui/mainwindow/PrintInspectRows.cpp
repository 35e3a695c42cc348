// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/mainwindow/PrintInspectRows.h"

#include <cstdio>

#include "core/inspect/InspectText.h"
#include "core/inspect/SampleCsv.h"
#include "core/startup/CommandLineOptions.h"
#include "core/startup/MagnitudeSummary.h"
#include "core/startup/RecordingSummary.h"
#include "core/startup/Startup.h"
#include "core/startup/TriggerRows.h"
#include "ui/mainwindow/MainWindow.h"

namespace tremvik {

namespace {

// Opens the files in a main window that is never shown; a refusal's message goes to standard
// error. 0 when loaded, else the exit status.
int LoadForInspection(MainWindow& dlg, const CommandLineOptions& options) {
    // Without a screen size in the options, 1280 by 1024 is used, so the result does not depend on
    // the real screen.
    return OpenFilesForHeadlessForm(dlg.State(), dlg, options,
                                    options.screen ? options.screen->nWidth : 1280,
                                    options.screen ? options.screen->nHeight : 1024);
}

}  // namespace

// The result is an exit status: the one from loading if that is not zero, otherwise 0 or 1 by
// whether the output could be written.
int PrintHeaderRows(const CommandLineOptions& options) {
    MainWindow dlg;
    if (const int nStatus = LoadForInspection(dlg, options))
        return nStatus;
    WriteHeaderRows(HeaderRowsOf(dlg.State()), stdout);
    // Output is buffered, so a failed write, for example to a full disk, may show only when the
    // buffer is flushed.
    return std::fflush(stdout) == 0 ? 0 : 1;
}

int PrintSampleRows(const CommandLineOptions& options) {
    MainWindow dlg;
    if (const int nStatus = LoadForInspection(dlg, options))
        return nStatus;
    const TremvikState& state = dlg.State();
    // CSV is tested first, so the choice between hexadecimal and decimal has no effect on it. Both
    // forms take the same range from the options.
    if (options.bCsv) {
        WriteSampleCsv(state, CommandLineRange(state, options.from, options.to), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    const DataTableMode mode = options.bHex ? DataTableMode::Hexadecimal : DataTableMode::Decimal;
    WriteDataTableRows(
        TakeDataTable(state, mode, CommandLineRange(state, options.from, options.to)), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}

// Does not go through LoadForInspection: it reads the start-up settings itself and leaves the
// source in the options to SummariseSource. A refusal there gives 1.
int PrintRecordingSummary(const CommandLineOptions& options) {
    MainWindow dlg;
    ReadStartupSettings(dlg.State());
    std::string text;
    if (!SummariseSource(dlg.State(), dlg, options, text))
        return 1;
    std::fputs(text.c_str(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}

// Needs the recording loaded first. The text is printed only when the summary succeeds, so a
// failure leaves standard output empty.
int PrintLocalMagnitude(const CommandLineOptions& options) {
    MainWindow dlg;
    if (const int nStatus = LoadForInspection(dlg, options))
        return nStatus;
    std::string text;
    if (!SummariseLocalMagnitude(options, dlg.State(), dlg, text))
        return 1;
    std::fputs(text.c_str(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}

int PrintTriggerRows(const CommandLineOptions& options) {
    MainWindow dlg;
    if (const int nStatus = LoadForInspection(dlg, options))
        return nStatus;
    std::string text, refusal;
    // The reason for a refusal goes to standard error, so that a program reading standard output
    // gets trigger rows or nothing.
    if (!TriggerRowsOf(dlg.State(), options, text, refusal)) {
        std::fprintf(stderr, "tremvik: no triggers: %s\n", refusal.c_str());
        return 1;
    }
    std::fputs(text.c_str(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace tremvik
