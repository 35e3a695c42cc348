#include "inspect/InspectCli.h"

#include <cstdio>

#include "app/CTremvikDlg.h"
#include "app/CommandLineOptions.h"
#include "app/Startup.h"
#include "dsp/RefreshTraces.h"
#include "inspect/InspectText.h"

namespace {

// Opens the files as `tremvik FILE...` does, in a window that is never shown; a refusal's
// message goes to standard error. With --filter the traces are band-passed as Tools > Filter
// does it.
bool LoadForInspection(CTremvikDlg& dlg, const CommandLineOptions& options) {
    TremvikState& state = dlg.State();
    state.nScreenWidth = options.screen ? options.screen->nWidth : 1280;
    state.nScreenHeight = options.screen ? options.screen->nHeight : 1024;
    ReadStartupSettings(state);
    if (!OpenCommandLineFiles(state, dlg, options.files))
        return false;
    if (options.bFilter)
        SwitchFilterMode(state, dlg, FilterMode::Filter);
    return true;
}

}  // namespace

int PrintHeaderRows(const CommandLineOptions& options) {
    CTremvikDlg dlg;
    if (!LoadForInspection(dlg, options))
        return 1;
    WriteHeaderRows(HeaderRowsOf(dlg.State()), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}

int PrintSampleRows(const CommandLineOptions& options) {
    CTremvikDlg dlg;
    if (!LoadForInspection(dlg, options))
        return 1;
    const TremvikState& state = dlg.State();
    const DataTableMode mode = options.bHex ? DataTableMode::Hexadecimal : DataTableMode::Decimal;
    WriteDataTableRows(
        TakeDataTable(state, mode, CommandLineRange(state, options.from, options.to)), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
