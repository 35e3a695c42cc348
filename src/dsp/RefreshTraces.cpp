/*
 * Resets the working samples from the loaded ones, then rescales and repaints; a second function
 * sets the menu check marks from the filter mode.
 */
#include "dsp/RefreshTraces.h"

#include <algorithm>

#include "app/CommandIds.h"
#include "app/MainFrame.h"
#include "app/TremvikState.h"
#include "view/Rescale.h"

void RefreshTraces(TremvikState& state, MainFrame& frame)
{
    if (!state.bRecordingLoaded)
        return;
    const RecordingInfo& rec = state.Recording();
    const std::size_t c = std::min<std::size_t>(rec.nChannels, 3);
    for (std::size_t ch = 0; ch < c; ++ch) {
        // The smallest of the three lengths, so the copy stays inside both buffers even when
        // nSamples is larger.
        const std::size_t n = std::min<std::size_t>(
            rec.nSamples, std::min(state.buffers.loaded[ch].size(), state.buffers.working[ch].size()));
        std::copy_n(state.buffers.loaded[ch].data(), n, state.buffers.working[ch].data());
    }
    // Must follow the copy, as the scaling has to see the fresh samples.
    Rescale(state);
    frame.InvalidatePlot();
}

void UpdateFilterChecks(const TremvikState& state, MainFrame& frame)
{
    frame.CheckCommand(Cmd::Normal, state.filterMode == FilterMode::Normal);
    frame.CheckCommand(Cmd::Filter, state.filterMode == FilterMode::Filter);
}
