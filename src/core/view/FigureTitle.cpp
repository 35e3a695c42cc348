// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/view/FigureTitle.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/base/PrintfNumber.h"
#include "core/model/TremvikState.h"
#include "core/view/ScaleBar.h"
#include "core/view/TimeAxis.h"
#include "core/view/ViewOperations.h"

namespace tremvik {

namespace {

// Composes the one-line caption of a figure. FigureTitleFieldsOfView reads the state and gathers
// plain fields; FigureTitleText joins them without needing the state, so the wording depends on
// the fields alone. Both ends of the stretch are instants of real samples, and their labels come
// from the time axis functions.
constexpr std::int64_t kMillisecondStep = 1000;  // microseconds: labels to the millisecond
constexpr const char* kGap = "  ";

std::string HertzText(double dHz) {
    return PrintfNumber("%g", dHz);
}

}  // namespace

std::string FigureTitleText(const FigureTitleFields& fields) {
    std::string text = fields.station;
    // Codes are joined by single spaces and empty ones skipped; with neither station nor codes the
    // title starts at the date, without a leading gap.
    if (text.empty())
        for (const std::string& code : fields.channelCodes)
            if (!code.empty())
                text += (text.empty() ? "" : " ") + code;
    if (!text.empty())
        text += kGap;
    const std::string firstDate = DateLabel(fields.first);
    const std::string lastDate = DateLabel(fields.last);
    text += firstDate + kGap + TimeTickLabel(fields.first, kMillisecondStep) + " to ";
    if (lastDate != firstDate)
        text += lastDate + " ";
    text += TimeTickLabel(fields.last, kMillisecondStep) + " UTC" + kGap;
    if (!fields.bFiltered)
        text += "unfiltered";
    else if (!fields.filter.empty())
        text += fields.filter;
    else
        text += "band-pass " + HertzText(fields.dLowerCutoff) + "-" +
                HertzText(fields.dUpperCutoff) + " Hz";
    if (!fields.units.empty())
        text += kGap + fields.units;
    return text;
}

FigureTitleFields FigureTitleFieldsOfView(const TremvikState& state, int nWidth) {
    const RecordingInfo& rec = state.Recording();
    FigureTitleFields fields;
    fields.station = rec.station;
    const int nStrips = StripCount(state);
    for (int i = 0; i < nStrips; ++i) fields.channelCodes.push_back(rec.aChannelCode[i]);

    const TimeAxisMapping mapping = TimeAxisMappingOfView(state, nWidth);
    // Stays at 0 for an empty recording, because std::clamp needs its upper bound not below the
    // lower.
    const std::int64_t nLastSample = std::max<std::int64_t>(mapping.nSamples - 1, 0);
    const auto clamp = [&](double dSample) {
        return std::clamp<std::int64_t>(static_cast<std::int64_t>(std::floor(dSample)), 0,
                                        nLastSample);
    };
    const std::int64_t nFirst = clamp(mapping.dFirstSample);
    // The column right of the last one starts the first sample not shown.
    const std::int64_t nLast = std::max(
        nFirst,
        clamp(mapping.dFirstSample + std::max(nWidth, 1) * mapping.dSamplesPerColumn - 1.0));
    fields.first = InstantOfIndex(rec, nFirst);
    fields.last = InstantOfIndex(rec, nLast);

    // For a FIR band-pass `filter` stays empty, which makes FigureTitleText write the two cutoffs
    // instead.
    if (state.shownFilter) {
        fields.bFiltered = true;
        fields.dLowerCutoff = state.shownFilter->dLowerCutoff;
        fields.dUpperCutoff = state.shownFilter->dUpperCutoff;
        // A high- or low-pass has no band to name.
        if (state.shownFilter->kind != FilterKind::FirBandPass)
            fields.filter = state.filterDescription;
    }
    fields.units = UnitsText(state.view, nStrips);
    return fields;
}

}  // namespace tremvik
