#include "core/dsp/RefreshTraces.h"

#include <algorithm>
#include <array>
#include <new>
#include <vector>

#include "core/dsp/FilterSettingsStore.h"
#include "core/dsp/FirFilter.h"
#include "core/model/FilterSettings.h"
#include "core/model/TremvikState.h"
#include "core/shell/CommandIds.h"
#include "core/shell/MainFrame.h"
#include "core/view/Rescale.h"

namespace tremvik {

namespace {

// Samples of channel c that both the recording and `loaded` hold.
std::size_t ChannelLength(const TremvikState& state, std::size_t c) {
    return std::min<std::size_t>(state.Recording().nSamples, state.buffers.loaded[c].size());
}

// Band-passed copies of `loaded`, one channel after the other, each shared between the cores.
// The new arrays replace `working` only when all of them could be made and filtered; false
// (and `working` as it was) when memory runs out.
bool FilterChannels(const FirFilter& filter, TremvikState& state, std::size_t nChannels) {
    std::array<SampleArray, 3> filtered;
    try {
        for (std::size_t c = 0; c < nChannels; ++c) filtered[c].Allocate(ChannelLength(state, c));
    } catch (const std::bad_alloc&) {
        return false;
    }
    for (std::size_t c = 0; c < nChannels; ++c) {
        const auto nCount = static_cast<std::uint32_t>(ChannelLength(state, c));
        if (nCount > 0 &&
            !filter.ApplyTo(state.buffers.loaded[c].data(), filtered[c].data(), nCount))
            return false;  // its work buffers could not be made
    }
    for (std::size_t c = 0; c < nChannels; ++c) state.buffers.working[c] = std::move(filtered[c]);
    return true;
}

// The wait cursor for as long as the traces are filtered.
class WaitCursor {
public:
    explicit WaitCursor(MainFrame& frame) : m_frame(frame) { m_frame.SetWaitCursor(true); }
    ~WaitCursor() { m_frame.SetWaitCursor(false); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    MainFrame& m_frame;
};

}  // namespace

bool RefreshTraces(TremvikState& state, MainFrame& frame) {
    if (!state.bRecordingLoaded)
        return true;
    const std::size_t nChannels = std::min<std::size_t>(state.Recording().nChannels, 3);
    bool bDone = true;
    bool bFiltered = false;
    if (state.filterMode == FilterMode::Filter) {
        WaitCursor wait(frame);
        const FilterSettings settings = ReadFilterSettings();
        FirFilter filter;
        if (filter.Design(settings.nTaps, state.Recording().nSamplingRate, settings.dLowerCutoff,
                          settings.dUpperCutoff, settings.nWindow)) {
            bFiltered = FilterChannels(filter, state, nChannels);
            bDone = bFiltered;
        }
    }
    // Unfiltered, `working` is `loaded` itself: no second copy of the recording. Channels the
    // recording does not have are never filtered.
    for (std::size_t c = bFiltered ? nChannels : 0; c < 3 && bDone; ++c)
        state.buffers.working[c].ShareWith(state.buffers.loaded[c]);
    if (!bDone) {
        frame.ShowMessage(kFilterNeedsMemory);
        return false;
    }
    Rescale(state);
    frame.InvalidatePlot();
    return true;
}

void UpdateFilterChecks(const TremvikState& state, MainFrame& frame) {
    frame.CheckCommand(Cmd::Normal, state.filterMode == FilterMode::Normal);
    frame.CheckCommand(Cmd::Filter, state.filterMode == FilterMode::Filter);
}

void SwitchFilterMode(TremvikState& state, MainFrame& frame, FilterMode mode) {
    if (!state.bRecordingLoaded)
        return;
    const FilterMode previous = state.filterMode;
    state.filterMode = mode;
    if (!RefreshTraces(state, frame))
        state.filterMode = previous;  // the traces stay as they were, and so does the mode
    UpdateFilterChecks(state, frame);
    frame.SetStatusText(1, state.filterMode == FilterMode::Filter ? kFilterStatus : kNormalStatus);
}

}  // namespace tremvik
