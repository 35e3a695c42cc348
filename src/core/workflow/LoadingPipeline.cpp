#include "core/workflow/LoadingPipeline.h"

#include <algorithm>
#include <new>

#include "core/dsp/RefreshTraces.h"
#include "core/model/TremvikState.h"
#include "core/picking/Picks.h"
#include "core/picking/UndoPicks.h"
#include "core/recording/KindReader.h"
#include "core/shell/FatalError.h"
#include "core/shell/MainFrame.h"
#include "core/view/ViewOperations.h"

namespace tremvik {

namespace {

// Slots whose files this load uses: slot 1, or each chosen channel slot of a MiniSEED import.
// An append reads slot 1 only: the import's own files are never read again.
bool SlotTakesPart(const TremvikState& state, std::size_t k, LoadMode mode) {
    if (state.nFileKind == FileKind::MiniSeed && mode == LoadMode::Open)
        return !state.aSlot[k].bNotChosen;
    return k == 0;
}

void ReleaseFileBytes(TremvikState& state) {
    for (RecordingInfo& slot : state.aSlot) std::vector<std::uint8_t>().swap(slot.pFileBytes);
}

// Copies n samples of the first c channels from raw into loaded and working at `at`; the
// channels the file does not have get zeros there, so nothing shown is left undefined.
void Store(ChannelBuffers& b, std::size_t c, std::size_t at, std::size_t n) {
    for (std::size_t ch = 0; ch < 3; ++ch) {
        std::int32_t* pLoaded = b.loaded[ch].data() + at;
        std::int32_t* pWorking = b.working[ch].data() + at;
        if (ch < c) {
            std::copy_n(b.raw[ch].data(), n, pLoaded);
            std::copy_n(b.raw[ch].data(), n, pWorking);
        } else {
            std::fill_n(pLoaded, n, 0);
            std::fill_n(pWorking, n, 0);
        }
    }
}

bool Refuse(TremvikState& state, MainFrame& frame, std::string_view text,
            std::string_view reason = {}) {
    ReleaseFileBytes(state);
    if (reason.empty())
        frame.ShowMessage(text);
    else
        frame.ShowMessageWithReason(text, reason);
    return false;
}

// At most this many warnings are listed; the rest are counted.
constexpr std::size_t kMaxWarningsShown = 20;

std::string WarningText(const std::vector<std::string>& warnings) {
    std::string text;
    for (std::size_t i = 0; i < warnings.size() && i < kMaxWarningsShown; ++i)
        text += (i ? "\n" : "") + warnings[i];
    if (warnings.size() > kMaxWarningsShown)
        text += "\n(" + std::to_string(warnings.size() - kMaxWarningsShown) + " more)";
    return text;
}

ReadRequest RequestFor(const TremvikState& state, LoadMode mode) {
    ReadRequest request;
    request.mode = mode;
    for (std::size_t k = 0; k < 3; ++k) request.abSlotUsed[k] = SlotTakesPart(state, k, mode);
    request.channelPatterns = state.channelPatterns;
    if (mode == LoadMode::Append)
        request.aAppendCodes = state.Recording().aChannelCode;
    return request;
}

// Whether the load removes the picks of the recording on screen once the file is accepted:
// the commands do, the start-up load (which has no picks yet) does not.
enum class PickRemoval { OnAccept, None };

}  // namespace

bool PreviewLoad(TremvikState& state, MainFrame& frame, LoadMode mode, LoadPreview& preview) {
    const KindReader* pReader = FindKindReader(state.nFileKind);
    if (!pReader)
        return Refuse(state, frame, kInvalidFile);
    preview.pReader = pReader;

    // The new header records replace the kept ones only when the load succeeds.
    preview.pHeaders = std::make_unique<HeaderRecords>();
    HeaderRecords& headers = *preview.pHeaders;
    ReadRequest request = RequestFor(state, mode);
    ReadReport& report = preview.report;
    if (!pReader->ReadHeaders(state.aSlot, request, headers, report)) {
        // More channels than three: the analyst may pick them (never in a headless run).
        std::vector<std::string> chosen;
        if (report.channelsToChoose.empty() || !request.channelPatterns.empty() ||
            !frame.ChooseChannels(report.channelsToChoose, chosen) || chosen.empty())
            return Refuse(state, frame, kInvalidFile, report.strReason);
        request.channelPatterns = chosen;
        report = ReadReport{};
        headers = HeaderRecords{};
        if (!pReader->ReadHeaders(state.aSlot, request, headers, report))
            return Refuse(state, frame, kInvalidFile, report.strReason);
    }
    const RecordingDescription& desc = preview.desc = pReader->Describe(state.aSlot, headers);
    if (desc.nChannels < 1 || desc.nChannels > 3)
        return Refuse(state, frame, kInvalidFile);

    // Check the new description before any of it reaches slot 1. When appending, the start
    // checked is the opened file's.
    const RecordingInfo& rec = state.Recording();
    RecordingInfo candidate;
    candidate.nSamplingRate = desc.nSamplingRate;
    const bool bOpen = mode == LoadMode::Open;
    candidate.nStartDay = bOpen ? desc.nDay : rec.nStartDay;
    candidate.nStartMonth = bOpen ? desc.nMonth : rec.nStartMonth;
    candidate.nStartYear = bOpen ? desc.nYear : rec.nStartYear;
    candidate.nStartHour = bOpen ? desc.nHour : rec.nStartHour;
    candidate.nStartMinute = bOpen ? desc.nMinute : rec.nStartMinute;
    candidate.nStartSecond = bOpen ? desc.nSecond : rec.nStartSecond;
    if (!CheckRecording(candidate, frame, state.nFileKind == FileKind::MiniSeed)) {
        ReleaseFileBytes(state);
        return false;
    }
    // Appended samples at another rate would put every later time wrong.
    if (!bOpen && desc.nSamplingRate != rec.nSamplingRate)
        return Refuse(state, frame, kInvalidFile,
                      "the file has " + std::to_string(desc.nSamplingRate) +
                          " samples per second, the recording " +
                          std::to_string(rec.nSamplingRate));
    return true;
}

namespace {

bool LoadRecordingUnguarded(TremvikState& state, MainFrame& frame, LoadMode mode,
                            PickRemoval removal) {
    LoadPreview preview;
    if (!PreviewLoad(state, frame, mode, preview))
        return false;
    const KindReader* pReader = preview.pReader;
    std::unique_ptr<HeaderRecords>& pHeaders = preview.pHeaders;
    const RecordingDescription& desc = preview.desc;
    const ReadReport& report = preview.report;
    RecordingInfo& rec = state.Recording();
    const bool bOpen = mode == LoadMode::Open;

    // The file is accepted: only now do the picks of the recording on screen go, so that a
    // refused or unreadable file costs the analyst nothing.
    if (removal == PickRemoval::OnAccept)
        RemoveAllPicks(state, frame);

    if (bOpen) {
        rec.nStartDay = desc.nDay;
        rec.nStartMonth = desc.nMonth;
        rec.nStartYear = desc.nYear;
        rec.nStartHour = desc.nHour;
        rec.nStartMinute = desc.nMinute;
        rec.nStartSecond = desc.nSecond;
        rec.nStartMillisecond = desc.nMillisecond;
        rec.aChannelCode = desc.aChannelCode;
    }
    rec.nSamplingRate = desc.nSamplingRate;
    // An appended file with fewer channels fills the ones it lacks; the recording keeps its own.
    rec.nChannels = static_cast<std::uint8_t>(
        bOpen ? desc.nChannels : std::max<std::uint32_t>(rec.nChannels, desc.nChannels));
    if (desc.station)
        rec.szStation = desc.station->substr(0, kMaxStationChars);
    frame.SetCaption("[" + desc.strCaption + "]");

    // The rate's capacity is the least; a longer file gets arrays for all of it.
    ChannelBuffers& b = state.buffers;
    const std::uint32_t nCapacity = std::max(CapacityForRate(rec.nSamplingRate),
                                             pReader->SamplesNeeded(state.aSlot, *pHeaders));
    state.nCapacity = nCapacity;
    const std::size_t c = rec.nChannels;
    if (bOpen) {
        // Nothing can refuse the file from here on: the old recording makes room at once, and
        // the samples are decoded straight into the new `loaded` arrays, which serve as the
        // raw arrays of this load (a copy of 22 MB and its page faults saved).
        for (std::size_t ch = 0; ch < 3; ++ch) {
            b.loaded[ch].Release();
            b.working[ch].Release();
            b.scaled[ch].Release();
            b.plotted[ch].Release();
        }
        for (std::size_t ch = 0; ch < 3; ++ch) {
            b.raw[ch].Allocate(2 * std::size_t{nCapacity});
            b.working[ch].Allocate(2 * std::size_t{nCapacity});
        }
        const std::uint32_t n = pReader->ReadData(state.aSlot, *pHeaders, b.raw);
        for (std::size_t ch = 0; ch < 3; ++ch) {
            b.loaded[ch] = std::move(b.raw[ch]);
            b.raw[ch].Release();
            if (ch >= c)
                std::fill_n(b.loaded[ch].data(), n, 0);
            std::copy_n(b.loaded[ch].data(), n, b.working[ch].data());
        }
        rec.nSamples = n;
    } else {
        for (SampleArray& a : b.raw) a.Allocate(nCapacity);
        const std::uint32_t n = pReader->ReadData(state.aSlot, *pHeaders, b.raw);
        // Room for the appended file even where it is longer than the opened one.
        const std::size_t nNeeded = std::size_t{rec.nSamples} + n;
        for (std::size_t ch = 0; ch < 3; ++ch) {
            b.loaded[ch].Grow(nNeeded, rec.nSamples);
            b.working[ch].Grow(nNeeded, rec.nSamples);
        }
        Store(b, std::min<std::size_t>(desc.nChannels, 3), rec.nSamples, n);
        rec.bAppendAllowed = 0;
        rec.nSamples += n;
    }
    state.headers = std::move(*pHeaders);

    ReleaseFileBytes(state);
    for (SampleArray& a : b.raw) a.Release();
    for (std::size_t ch = 0; ch < 3; ++ch) {
        b.scaled[ch].Release();
        b.plotted[ch].Release();
        b.scaled[ch].Allocate(rec.nSamples);
        b.plotted[ch].Allocate(std::size_t{rec.nSamples} + 1);
    }

    StartViewOfNewRecording(state, frame);
    ForgetPickHistory(state, frame);
    if (bOpen)
        rec.bAppendAllowed = 1;
    rec.nSampleOffset = 0;

    state.filterMode = FilterMode::Normal;
    RefreshTraces(state, frame);
    if (!report.warnings.empty())
        frame.ShowMessageWithReason(kReadWithWarnings, WarningText(report.warnings));
    return true;
}

bool GuardedLoad(TremvikState& state, MainFrame& frame, LoadMode mode, PickRemoval removal) {
    try {
        return LoadRecordingUnguarded(state, frame, mode, removal);
    } catch (const std::bad_alloc&) {
        FatalError("Memory allocation", ENOMEM);
    }
}

}  // namespace

bool TakeKindFromContent(TremvikState& state, MainFrame& frame, LoadMode mode) {
    std::size_t k = 0;
    while (k < 3 && !SlotTakesPart(state, k, mode)) ++k;
    if (k == 3)
        return true;
    const RecordingInfo& slot = state.aSlot[k];
    const KindReader* pDetected = DetectKindReader(
        slot.pFileBytes.data(), std::min<std::size_t>(slot.nFileLength, slot.pFileBytes.size()));
    if (!pDetected)
        return true;  // the kind's own reader says why it refuses the file
    if (mode == LoadMode::Append) {
        const KindReader* pOwn = FindKindReader(state.nFileKind);
        if (pDetected->nFileKind == state.nFileKind || !pOwn)
            return true;
        return Refuse(state, frame, kInvalidFile,
                      std::string("the file to append is a ") + pDetected->szName +
                          " file; only a " + pOwn->szName + " file can continue this recording");
    }
    // A MiniSEED import of channel files in other slots than the first stays one: its reader
    // says why a file is not MiniSEED.
    if (state.nFileKind == FileKind::MiniSeed &&
        (k != 0 || SlotTakesPart(state, 1, mode) || SlotTakesPart(state, 2, mode)))
        return true;
    state.nFileKind = pDetected->nFileKind;
    if (state.nFileKind == FileKind::MiniSeed)
        for (std::size_t j = 0; j < 3; ++j) state.aSlot[j].bNotChosen = j != 0;
    return true;
}

bool LoadRecording(TremvikState& state, MainFrame& frame, LoadMode mode) {
    return GuardedLoad(state, frame, mode, PickRemoval::None);
}

bool ChooseFile(TremvikState& state, MainFrame& frame) {
    state.view.nMode = ModeNone;
    state.view.bCursorArmed = false;
    if (state.bFullInterface)
        frame.SetStatusText(0, "Select a file...");
    std::string path;
    if (!frame.ChooseFileDialog(state.nFileKind, path))
        return false;
    state.szSelectedPath = path;
    state.Recording().szPath = path;
    return true;
}

bool ReadSlotFiles(TremvikState& state, MainFrame& frame, LoadMode mode) {
    try {
        for (std::size_t k = 0; k < state.aSlot.size(); ++k) {
            if (!SlotTakesPart(state, k, mode))
                continue;
            RecordingInfo& slot = state.aSlot[k];
            std::string reason;
            if (!ReadWholeFile(slot.szPath, slot, &reason)) {
                ReleaseFileBytes(state);
                frame.ShowMessage(CannotReadMessage(slot.szPath, reason));
                return false;
            }
        }
    } catch (const std::bad_alloc&) {
        FatalError("Memory allocation", ENOMEM);
    }
    return true;
}

bool StartLoad(TremvikState& state, MainFrame& frame, LoadMode mode) {
    if (!ReadSlotFiles(state, frame, mode))
        return false;
    const std::uint8_t nKindBefore = state.nFileKind;
    if (!TakeKindFromContent(state, frame, mode))
        return false;
    if (!GuardedLoad(state, frame, mode, PickRemoval::OnAccept)) {
        state.nFileKind = nKindBefore;
        return false;
    }
    frame.SetStatusText(1, " NORMAL");
    UpdateFilterChecks(state, frame);
    frame.InvalidatePlot();
    frame.SetStatusText(0, "Ready");
    return true;
}

}  // namespace tremvik
