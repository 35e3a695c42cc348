#include "core/startup/RecordingSummary.h"

#include <cstdio>

#include "core/formats/miniseed/MiniSeedRecord.h"
#include "core/loading/LoadingPipeline.h"
#include "core/model/TremvikState.h"
#include "core/startup/Startup.h"

namespace tremvik {

namespace {

constexpr std::int64_t kUsPerSecond = 1000000;

void Line(std::string& text, const std::string& field, const std::string& value) {
    text += field;
    text += '\t';
    text += value;
    text += '\n';
}

// Microseconds since 1970 of a date and time of day; two-digit years of the recorder's own
// kinds are 20yy.
std::int64_t StartOf(const RecordingDescription& d) {
    const std::int32_t nYear = d.nYear < 100 ? 2000 + d.nYear : d.nYear;
    static const int kDaysBefore[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    const bool bLeap = (nYear % 4 == 0 && nYear % 100 != 0) || nYear % 400 == 0;
    const int nMonth = d.nMonth >= 1 && d.nMonth <= 12 ? d.nMonth : 1;
    const int nDayOfYear = kDaysBefore[nMonth - 1] + d.nDay + (bLeap && nMonth > 2 ? 1 : 0);
    return MicrosecondsOfSeedTime(nYear, nDayOfYear, d.nHour, d.nMinute, d.nSecond,
                                  std::int64_t{d.nMillisecond} * 1000);
}

std::string Seconds(std::uint64_t nSamples, std::uint32_t nRate) {
    char sz[64];
    std::snprintf(sz, sizeof sz, "%.3f", static_cast<double>(nSamples) / nRate);
    return sz;
}

void Stretches(std::string& text, const char* szField, const std::vector<MiniSeedStretch>& list,
               std::uint32_t nRate) {
    for (const MiniSeedStretch& s : list)
        Line(text, szField,
             std::to_string(s.nChannel) + "\t" + IsoTimeText(s.nStartUs) + "\t" +
                 Seconds(s.nCount, nRate));
}

}  // namespace

bool SummariseFiles(TremvikState& state, MainFrame& frame, const std::vector<std::string>& files,
                    const std::vector<std::string>& channels, std::string& text) {
    if (!PlaceCommandLineFiles(state, frame, files, channels) ||
        !ReadSlotFiles(state, frame, LoadMode::Open) ||
        !TakeKindFromContent(state, frame, LoadMode::Open))
        return false;
    LoadPreview preview;
    if (!PreviewLoad(state, frame, LoadMode::Open, preview))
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
        const std::uint32_t nNeeded = preview.pReader->SamplesNeeded(state.aSlot, headers);
        for (SampleArray& a : raw) a.Allocate(nNeeded);
        nSamples = preview.pReader->ReadData(state.aSlot, headers, raw);
    }
    for (RecordingInfo& slot : state.aSlot) std::vector<std::uint8_t>().swap(slot.pFileBytes);

    const std::int64_t nStart = bMiniSeed ? headers.miniSeedLayout.nStartUs : StartOf(d);
    const std::int64_t nEnd =
        nStart + (nSamples > 0 ? static_cast<std::int64_t>(static_cast<double>(nSamples - 1) *
                                                           kUsPerSecond / d.nSamplingRate)
                               : 0);
    text.clear();
    Line(text, "Kind", preview.pReader->szName);
    Line(text, "Start", IsoTimeText(nStart));
    Line(text, "End", IsoTimeText(nEnd));
    Line(text, "Rate", std::to_string(d.nSamplingRate));
    Line(text, "Samples", std::to_string(nSamples));
    for (std::size_t k = 0; k < d.nChannels && k < 3; ++k) {
        const std::string& code = d.aChannelCode[k];
        Line(text, "Channel " + std::to_string(k + 1),
             bMiniSeed ? (code.empty() ? "(no file)" : code) : state.view.aStrip[k].szLabel);
    }
    if (bMiniSeed) {
        const MiniSeedLayout& layout = headers.miniSeedLayout;
        Stretches(text, "Gap", layout.gaps, layout.nRate);
        Stretches(text, "Overlap", layout.overlaps, layout.nRate);
        if (layout.bFloat)
            Line(text, "Note", "floating-point samples rounded to the nearest whole count");
    }
    for (const std::string& w : preview.report.warnings) Line(text, "Warning", w);
    return true;
}

}  // namespace tremvik
