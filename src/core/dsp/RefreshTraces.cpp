// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/dsp/RefreshTraces.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "core/base/Progress.h"
#include "core/dsp/ApplyUnits.h"
#include "core/dsp/Butterworth.h"
#include "core/dsp/FilterCheck.h"
#include "core/dsp/FilterPresets.h"
#include "core/dsp/FilterSettingsStore.h"
#include "core/dsp/FilterText.h"
#include "core/dsp/FirFilter.h"
#include "core/dsp/SosFilter.h"
#include "core/model/FilterSettings.h"
#include "core/model/TremvikState.h"
#include "core/shell/CommandIds.h"
#include "core/shell/SettingsPaths.h"
#include "core/shell/ShellFrame.h"
#include "core/view/Rescale.h"
#include "core/view/ViewFrame.h"

namespace tremvik {

namespace {

// Samples of channel c that both the recording and `loaded` hold.
std::size_t ChannelLength(const TremvikState& state, std::size_t c) {
    return std::min<std::size_t>(state.Recording().nSamples, state.buffers.loaded[c].size());
}

// Band-passed copies of `loaded`, one channel after the other, each shared between the cores.
// The new arrays replace `working` only when all of them could be made and filtered; false
// (and `working` as it was) when memory runs out.
bool FirFilterChannels(const FirFilter& filter, TremvikState& state, std::size_t nChannels) {
    std::array<SampleArray, 3> filtered;
    try {
        for (std::size_t c = 0; c < nChannels; ++c) filtered[c].Allocate(ChannelLength(state, c));
    } catch (const std::bad_alloc&) {
        return false;
    }
    for (std::size_t c = 0; c < nChannels; ++c) {
        const auto nCount = static_cast<std::uint32_t>(ChannelLength(state, c));
        const ProgressPart part(double(c) / double(nChannels), double(c + 1) / double(nChannels));
        if (nCount > 0 &&
            !filter.ApplyTo(state.buffers.loaded[c].data(), filtered[c].data(), nCount))
            return false;  // its work buffers could not be made
    }
    for (std::size_t c = 0; c < nChannels; ++c) state.buffers.working[c] = std::move(filtered[c]);
    return true;
}

// The Butterworth filter of `settings` on copies of `loaded`, replacing `working` when every
// channel is filtered. False for a lack of memory; a recording too short for a zero-phase
// filter leaves `refusal` set.
bool ButterworthChannels(const FilterSettings& settings, TremvikState& state, std::size_t nChannels,
                         std::string& refusal) {
    ButterworthSettings wanted;
    wanted.kind = settings.kind == FilterKind::ButterworthHighPass  ? ButterworthKind::HighPass
                  : settings.kind == FilterKind::ButterworthLowPass ? ButterworthKind::LowPass
                                                                    : ButterworthKind::BandPass;
    wanted.nOrder = settings.nOrder;
    wanted.dLow = settings.dLowerCutoff;
    wanted.dHigh = settings.dUpperCutoff;
    const ButterworthDesign design =
        DesignButterworth(wanted, static_cast<double>(state.Recording().nSamplingRate));
    if (design.error != ButterworthError::None) {
        refusal = FilterCheckMessage(settings, state.Recording().nSamplingRate);
        return true;
    }
    const FilterPasses passes =
        settings.bZeroPhase ? FilterPasses::ZeroPhase : FilterPasses::Causal;
    std::size_t nShortest = SIZE_MAX;
    for (std::size_t c = 0; c < nChannels; ++c)
        nShortest = std::min(nShortest, ChannelLength(state, c));
    if (passes == FilterPasses::ZeroPhase && nChannels > 0 &&
        !SosFiltFiltFits(design.sos, nShortest)) {
        refusal = FilterTooShortMessage(SosFiltFiltMinimumLength(design.sos));
        return true;
    }
    std::array<SampleArray, 3> filtered;
    std::vector<SampleChannel> channels;
    try {
        for (std::size_t c = 0; c < nChannels; ++c) {
            filtered[c].Allocate(ChannelLength(state, c));
            channels.push_back(
                {state.buffers.loaded[c].data(), filtered[c].data(), ChannelLength(state, c)});
        }
        if (!FilterChannels(design.sos, passes, channels))
            return false;
    } catch (const std::bad_alloc&) {
        return false;
    }
    for (std::size_t c = 0; c < nChannels; ++c) state.buffers.working[c] = std::move(filtered[c]);
    return true;
}

// The wait cursor for as long as the traces are filtered.
class WaitCursor {
public:
    explicit WaitCursor(ShellFrame& frame) : m_frame(frame) { m_frame.SetWaitCursor(true); }
    ~WaitCursor() { m_frame.SetWaitCursor(false); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    ShellFrame& m_frame;
};

}  // namespace

FilterSettings FilterInForce(const TremvikState& state) {
    return state.runFilter ? *state.runFilter : ReadFilterSettings();
}

bool RefreshTraces(TremvikState& state, ViewFrame& frame) {
    if (!state.bRecordingLoaded)
        return true;
    const std::size_t nChannels = std::min<std::size_t>(state.Recording().nChannels, 3);
    bool bDone = true;
    bool bFiltered = false;
    std::string refusal;
    FilterSettings settings;
    if (state.filterMode == FilterMode::Filter) {
        WaitCursor wait(frame);
        const ProgressStep step("Filtering");
        settings = FilterInForce(state);
        refusal = FilterCheckMessage(settings, state.Recording().nSamplingRate);
        try {
            if (!refusal.empty()) {
            } else if (settings.kind == FilterKind::FirBandPass) {
                FirFilter filter;
                if (filter.Design(settings.nTaps, state.Recording().nSamplingRate,
                                  settings.dLowerCutoff, settings.dUpperCutoff, settings.nWindow)) {
                    bFiltered = FirFilterChannels(filter, state, nChannels);
                    bDone = bFiltered;
                }
            } else {
                bDone = ButterworthChannels(settings, state, nChannels, refusal);
                bFiltered = bDone && refusal.empty();
            }
        } catch (const StepCancelled&) {
            // The filtered copies are dropped: `working` is as it was.
            frame.SetStatusText(0, kCancelledStatus);
            return false;
        }
        if (refusal.empty() && bDone) {
            state.filterDescription = DescribeFilter(settings);
            frame.SetFilterDescription(state.filterDescription);
        }
    }
    if (!refusal.empty()) {
        // The filter cannot run on this recording: the traces as recorded, and the reason.
        state.filterMode = FilterMode::Normal;
        UpdateFilterChecks(state.filterMode, frame);
        frame.SetStatusText(1, kNormalStatus);
        frame.SetStatusText(0, refusal);
        frame.NoteWhenHeadless(refusal);
    }
    if (state.filterMode != FilterMode::Filter) {
        state.filterDescription.clear();
        frame.SetFilterDescription({});
    }
    // Unfiltered, `working` is `loaded` itself: no second copy of the recording. Channels the
    // recording does not have are never filtered.
    for (std::size_t c = bFiltered ? nChannels : 0; c < 3 && bDone; ++c)
        state.buffers.working[c].ShareWith(state.buffers.loaded[c]);
    if (!bDone) {
        frame.ShowMessage(kFilterNeedsMemory);
        return false;
    }
    state.shownFilter = bFiltered ? std::optional<FilterSettings>(settings) : std::nullopt;
    std::string unitMessages;
    for (const std::string& m : ApplyUnits(state))
        unitMessages += (unitMessages.empty() ? "" : "\n") + m;
    if (!unitMessages.empty())
        frame.ShowMessage(unitMessages);
    Rescale(state);
    frame.InvalidatePlot();
    return true;
}

void ChooseFilterPreset(TremvikState& state, ViewFrame& frame, std::size_t nIndex) {
    std::vector<std::string> notes;
    const FilterPresets presets = ReadFilterPresets(notes);
    for (const std::string& note : notes) std::fprintf(stderr, "%s\n", note.c_str());
    if (nIndex >= presets.size() || !state.bRecordingLoaded)
        return;
    if (!WriteFilterSettings(presets[nIndex]))
        frame.ShowMessage(kSettingsNotSaved);
    state.runFilter.reset();
    SwitchFilterMode(state, frame, FilterMode::Filter);
}

void UpdateFilterChecks(FilterMode mode, ShellFrame& frame) {
    frame.CheckCommand(Cmd::Normal, mode == FilterMode::Normal);
    frame.CheckCommand(Cmd::Filter, mode == FilterMode::Filter);
}

void SwitchFilterMode(TremvikState& state, ViewFrame& frame, FilterMode mode) {
    if (!state.bRecordingLoaded)
        return;
    const FilterMode previous = state.filterMode;
    state.filterMode = mode;
    if (!RefreshTraces(state, frame))
        state.filterMode = previous;  // the traces stay as they were, and so does the mode
    UpdateFilterChecks(state.filterMode, frame);
    frame.SetStatusText(1, state.filterMode == FilterMode::Filter ? kFilterStatus : kNormalStatus);
}

}  // namespace tremvik
