// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/dsp/ApplyUnits.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/dsp/ResponseCorrection.h"
#include "core/model/TremvikState.h"
#include "core/view/TraceSpan.h"

namespace tremvik {

namespace {

// The corrected trace's peak maps to this many counts: nine digits, and room to spare for
// the view's sums.
constexpr double kFullScaleCounts = 536870912.0;  // 2^29

// Counts would fall into the default too, but ConvertChannels returns before it asks for the
// motion in that case.
CorrectedMotion MotionOf(TraceUnits units) {
    switch (units) {
        case TraceUnits::Displacement:
            return CorrectedMotion::Displacement;
        case TraceUnits::Acceleration:
            return CorrectedMotion::Acceleration;
        case TraceUnits::WoodAnderson:
            return CorrectedMotion::WoodAnderson;
        default:
            return CorrectedMotion::Velocity;
    }
}

// Prefers the code of the attached response, then the recording's own code. The fallback counts
// from 1, so index 0 reads "channel 1".
std::string ChannelName(const TremvikState& state, std::size_t c) {
    if (!state.units.aResponseCode[c].empty())
        return state.units.aResponseCode[c];
    if (!state.Recording().aChannelCode[c].empty())
        return state.Recording().aChannelCode[c];
    return "channel " + std::to_string(c + 1);
}

// Rounds to the nearest integer. The caller has to choose dScale so that the largest quotient fits
// 32 bits; ApplyUnits does so by mapping the peak to 2^29.
void Quantise(const LargePageVector<double>& trace, SampleArray& out, double dScale) {
    out.Allocate(trace.size());
    for (std::size_t i = 0; i < trace.size(); ++i)
        out[i] = static_cast<std::int32_t>(std::lround(trace[i] / dScale));
}

}  // namespace

std::optional<TraceUnits> TraceUnitsOfName(std::string_view name) {
    if (name == "counts")
        return TraceUnits::Counts;
    if (name == "velocity")
        return TraceUnits::Velocity;
    if (name == "displacement")
        return TraceUnits::Displacement;
    if (name == "acceleration")
        return TraceUnits::Acceleration;
    if (name == "wood-anderson")
        return TraceUnits::WoodAnderson;
    return std::nullopt;
}

std::string_view UnitText(TraceUnits units) {
    switch (units) {
        case TraceUnits::Velocity:
            return "m/s";
        case TraceUnits::Displacement:
            return "m";
        case TraceUnits::Acceleration:
            return "m/s^2";
        case TraceUnits::WoodAnderson:
            return "mm";
        default:
            return "";
    }
}

ConvertedChannels ConvertChannels(const TremvikState& state, TraceUnits units,
                                  const std::array<SampleArray, 3>& counts) {
    const UnitsState& u = state.units;
    ConvertedChannels out;
    std::vector<std::string>& messages = out.messages;
    // Nothing to convert: the traces stay empty and the scales keep their defaults, without a
    // message.
    if (units == TraceUnits::Counts || !state.bRecordingLoaded)
        return out;
    const std::size_t nChannels = std::min<std::size_t>(state.Recording().nChannels, 3);
    const double dRate = state.Recording().nSamplingRate;

    CorrectionSettings settings;
    settings.motion = MotionOf(units);
    settings.waterLevelDb = u.settings.dWaterLevelDb;
    if (u.settings.preFilter) {
        const auto& f = *u.settings.preFilter;
        settings.preFilter = PreFilter{f[0], f[1], f[2], f[3]};
    }
    settings.dWoodAndersonMagnification = kShownWoodAndersonMagnification;

    const bool bAnySensitivity =
        u.adSensitivity[0] > 0 || u.adSensitivity[1] > 0 || u.adSensitivity[2] > 0;
    // With nothing to convert by, one general message replaces a separate one for each channel.
    if (u.inventory.networks.empty() && !bAnySensitivity) {
        messages.emplace_back(kNoResponsesLoaded);
        return out;
    }
    std::array<std::vector<double>, 3> asDouble;
    std::vector<TraceToCorrect> todo;
    std::vector<std::size_t> todoChannel;
    for (std::size_t c = 0; c < nChannels; ++c) {
        const SampleArray& w = counts[c];
        // Stops at the shorter of the buffer and the recording's sample count, so neither is
        // overrun.
        const std::size_t n = std::min<std::size_t>(w.size(), state.Recording().nSamples);
        // The file's true values: a floating-point channel is counted at its own scale.
        const double dPerCount = state.aUnits[c].dPerCount;
        // An attached response takes precedence over a plain sensitivity. These channels are only
        // collected here and corrected together after the loop.
        if (u.aResponse[c]) {
            asDouble[c].resize(n);
            for (std::size_t i = 0; i < n; ++i) asDouble[c][i] = w[i] * dPerCount;
            todo.push_back({asDouble[c], dRate, &*u.aResponse[c]});
            todoChannel.push_back(c);
        } else if (u.adSensitivity[c] > 0.0 && units == TraceUnits::Velocity) {
            out.aCorrected[c].resize(n);
            // A flat conversion without regard to frequency: at 1 per count and a sensitivity of
            // 1e9, 2000 counts become 2e-06 m/s.
            const double dPerMetrePerSecond = dPerCount / u.adSensitivity[c];
            for (std::size_t i = 0; i < n; ++i) out.aCorrected[c][i] = w[i] * dPerMetrePerSecond;
            out.aScale[c].unit = "m/s flat";
        } else {
            // The most specific reason wins: a recorded fault first, then a sensitivity that
            // cannot serve the chosen unit, and last the absence of both.
            const std::string why = !u.aFault[c].empty()     ? u.aFault[c]
                                    : u.adSensitivity[c] > 0 ? "a sensitivity alone gives velocity"
                                                             : "no station response";
            messages.push_back(ChannelName(state, c) + ": " + why + "; shown in counts");
        }
    }
    std::vector<CorrectionResult> results = CorrectTraces(todo, settings);
    for (std::size_t k = 0; k < results.size(); ++k) {
        const std::size_t c = todoChannel[k];
        CorrectionResult& r = results[k];
        if (!r.warning.empty())
            messages.push_back(ChannelName(state, c) + ": " + r.warning);
        // A warning alone does not stop the conversion. On an error aCorrected and aScale stay
        // untouched for this channel, which leaves it in counts.
        if (!r.Ok()) {
            messages.push_back(ChannelName(state, c) + ": " + r.error + "; shown in counts");
            continue;
        }
        if (units == TraceUnits::WoodAnderson)
            for (double& x : r.samples) x *= 1000.0;  // the trace's m in mm
        out.aCorrected[c] = std::move(r.samples);
        out.aScale[c].unit = std::string(UnitText(units));
    }
    return out;
}

std::vector<std::string> ApplyUnits(TremvikState& state) {
    UnitsState& u = state.units;
    // `working` must hold counts at this point, since it is both the source here and the target of
    // Quantise below; a second run on converted data would convert it twice.
    ConvertedChannels converted = ConvertChannels(state, u.units, state.buffers.working);
    u.aScale = converted.aScale;
    u.aCorrected = std::move(converted.aCorrected);
    const std::size_t nChannels = std::min<std::size_t>(state.Recording().nChannels, 3);
    // Channels of one unit share one scale, so that the strips' common scale compares them.
    double dPeak = 0.0;
    // The peak is taken over the converted channels only. A NaN sample does not change it, because
    // std::max keeps its first argument when the comparison fails.
    for (std::size_t c = 0; c < nChannels; ++c)
        if (!u.aScale[c].InCounts())
            for (double x : u.aCorrected[c]) dPeak = std::max(dPeak, std::abs(x));
    // A peak of 0.00536870912 gives a scale of 1e-11, so the peak is stored as 536870912 and half
    // of it as 268435456. An all-zero or infinite peak falls back to 1, which avoids a division by
    // zero.
    const double dScale = dPeak > 0.0 && std::isfinite(dPeak) ? dPeak / kFullScaleCounts : 1.0;
    for (std::size_t c = 0; c < nChannels; ++c)
        if (!u.aScale[c].InCounts()) {
            // The scale is stored with the channel because ValueInUnit multiplies by it to get
            // from the stored integers back to the physical value.
            u.aScale[c].dScale = dScale;
            Quantise(u.aCorrected[c], state.buffers.working[c], dScale);
        }
    // Goes over all three strips, not just nChannels, so that a strip without a channel does not
    // keep the unit of an earlier recording.
    for (std::size_t c = 0; c < 3; ++c) state.view.aStrip[c].unit = u.aScale[c];
    return converted.messages;
}

std::string ValueInUnit(double dCounts, const ChannelUnitScale& scale) {
    if (scale.InCounts()) {
        char sz[48];
        std::snprintf(sz, sizeof sz, "%.0f", dCounts);
        return sz;
    }
    return UnitValueText(dCounts * scale.dScale) + " " + scale.unit;
}

}  // namespace tremvik
