// SPDX-License-Identifier: GPL-3.0-or-later
// Opening the data table of a 30-minute, 1000 samples-per-second recording (1.8 million
// rows): the time to the first shown rows, and the heap the window takes beyond the copy of
// the samples it shows, for growing row counts. Runs on Qt's offscreen platform.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QApplication>
#include <QScrollBar>

#include <cstdio>
#include <memory>

#include "core/inspect/DataTable.h"
#include "core/inspect/InspectText.h"
#include "core/model/TremvikState.h"
#include "ui/inspect/DataWindow.h"
#include "ui/inspect/InspectListView.h"

using namespace tremvik;

namespace {

std::size_t HeapInUse() {
    return mallinfo2().uordblks;
}

TremvikState& RecordingOf(std::uint32_t nSamples) {
    static TremvikState state;
    if (state.Recording().nSamples != nSamples) {
        state.bRecordingLoaded = true;
        state.Recording().nSamples = nSamples;
        state.Recording().nChannels = 3;
        for (std::size_t c = 0; c < 3; ++c) {
            state.buffers.working[c].Allocate(nSamples);
            for (std::uint32_t i = 0; i < nSamples; ++i)
                state.buffers.working[c][i] = static_cast<std::int32_t>(8388608 + i * (c + 1));
        }
    }
    return state;
}

// Takes the table, makes the window and shows it until its first rows are painted.
std::unique_ptr<DataWindow> Open(const TremvikState& state) {
    auto pDlg = std::make_unique<DataWindow>(
        TakeDataTable(state, DataTableMode::Decimal, DataTableRange(state)));
    pDlg->show();
    QApplication::processEvents();
    pDlg->List()->viewport()->repaint();
    return pDlg;
}

void OpenDataTable(benchmark::State& st) {
    const TremvikState& state = RecordingOf(static_cast<std::uint32_t>(st.range(0)));
    for (auto _ : st) {
        auto pDlg = Open(state);
        benchmark::DoNotOptimize(pDlg.get());
        st.PauseTiming();
        pDlg.reset();
        QApplication::processEvents();
        st.ResumeTiming();
    }
    // Heap of one open window: the samples' copy, and everything else (model, view, rows).
    const std::size_t nBefore = HeapInUse();
    const DataTable table = TakeDataTable(state, DataTableMode::Decimal, DataTableRange(state));
    const std::size_t nCopy = HeapInUse() - nBefore;
    auto pDlg = Open(state);
    // Scroll to the end and back, as a user would, so that anything made per row would show.
    pDlg->List()->SelectRow(pDlg->List()->RowCount() - 1);
    pDlg->List()->viewport()->repaint();
    pDlg->List()->SelectRow(0);
    QApplication::processEvents();
    // The window holds a copy of its own, as large as `table`.
    const std::size_t nWindow = HeapInUse() - nBefore - nCopy;
    benchmark::DoNotOptimize(table.nRows);
    st.counters["copy_MB"] = static_cast<double>(nCopy) / 1e6;
    st.counters["beyond_copy_MB"] =
        (static_cast<double>(nWindow) - static_cast<double>(nCopy)) / 1e6;
}

BENCHMARK(OpenDataTable)
    ->ArgName("rows")
    ->Arg(18000)
    ->Arg(180000)
    ->Arg(1800000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

// tremvik --samples: the rows of the whole recording as text, written to /dev/null.
void WriteSampleRows(benchmark::State& st) {
    const TremvikState& state = RecordingOf(static_cast<std::uint32_t>(st.range(0)));
    std::FILE* pNull = std::fopen("/dev/null", "w");
    for (auto _ : st) {
        WriteDataTableRows(TakeDataTable(state, DataTableMode::Decimal, DataTableRange(state)),
                           pNull);
    }
    std::fclose(pNull);
    st.SetItemsProcessed(static_cast<std::int64_t>(st.iterations() * st.range(0)));
}

BENCHMARK(WriteSampleRows)->ArgName("rows")->Arg(1800000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
