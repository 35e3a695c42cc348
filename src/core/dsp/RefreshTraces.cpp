#include "core/dsp/RefreshTraces.h"

#include <algorithm>
#include <array>
#include <vector>

#include "core/dsp/CFilter.h"
#include "core/dsp/FilterSettingsStore.h"
#include "core/model/FilterSettings.h"
#include "core/model/TremvikState.h"
#include "core/shell/CommandIds.h"
#include "core/shell/MainFrame.h"
#include "core/view/Rescale.h"

namespace tremvik {

namespace {

// Samples of channel c that both the recording and its arrays hold.
std::size_t ChannelLength(const TremvikState& state, std::size_t c) {
    return std::min<std::size_t>(
        state.Recording().nSamples,
        std::min(state.buffers.loaded[c].size(), state.buffers.working[c].size()));
}

// One channel after the other, each shared between the cores, read from `loaded`. A channel
// whose buffers cannot be allocated stays as copied, unfiltered.
void FilterChannels(const CFilter& filter, TremvikState& state, std::size_t nChannels) {
    for (std::size_t c = 0; c < nChannels; ++c) {
        const auto nCount = static_cast<std::uint32_t>(ChannelLength(state, c));
        filter.ApplyTo(state.buffers.loaded[c].data(), state.buffers.working[c].data(), nCount);
    }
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

void RefreshTraces(TremvikState& state, MainFrame& frame) {
    if (!state.bRecordingLoaded)
        return;
    const std::size_t nChannels = std::min<std::size_t>(state.Recording().nChannels, 3);
    for (std::size_t c = 0; c < nChannels; ++c)
        std::copy_n(state.buffers.loaded[c].data(), ChannelLength(state, c),
                    state.buffers.working[c].data());

    if (state.filterMode == FilterMode::Filter) {
        WaitCursor wait(frame);
        const FilterSettings settings = ReadFilterSettings();
        CFilter filter;
        if (filter.Design(settings.nTaps, state.Recording().nSamplingRate, settings.dLowerCutoff,
                          settings.dUpperCutoff, settings.nWindow))
            FilterChannels(filter, state, nChannels);
    }
    Rescale(state);
    frame.InvalidatePlot();
}

void UpdateFilterChecks(const TremvikState& state, MainFrame& frame) {
    frame.CheckCommand(Cmd::Normal, state.filterMode == FilterMode::Normal);
    frame.CheckCommand(Cmd::Filter, state.filterMode == FilterMode::Filter);
}

void SwitchFilterMode(TremvikState& state, MainFrame& frame, FilterMode mode) {
    if (!state.bRecordingLoaded)
        return;
    state.filterMode = mode;
    UpdateFilterChecks(state, frame);
    RefreshTraces(state, frame);
    frame.SetStatusText(1, mode == FilterMode::Filter ? kFilterStatus : kNormalStatus);
}

}  // namespace tremvik
