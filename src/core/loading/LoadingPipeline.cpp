// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/loading/LoadingPipeline.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <new>
#include <tuple>
#include <utility>

#include "core/base/Progress.h"
#include "core/dsp/RefreshTraces.h"
#include "core/formats/FileBytes.h"
#include "core/formats/FileDetection.h"
#include "core/formats/FormatDetection.h"
#include "core/formats/KindReader.h"
#include "core/formats/miniseed/MiniSeedChannels.h"
#include "core/loading/CutToWindow.h"
#include "core/loading/LoadingFrame.h"
#include "core/loading/StationResponses.h"
#include "core/model/TremvikState.h"
#include "core/picking/LoadPicks.h"
#include "core/picking/Picks.h"
#include "core/picking/UndoPicks.h"
#include "core/shell/ShellFrame.h"
#include "core/view/TraceSpan.h"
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
    for (RecordingInfo& slot : state.aSlot) std::vector<std::uint8_t>().swap(slot.fileBytes);
}

std::uint64_t FileSizeOf(const std::string& path) {
    std::error_code ec;
    const auto n = std::filesystem::file_size(path, ec);
    return ec ? 0 : static_cast<std::uint64_t>(n);
}

bool Refuse(TremvikState& state, ShellFrame& frame, std::string_view text,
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
    request.bChannelsBySlot = state.bChannelsBySlot;
    if (mode == LoadMode::Open)
        request.window = state.window;
    if (mode == LoadMode::Append) {
        request.aAppendCodes = state.Recording().aChannelCode;
        for (std::size_t k = 0; k < 3; ++k) request.adAppendScale[k] = state.aUnits[k].dPerCount;
    }
    return request;
}

// The bytes a load holds at its peak: the files' bytes beside the decode arrays while they
// are decoded; then, the bytes let go, the decode arrays beside the display arrays (`scaled`
// and `plotted`) of every sample. An append's decode arrays are what `loaded` grows by.
std::uint64_t PeakLoadBytes(std::uint64_t nFileBytes, std::uint64_t nDecodeEntries,
                            std::uint64_t nTotalSamples) {
    constexpr std::uint64_t kInstantBytes = 3 * sizeof(std::int32_t);
    const std::uint64_t nDisplay = kInstantBytes * (2 * nTotalSamples + 1);
    return kInstantBytes * nDecodeEntries + std::max(nFileBytes, nDisplay);
}

// Entries `loaded` gains when an append grows it to nEntries: none within its room.
std::uint64_t GrowthOfLoaded(const TremvikState& state, std::uint64_t nEntries) {
    const std::uint64_t nHave = state.buffers.loaded[0].size();
    return nEntries > nHave ? nEntries - nHave : 0;
}

std::uint64_t SlotFileBytes(const TremvikState& state, LoadMode mode) {
    std::uint64_t n = 0;
    for (std::size_t k = 0; k < 3; ++k)
        if (SlotTakesPart(state, k, mode))
            n += state.aSlot[k].fileBytes.size();
    return n;
}

// The shares of a load's progress: the file bytes up to kBytesRead, then the headers (for
// MiniSEED, which decodes every record to plan the channels), then the samples.
constexpr double kBytesRead = 0.3;
double HeadersReadAt(const TremvikState& state) {
    return state.nFileKind == FileKind::MiniSeed ? 0.6 : kBytesRead;
}

// "Reading day.mseed": the names of the files this load reads.
std::string LoadStepName(const TremvikState& state, LoadMode mode) {
    std::string names;
    for (std::size_t k = 0; k < state.aSlot.size(); ++k)
        if (SlotTakesPart(state, k, mode))
            names += (names.empty() ? "" : ", ") +
                     std::filesystem::path(state.aSlot[k].path).filename().string();
    return "Reading " + names;
}

// The instant of the described recording's first sample.
Instant StartOfDescription(const RecordingDescription& d) {
    return d.start ? *d.start
                   : InstantOfStoredStart(d.nYear, d.nMonth, d.nDay, d.nHour, d.nMinute, d.nSecond,
                                          d.nMillisecond * 1000);
}

// The description of a recording whose first sample is now at `start`; a year stored with
// two digits keeps two.
void MoveDescriptionStart(RecordingDescription& d, Instant start) {
    const CalendarTime c = CalendarOf(start);
    d.nYear = d.nYear >= 0 && d.nYear < 100 ? c.nYear % 100 : c.nYear;
    d.nMonth = static_cast<std::uint8_t>(c.nMonth);
    d.nDay = static_cast<std::uint8_t>(c.nDay);
    d.nHour = static_cast<std::uint8_t>(c.nHour);
    d.nMinute = static_cast<std::uint8_t>(c.nMinute);
    d.nSecond = static_cast<std::uint8_t>(c.nSecond);
    d.nMillisecond = static_cast<std::uint16_t>(c.Millisecond());
    d.start = start;
}

// Whether the load removes the picks of the recording on screen once the file is accepted:
// the commands do, the start-up load (which has no picks yet) does not.
enum class PickRemoval { OnAccept, None };

}  // namespace

bool PreviewLoad(TremvikState& state, LoadingFrame& frame, LoadMode mode, LoadPreview& preview) {
    const KindReader* pReader = FindKindReader(state.nFileKind);
    if (!pReader)
        return Refuse(state, frame, kInvalidFile);
    preview.pReader = pReader;

    // The new header records replace the kept ones only when the load succeeds.
    preview.pHeaders = std::make_unique<HeaderRecords>();
    HeaderRecords& headers = *preview.pHeaders;
    ReadRequest request = RequestFor(state, mode);
    ReadReport& report = preview.report;
    const bool bRead = pReader->ReadHeaders(state.aSlot, request, headers, report);
    // An archive's faults come first, as its day files come before the records taken.
    report.warnings.insert(report.warnings.begin(), state.sourceWarnings.begin(),
                           state.sourceWarnings.end());
    if (!bRead) {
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
    if (!CheckRecording(candidate, bOpen ? desc.nHour : CalendarOf(rec.start).nHour,
                        bOpen ? desc.nMinute : CalendarOf(rec.start).nMinute,
                        bOpen ? desc.nSecond : CalendarOf(rec.start).nSecond, frame,
                        state.nFileKind == FileKind::MiniSeed)) {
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

bool LoadRecordingUnguarded(TremvikState& state, LoadingFrame& frame, LoadMode mode,
                            PickRemoval removal, std::uint64_t& nPlannedBytes) {
    LoadPreview preview;
    {
        const ProgressPart part(kBytesRead, HeadersReadAt(state));
        if (!PreviewLoad(state, frame, mode, preview))
            return false;
    }
    const KindReader* pReader = preview.pReader;
    std::unique_ptr<HeaderRecords>& pHeaders = preview.pHeaders;
    const RecordingDescription& desc = preview.desc;
    const ReadReport& report = preview.report;
    RecordingInfo& rec = state.Recording();
    const bool bOpen = mode == LoadMode::Open;
    bool bNothingInWindow = false;

    // Every array of the new recording is made before anything of the one on screen changes:
    // when memory runs out the file is refused and the recording on screen stays. The rate's
    // capacity (twice over, room for an append) is the least; a longer file gets arrays for
    // itself alone.
    ChannelBuffers& b = state.buffers;
    const std::uint32_t nNeeded = pReader->SamplesNeeded(state.aSlot, *pHeaders);
    const std::uint32_t nCapacity = std::max(CapacityForRate(desc.nSamplingRate), nNeeded);
    const std::size_t nDecodeRoom =
        bOpen ? std::max<std::size_t>(2 * std::size_t{CapacityForRate(desc.nSamplingRate)}, nNeeded)
              : nCapacity;
    const std::size_t nMostSamples = bOpen ? nDecodeRoom : std::size_t{rec.nSamples} + nCapacity;
    nPlannedBytes = PeakLoadBytes(SlotFileBytes(state, mode),
                                  bOpen ? nMostSamples : GrowthOfLoaded(state, nMostSamples),
                                  bOpen ? nNeeded : std::size_t{rec.nSamples} + nNeeded);
    std::array<std::size_t, 3> aLoadedBefore{};
    for (std::size_t ch = 0; ch < 3; ++ch) aLoadedBefore[ch] = b.loaded[ch].size();
    std::array<SampleArray, 3> decoded, scaled, plotted;
    std::array<std::vector<double>, 3> values;
    // An append decodes straight into the end of `loaded`, grown in place; `working` lets go
    // of the block for that (RefreshTraces shares it again).
    std::array<bool, 3> abWorkingShared{};
    for (std::size_t ch = 0; ch < 3 && !bOpen; ++ch)
        if ((abWorkingShared[ch] = b.working[ch].SharesWith(b.loaded[ch])))
            b.working[ch].Release();
    std::uint32_t n = 0;
    try {
        for (std::size_t ch = 0; ch < 3; ++ch) {
            if (bOpen) {
                decoded[ch].Allocate(nDecodeRoom);
            } else {
                b.loaded[ch].Grow(nMostSamples, rec.nSamples);
                decoded[ch].ViewFrom(b.loaded[ch], rec.nSamples);
            }
        }
        {
            const ProgressPart part(HeadersReadAt(state), 1.0);
            n = pReader->ReadData(state.aSlot, *pHeaders, decoded);
        }
        if (state.nFileKind == FileKind::MiniSeed && pHeaders->miniSeedLayout.bFloat) {
            const MiniSeedLayout& layout = pHeaders->miniSeedLayout;
            ReadMiniSeedValues(state.aSlot, *pHeaders, values);
            // A filled stretch has no value of the file: its count times the scale.
            for (const MiniSeedStretch& g : layout.gaps) {
                std::vector<double>& v = values[g.nChannel - 1];
                const std::uint64_t nEnd = std::min<std::uint64_t>(g.nFirst + g.nCount, v.size());
                for (std::uint64_t i = g.nFirst; i < nEnd; ++i)
                    v[i] = decoded[g.nChannel - 1][i] * layout.adScale[g.nChannel - 1];
            }
        }
        if (bOpen && state.window) {
            // Cut to the window: the samples before and after it go.
            const Instant start = StartOfDescription(desc);
            const WindowSamples cut = SamplesInWindow(start, desc.nSamplingRate, n, *state.window);
            bNothingInWindow = cut.nCount == 0;
            if (!bNothingInWindow && (cut.nFirst > 0 || cut.nCount < n)) {
                for (std::size_t ch = 0; ch < 3; ++ch) {
                    std::int32_t* p = decoded[ch].data();
                    std::copy(p + cut.nFirst, p + cut.nFirst + cut.nCount, p);
                    std::vector<double>& v = values[ch];
                    if (v.size() >= cut.nFirst + cut.nCount)
                        v = std::vector<double>(
                            v.begin() + static_cast<std::ptrdiff_t>(cut.nFirst),
                            v.begin() + static_cast<std::ptrdiff_t>(cut.nFirst + cut.nCount));
                }
                n = static_cast<std::uint32_t>(cut.nCount);
                const Instant newStart = InstantOfSample(
                    start, static_cast<std::int64_t>(cut.nFirst), desc.nSamplingRate);
                MoveDescriptionStart(preview.desc, newStart);
                if (state.nFileKind == FileKind::MiniSeed) {
                    MiniSeedLayout& layout = pHeaders->miniSeedLayout;
                    for (auto* pList : {&layout.gaps, &layout.overlaps, &layout.notFinite})
                        CutStretches(*pList, cut, newStart, layout.nRate);
                    layout.nStartUs = newStart.nMicroseconds;
                    layout.nSamples = n;
                }
            }
        }
        // The file's bytes are done with: gone before the display arrays are made.
        ReleaseFileBytes(state);
        const std::size_t nTotal = bOpen ? n : std::size_t{rec.nSamples} + n;
        for (std::size_t ch = 0; ch < 3; ++ch) {
            scaled[ch].Allocate(nTotal);
            plotted[ch].Allocate(nTotal + 1);
        }
    } catch (const std::bad_alloc&) {
        // A refused append gives back the room it grew `loaded` by.
        for (std::size_t ch = 0; ch < 3; ++ch) {
            decoded[ch].Release();
            scaled[ch].Release();
            plotted[ch].Release();
            if (!bOpen)
                b.loaded[ch].Shrink(aLoadedBefore[ch]);
            if (abWorkingShared[ch])
                b.working[ch].ShareWith(b.loaded[ch]);
        }
        state.bLoadOutOfMemory = true;
        return Refuse(state, frame, NotEnoughMemoryText(nPlannedBytes));
    } catch (const StepCancelled&) {
        for (std::size_t ch = 0; ch < 3; ++ch)
            if (abWorkingShared[ch])
                b.working[ch].ShareWith(b.loaded[ch]);
        throw;
    }

    if (bNothingInWindow)
        return Refuse(state, frame, kInvalidFile,
                      "the file holds no samples " + WindowText(*state.window));

    // The file is accepted: only now do the picks of the recording on screen go, so that a
    // refused or unreadable file costs the analyst nothing.
    if (removal == PickRemoval::OnAccept) {
        state.events.clear();
        state.nCurrentEvent = 0;
        state.triggers.clear();
        state.nCurrentTrigger = -1;
        RemoveAllPicks(state, frame);
    }

    if (bOpen) {
        rec.nStartDay = desc.nDay;
        rec.nStartMonth = desc.nMonth;
        rec.nStartYear = desc.nYear;
        rec.start =
            desc.start ? *desc.start
                       : InstantOfStoredStart(desc.nYear, desc.nMonth, desc.nDay, desc.nHour,
                                              desc.nMinute, desc.nSecond, desc.nMillisecond * 1000);
        rec.aChannelCode = desc.aChannelCode;
    }
    rec.nSamplingRate = desc.nSamplingRate;
    // An appended file with fewer channels fills the ones it lacks; the recording keeps its own.
    rec.nChannels = static_cast<std::uint8_t>(
        bOpen ? desc.nChannels : std::max<std::uint32_t>(rec.nChannels, desc.nChannels));
    // Always the file's own station, also none: a code of the recording before would put
    // its picks under the wrong station.
    rec.station = desc.station.substr(0, kMaxStationChars);
    frame.SetCaption("[" + desc.strCaption + "]");

    // The channels the file does not have get zeros, so nothing shown is left undefined.
    const std::size_t nFileChannels = std::min<std::size_t>(desc.nChannels, 3);
    if (bOpen) {
        // Decoded straight into what becomes `loaded`; `working` shares it (RefreshTraces).
        for (std::size_t ch = 0; ch < 3; ++ch) {
            if (ch >= nFileChannels)
                std::fill_n(decoded[ch].data(), n, 0);
            b.loaded[ch] = std::move(decoded[ch]);
        }
        rec.nSamples = n;
        state.filled.clear();
        state.overlapped.clear();
        for (std::size_t ch = 0; ch < 3; ++ch) {
            state.aUnits[ch] = ChannelUnits{};
            b.values[ch] = std::move(values[ch]);
        }
        if (state.nFileKind == FileKind::MiniSeed) {
            const MiniSeedLayout& layout = pHeaders->miniSeedLayout;
            state.filled = layout.gaps;
            state.overlapped = layout.overlaps;
            state.filled.insert(state.filled.end(), layout.notFinite.begin(),
                                layout.notFinite.end());
            for (std::size_t ch = 0; ch < 3; ++ch) state.aUnits[ch].dPerCount = layout.adScale[ch];
        }
    } else {
        for (std::size_t ch = nFileChannels; ch < 3; ++ch) std::fill_n(decoded[ch].data(), n, 0);
        const bool bMiniSeed = state.nFileKind == FileKind::MiniSeed;
        for (const auto* pList :
             {&pHeaders->miniSeedLayout.gaps, &pHeaders->miniSeedLayout.notFinite,
              &pHeaders->miniSeedLayout.overlaps})
            for (const MiniSeedStretch& g : *pList) {
                if (!bMiniSeed)
                    break;
                MiniSeedStretch moved = g;
                moved.nFirst += rec.nSamples;
                (pList == &pHeaders->miniSeedLayout.overlaps ? state.overlapped : state.filled)
                    .push_back(moved);
            }
        // The file's values continue those of the recording; a channel that had none takes
        // its counts times its scale for the part before.
        for (std::size_t ch = 0; ch < 3; ++ch) {
            if (b.values[ch].empty() && values[ch].empty())
                continue;
            std::vector<double>& all = b.values[ch];
            const double dScale = state.aUnits[ch].dPerCount;
            if (all.size() != rec.nSamples) {
                all.resize(rec.nSamples);
                for (std::uint32_t i = 0; i < rec.nSamples; ++i) all[i] = b.loaded[ch][i] * dScale;
            }
            if (values[ch].size() >= n)
                all.insert(all.end(), values[ch].begin(), values[ch].begin() + n);
            else
                for (std::uint32_t i = 0; i < n; ++i)
                    all.push_back(b.loaded[ch][rec.nSamples + i] * dScale);
        }
        for (std::uint32_t ch = desc.nChannels; ch < rec.nChannels; ++ch)
            state.filled.push_back({ch + 1, 0, rec.nSamples, n});
        rec.bAppendAllowed = false;
        rec.nSamples += n;
    }
    for (SampleArray& a : decoded) a.Release();  // the views into `loaded` of an append
    state.headers = std::move(*pHeaders);
    for (std::size_t ch = 0; ch < 3; ++ch) {
        b.raw[ch].Release();
        b.scaled[ch] = std::move(scaled[ch]);
        b.plotted[ch] = std::move(plotted[ch]);
    }

    StartViewOfNewRecording(state, frame);
    SetAmplitudeUnits(state.view, state.aUnits, rec.nChannels);
    ForgetPickHistory(state, frame);
    if (bOpen)
        rec.bAppendAllowed = true;
    rec.nSampleOffset = 0;

    state.filterMode = FilterMode::Normal;
    AttachResponses(state, frame, false);
    RefreshTraces(state, frame);
    if (!report.warnings.empty())
        frame.ShowMessageWithReason(kReadWithWarnings, WarningText(report.warnings));
    return true;
}

bool GuardedLoad(TremvikState& state, LoadingFrame& frame, LoadMode mode, PickRemoval removal) {
    std::uint64_t nPlannedBytes = 0;
    state.bLoadOutOfMemory = false;
    try {
        if (!LoadRecordingUnguarded(state, frame, mode, removal, nPlannedBytes))
            return false;
    } catch (const std::bad_alloc&) {
        // A small allocation of the readers or the view: the arrays were made, the memory is
        // still short by about as much.
        state.bLoadOutOfMemory = true;
        return Refuse(state, frame, NotEnoughMemoryText(nPlannedBytes));
    }
    if (mode == LoadMode::Open)
        OfferPicksBeside(state, frame);
    return true;
}

}  // namespace

namespace {

// Microseconds as seconds with no trailing zeros: "0.375", "0.000125".
std::string DecimalSeconds(std::int64_t nUs) {
    char sz[64];
    std::snprintf(sz, sizeof sz, "%lld.%06lld", static_cast<long long>(nUs / 1000000),
                  static_cast<long long>(nUs % 1000000));
    std::string text = sz;
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.')
        text.pop_back();
    return text;
}

}  // namespace

std::string NotEnoughMemoryText(std::uint64_t nBytes) {
    const std::uint64_t nMegabytes = (nBytes + (1u << 20) - 1) >> 20;
    return "Not enough memory to open this file (" + std::to_string(nMegabytes) + " MB needed).";
}

bool TakeKindFromContent(TremvikState& state, ShellFrame& frame, LoadMode mode) {
    std::size_t k = 0;
    while (k < 3 && !SlotTakesPart(state, k, mode)) ++k;
    if (k == 3)
        return true;
    const RecordingInfo& slot = state.aSlot[k];
    const KindReader* pDetected = DetectKindReader(slot.fileBytes.data(), FileBytesLength(slot));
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

bool LoadRecording(TremvikState& state, LoadingFrame& frame, LoadMode mode) {
    return GuardedLoad(state, frame, mode, PickRemoval::None);
}

bool ChooseFile(TremvikState& state, LoadingFrame& frame) {
    state.view.nMode = ModeNone;
    state.view.bCursorArmed = false;
    if (state.bFullInterface)
        frame.SetStatusText(0, "Select a file...");
    std::string path;
    if (!frame.ChooseFileDialog(state.nFileKind, path))
        return false;
    state.Recording().path = path;
    return true;
}

namespace {

// A file that is none of the kinds told by their first bytes, for a kind whose header lies
// within them, is refused from those bytes alone: a file of gigabytes costs no more than its
// header. The refusal and its reason are the reader's own; an ASCII file, which the reader
// judges by its last line, is refused by its first. True when the file may be read.
bool FirstBytesMayBeOfKind(TremvikState& state, ShellFrame& frame, std::size_t k, LoadMode mode) {
    const std::uint8_t nKind = state.nFileKind;
    const bool bTextOrRecords = nKind == FileKind::MiniSeed || nKind == FileKind::Ascii;
    if (nKind != FileKind::Native && nKind != FileKind::EarthData && !bTextOrRecords)
        return true;
    const KindReader* pReader = FindKindReader(nKind);
    FileSlots first;
    first[k].path = state.aSlot[k].path;
    std::string ignored;
    const std::size_t nProbe = bTextOrRecords ? kProbeBytes : kDetectionBytes;
    if (!pReader || !ReadFirstBytes(first[k].path, nProbe, first[k], &ignored))
        return true;  // the whole read says why it fails
    const std::size_t nHave = FileBytesLength(first[k]);
    const std::uint8_t* pHave = first[k].fileBytes.data();
    if (DetectKindReader(pHave, nHave))
        return true;
    ReadRequest request;
    if (bTextOrRecords) {
        // Neither of these kinds may take the file once it is whole, or its reader decides.
        const std::uint64_t nFileLength = FileSizeOf(first[k].path);
        if (!FirstBytesRuleOutMiniSeed(pHave, nHave, nFileLength) ||
            !FirstBytesRuleOutAscii(pHave, nHave, nFileLength))
            return true;
        if (nKind == FileKind::Ascii)
            return Refuse(state, frame, kInvalidFile,
                          "the first line is not a sample number and one to three values (lines "
                          "of whole numbers with blanks or tabs between them)");
        // The first record is refused as it would be in the whole file. The other files
        // stand as empty ones, so that the reason numbers the files as the whole read does.
        request = RequestFor(state, mode);
        for (std::size_t j = 0; j < 3; ++j)
            if (j != k && request.abSlotUsed[j]) {
                first[j].fileBytes.assign(1, 0);
                first[j].nFileLength = 0;
            }
    }
    HeaderRecords headers;
    ReadReport report;
    if (pReader->ReadHeaders(first, request, headers, report))
        return true;
    return Refuse(state, frame, kInvalidFile, report.strReason);
}

}  // namespace

std::uint64_t EstimatedLoadBytes(const TremvikState& state, LoadMode mode) {
    std::uint64_t nFileBytes = 0;
    std::size_t kFirst = 3;
    for (std::size_t k = 0; k < 3; ++k)
        if (SlotTakesPart(state, k, mode)) {
            nFileBytes += FileSizeOf(state.aSlot[k].path);
            kFirst = std::min(kFirst, k);
        }
    if (kFirst == 3)
        return nFileBytes;
    // The samples of the file's first bytes, scaled to its whole length.
    FileSlots first;
    RecordingInfo& slot = first[kFirst];
    if (!ReadFirstBytes(state.aSlot[kFirst].path, kProbeBytes, slot))
        return nFileBytes;
    const KindReader* pReader = DetectKindReader(slot.fileBytes.data(), FileBytesLength(slot));
    if (!pReader)
        pReader = FindKindReader(state.nFileKind);
    const std::uint64_t nProbed = slot.fileBytes.size();
    if (!pReader || nProbed == 0)
        return nFileBytes;
    slot.nFileLength = static_cast<std::uint32_t>(nProbed);
    ReadRequest request = RequestFor(state, mode);
    for (std::size_t k = 0; k < 3; ++k) request.abSlotUsed[k] = k == kFirst;
    HeaderRecords headers;
    ReadReport report;
    if (!pReader->ReadHeaders(first, request, headers, report))
        return nFileBytes;
    const RecordingDescription desc = pReader->Describe(first, headers);
    const double dScale = double(nFileBytes) / double(nProbed);
    const auto nNeeded =
        static_cast<std::uint64_t>(double(pReader->SamplesNeeded(first, headers)) * dScale + 0.5);
    const std::uint64_t nRoom = CapacityForRate(desc.nSamplingRate);
    const std::uint64_t nOld = state.Recording().nSamples;
    if (mode == LoadMode::Open)
        return PeakLoadBytes(nFileBytes, std::max(2 * nRoom, nNeeded), nNeeded);
    return PeakLoadBytes(nFileBytes, GrowthOfLoaded(state, nOld + std::max(nRoom, nNeeded)),
                         nOld + nNeeded);
}

bool ReadFileOfSlot(TremvikState& state, ShellFrame& frame, const std::string& path, LoadMode mode,
                    ReadRefusal& refusal) {
    state.bLoadOutOfMemory = false;
    refusal = ReadRefusal{};
    RecordingInfo& rec = state.Recording();
    rec.path = path;
    try {
        if (ReadWholeFile(path, rec, &refusal.strReason))
            return true;
        refusal.kind = RefusalKind::CannotRead;
        return false;
    } catch (const std::bad_alloc&) {
        refusal.kind = RefusalKind::NotEnoughMemory;
        state.bLoadOutOfMemory = true;
        ReleaseFileBytes(state);
        frame.ShowMessage(NotEnoughMemoryText(EstimatedLoadBytes(state, mode)));
        return false;
    }
}

bool ReadSlotFiles(TremvikState& state, ShellFrame& frame, LoadMode mode) {
    state.bLoadOutOfMemory = false;
    std::uint64_t nFileBytes = 0;
    std::uint64_t nAllBytes = 0;
    for (std::size_t k = 0; k < state.aSlot.size(); ++k)
        if (SlotTakesPart(state, k, mode))
            nAllBytes += FileSizeOf(state.aSlot[k].path);
    try {
        for (std::size_t k = 0; k < state.aSlot.size(); ++k) {
            if (!SlotTakesPart(state, k, mode))
                continue;
            RecordingInfo& slot = state.aSlot[k];
            std::string reason;
            const double dFrom = nAllBytes ? double(nFileBytes) / double(nAllBytes) : 0.0;
            nFileBytes += FileSizeOf(slot.path);
            const ProgressPart part(dFrom,
                                    nAllBytes ? double(nFileBytes) / double(nAllBytes) : 1.0);
            if (!FirstBytesMayBeOfKind(state, frame, k, mode))
                return false;
            if (!ReadWholeFile(slot.path, slot, &reason)) {
                ReleaseFileBytes(state);
                frame.ShowMessage(CannotReadMessage(slot.path, reason));
                return false;
            }
        }
    } catch (const std::bad_alloc&) {
        ReleaseFileBytes(state);
        state.bLoadOutOfMemory = true;
        return Refuse(state, frame, NotEnoughMemoryText(EstimatedLoadBytes(state, mode)));
    }
    return true;
}

std::string ShiftedChannelsText(const MiniSeedLayout& layout) {
    std::string text;
    for (const MiniSeedShift& shift : layout.shifts) {
        char sz[200];
        std::snprintf(
            sz, sizeof sz, "Channel %u is drawn %s s %s: its samples are not on channel %u's grid.",
            shift.nChannel, DecimalSeconds(shift.nUs < 0 ? -shift.nUs : shift.nUs).c_str(),
            shift.nUs < 0 ? "early" : "late", layout.nGridChannel);
        text += (text.empty() ? "" : " ") + std::string(sz);
    }
    return text;
}

bool StartLoad(TremvikState& state, LoadingFrame& frame, LoadMode mode) {
    return StartLoadWith(state, frame, mode, [mode](TremvikState& s, ShellFrame& f) {
        return ReadSlotFiles(s, f, mode) && TakeKindFromContent(s, f, mode);
    });
}

bool StartLoadWith(TremvikState& state, LoadingFrame& frame, LoadMode mode,
                   const SlotFilesReader& read) {
    const ProgressStep step(LoadStepName(state, mode));
    // A cancelled load leaves the slots' file marks as a load that never ran would.
    std::array<std::uint32_t, 3> aMarks;
    for (std::size_t k = 0; k < 3; ++k) aMarks[k] = state.aSlot[k].nFileLength;
    const std::uint8_t nKindBefore = state.nFileKind;
    try {
        {
            const ProgressPart part(0.0, kBytesRead);
            if (!read(state, frame))
                return false;
        }
        if (!GuardedLoad(state, frame, mode, PickRemoval::OnAccept)) {
            state.nFileKind = nKindBefore;
            return false;
        }
    } catch (const StepCancelled&) {
        ReleaseFileBytes(state);
        for (std::size_t k = 0; k < 3; ++k) state.aSlot[k].nFileLength = aMarks[k];
        state.nFileKind = nKindBefore;
        frame.SetStatusText(0, kCancelledStatus);
        return false;
    }
    frame.SetStatusText(1, " NORMAL");
    UpdateFilterChecks(state.filterMode, frame);
    frame.InvalidatePlot();
    const std::string shifted = state.nFileKind == FileKind::MiniSeed
                                    ? ShiftedChannelsText(state.headers.miniSeedLayout)
                                    : std::string();
    frame.SetStatusText(0, shifted.empty() ? "Ready" : shifted);
    return true;
}

}  // namespace tremvik
