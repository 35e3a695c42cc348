// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/picking/RecordingTriggers.h"

#include <algorithm>
#include <array>

#include "core/base/DecimalText.h"
#include "core/model/TremvikState.h"

namespace tremvik {

// Runs the event detection on the samples the state holds and turns its triggers into text. The
// loaded recording is checked first, then the parameters, and a failed check comes back as a
// refusal with no triggers. The default parameters ask for one channel when there are 0 or 1, and
// for two from there on.
TriggerParameters DefaultTriggerParameters(std::size_t nChannels) {
    TriggerParameters params;
    params.nCoincidence = static_cast<int>(std::clamp<std::size_t>(nChannels, 1, 2));
    return params;
}

RecordingTriggers DetectRecordingTriggers(const TremvikState& state,
                                          const TriggerParameters& params) {
    RecordingTriggers result;
    const RecordingInfo& rec = state.Recording();
    const std::size_t nChannels = std::min<std::size_t>(rec.nChannels, 3);
    std::size_t nSamples = rec.nSamples;
    // The length is cut to the shortest buffer, so that the spans made below stay inside each
    // channel's samples.
    for (std::size_t c = 0; c < nChannels; ++c)
        nSamples = std::min(nSamples, state.buffers.working[c].size());
    if (!state.bRecordingLoaded || nChannels == 0 || rec.nSamplingRate == 0) {
        result.refusal = "No recording is loaded.";
        return result;
    }
    const double dRate = rec.nSamplingRate;
    result.refusal = ValidateTriggerParameters(params, dRate, nSamples, nChannels);
    if (result.refusal)
        return result;
    const std::vector<std::string> codes(rec.aChannelCode.begin(),
                                         rec.aChannelCode.begin() + nChannels);
    std::vector<std::span<const std::int32_t>> channels;
    // The spans view the state's buffers without copying, so the buffers must stay as they are
    // until DetectTriggers returns.
    for (std::size_t c : TriggerChannels(params, codes))
        channels.emplace_back(state.buffers.working[c].data(), nSamples);
    result.triggers = DetectTriggers(channels, dRate, params);
    return result;
}

std::string TriggerLines(const RecordingInfo& rec, std::span<const Trigger> triggers) {
    std::string text;
    for (const Trigger& t : triggers) {
        text += IsoText(InstantOfIndex(rec, static_cast<std::int64_t>(t.nOn)));
        text += '\t';
        // As StaLtaTrigger sets it, nOff is the last sample still on, not the one after it.
        text += IsoText(InstantOfIndex(rec, static_cast<std::int64_t>(t.nOff)));
        text += '\t';
        text += TwoDecimalText(t.dPeak);
        text += '\n';
    }
    return text;
}

}  // namespace tremvik
