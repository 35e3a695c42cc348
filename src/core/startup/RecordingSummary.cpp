// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/startup/RecordingSummary.h"

#include <cstdio>

#include "core/base/Instant.h"
#include "core/formats/miniseed/MiniSeedRecord.h"
#include "core/loading/CutToWindow.h"
#include "core/loading/LoadingFrame.h"
#include "core/loading/LoadingPipeline.h"
#include "core/loading/StationResponses.h"
#include "core/model/TremvikState.h"
#include "core/startup/CommandLineOptions.h"
#include "core/startup/Startup.h"

namespace tremvik {

namespace {

// Describes a recording as lines of field, tab and value without completing a load. The source is
// read into the state's slots and previewed, its samples are counted, and the count, start and
// stretches are then narrowed to the time window if one is set. Only after that is the text built,
// so a failure on the way leaves the caller's string untouched. Station responses are attached to
// a local copy of the units, not to the state's own.
void Line(std::string& text, const std::string& field, const std::string& value) {
    text += field;
    text += '\t';
    text += value;
    text += '\n';
}

// Microseconds since 1970 of the described start; two-digit years pivot at 70.
std::int64_t StartOf(const RecordingDescription& d) {
    // A complete instant wins over the separate date fields. Otherwise the milliseconds are scaled
    // to microseconds, so 250 becomes 250000.
    if (d.start)
        return d.start->nMicroseconds;
    return InstantOfStoredStart(d.nYear, d.nMonth, d.nDay, d.nHour, d.nMinute, d.nSecond,
                                d.nMillisecond * 1000)
        .nMicroseconds;
}

std::string Seconds(std::uint64_t nSamples, std::uint32_t nRate) {
    char sz[64];
    // The cast avoids integer division: 150 samples at a rate of 100 give "1.500", not 1.
    std::snprintf(sz, sizeof sz, "%.3f", static_cast<double>(nSamples) / nRate);
    return sz;
}

// The value holds tabs of its own: 250 samples on channel 2 at a rate of 100 give the field, 2,
// the start time and "2.500".
void Stretches(std::string& text, const char* szField, const std::vector<MiniSeedStretch>& list,
               std::uint32_t nRate) {
    for (const MiniSeedStretch& s : list)
        Line(text, szField,
             std::to_string(s.nChannel) + "\t" + IsoTimeText(s.nStartUs) + "\t" +
                 Seconds(s.nCount, nRate));
}

}  // namespace

// Wraps the three lists in otherwise default options and hands them to SummariseSource, so both
// entry points give the same text.
bool SummariseFiles(TremvikState& state, LoadingFrame& frame, const std::vector<std::string>& files,
                    const std::vector<std::string>& channels, std::string& text,
                    const std::vector<std::string>& stationXml) {
    CommandLineOptions options;
    options.files = files;
    options.channels = channels;
    options.stationXml = stationXml;
    return SummariseSource(state, frame, options, text);
}

bool SummariseSource(TremvikState& state, LoadingFrame& frame, const CommandLineOptions& options,
                     std::string& text) {
    if (!ReadCommandLineSource(state, frame, options)) {
        state.sourceWarnings.clear();
        return false;
    }
    LoadPreview preview;
    const bool bPreviewed = PreviewLoad(state, frame, LoadMode::Open, preview);
    // Cleared before the result is tested, so neither outcome leaves source warnings behind in the
    // state.
    state.sourceWarnings.clear();
    if (!bPreviewed)
        return false;
    const RecordingDescription& d = preview.desc;
    const HeaderRecords& headers = *preview.pHeaders;
    const bool bMiniSeed = state.nFileKind == FileKind::MiniSeed;

    // The other kinds are decoded to count what they give; MiniSEED's plan has counted it.
    std::uint32_t nSamples = 0;
    if (bMiniSeed) {
        nSamples = headers.miniSeedLayout.nSamples;
    } else {
        std::array<SampleArray, 3> raw;
        // The reader states the size first, as the arrays must be allocated before ReadData fills
        // them. The count printed is what ReadData returns, not this size.
        const std::uint32_t nNeeded = preview.pReader->SamplesNeeded(state.aSlot, headers);
        for (SampleArray& a : raw) a.Allocate(nNeeded);
        nSamples = preview.pReader->ReadData(state.aSlot, headers, raw);
    }
    // Swapping with an empty vector gives the memory back, which clear() need not do. It has to
    // follow ReadData, which is handed these slots.
    for (RecordingInfo& slot : state.aSlot) std::vector<std::uint8_t>().swap(slot.fileBytes);

    std::int64_t nStart = bMiniSeed ? headers.miniSeedLayout.nStartUs : StartOf(d);
    // A copy, so that cutting the stretches below leaves the preview's headers as they are.
    MiniSeedLayout layout = headers.miniSeedLayout;
    if (state.window) {
        // As the load cuts it.
        const WindowSamples cut =
            SamplesInWindow(Instant{nStart}, d.nSamplingRate, nSamples, *state.window);
        if (cut.nCount == 0) {
            frame.ShowMessageWithReason(kInvalidFile,
                                        "the file holds no samples " + WindowText(*state.window));
            return false;
        }
        // Moves the start to the first sample kept, counted from the old start. The stretches
        // below are cut with this new start, so the order matters.
        nStart =
            InstantOfSample(Instant{nStart}, static_cast<std::int64_t>(cut.nFirst), d.nSamplingRate)
                .nMicroseconds;
        nSamples = static_cast<std::uint32_t>(cut.nCount);
        for (auto* pList : {&layout.gaps, &layout.overlaps, &layout.notFinite})
            CutStretches(*pList, cut, Instant{nStart}, d.nSamplingRate);
    }
    // The last sample's instant, exactly in integers.
    const std::int64_t nEnd =
        InstantOfSample(Instant{nStart}, nSamples > 0 ? nSamples - 1 : 0, d.nSamplingRate)
            .nMicroseconds;
    text.clear();
    Line(text, "Kind", preview.pReader->szName);
    Line(text, "Start", IsoTimeText(nStart));
    Line(text, "End", IsoTimeText(nEnd));
    Line(text, "Rate", std::to_string(d.nSamplingRate));
    Line(text, "Samples", std::to_string(nSamples));
    for (std::size_t k = 0; k < d.nChannels && k < 3; ++k) {
        const std::string& code = d.aChannelCode[k];
        // A MiniSEED channel without a code is listed as "(no file)"; other kinds use the label of
        // the strip.
        Line(text, "Channel " + std::to_string(k + 1),
             bMiniSeed ? (code.empty() ? "(no file)" : code) : state.view.aStrip[k].label);
    }
    if (bMiniSeed) {
        Stretches(text, "Gap", layout.gaps, layout.nRate);
        Stretches(text, "Overlap", layout.overlaps, layout.nRate);
        if (layout.nSkipped > 0)
            Line(text, "Skipped",
                 std::to_string(layout.nSkipped) + " records (log text, opaque, noise)");
        if (layout.nControlHeaders > 0)
            Line(text, "Skipped",
                 std::to_string(layout.nControlHeaders) + " control headers of a SEED volume");
        Stretches(text, "NaN", layout.notFinite, layout.nRate);
        // Channel numbers in a shift count from 1, hence the minus one for the array. The sign is
        // always printed: -2500 microseconds become "-0.002500" seconds.
        for (const MiniSeedShift& shift : layout.shifts) {
            char sz[64];
            std::snprintf(sz, sizeof sz, "%+.6f", static_cast<double>(shift.nUs) / 1e6);
            Line(text, "Shift", layout.aCode[shift.nChannel - 1] + "\t" + sz);
        }
        for (std::size_t k = 0; k < 3; ++k)
            if (layout.abFloat[k]) {
                char sz[64];
                // One significant digit and an exponent: 0.001 prints as "1e-03".
                std::snprintf(sz, sizeof sz, "%.0e", layout.adScale[k]);
                Line(text, "Scale",
                     std::to_string(k + 1) + "\t" + sz + " per count (floating-point samples)");
            }
    }
    for (const std::string& w : preview.report.warnings) Line(text, "Warning", w);
    if (!options.stationXml.empty()) {
        UnitsState units;
        // The state's inventory is parked in the local units while the station files load into the
        // state. The second swap puts it back and leaves the newly loaded one in the local units.
        std::swap(units.inventory, state.units.inventory);
        LoadStationResponses(state, frame, options.stationXml);
        std::swap(units.inventory, state.units.inventory);
        std::array<std::string, 3> codes;
        for (std::size_t k = 0; k < 3; ++k) codes[k] = bMiniSeed ? d.aChannelCode[k] : "";
        // The start passed is the one after any cut, and the channel count is capped at the three
        // codes available. Kinds other than MiniSEED pass empty codes.
        AttachResponsesTo(units, codes, std::min<std::size_t>(d.nChannels, 3), nStart);
        text += ResponseLines(units);
    }
    return true;
}

}  // namespace tremvik
