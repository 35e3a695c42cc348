// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/loading/OpenArchive.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <new>

#include "core/base/PathMessage.h"
#include "core/base/Progress.h"
#include "core/formats/ByteView.h"
#include "core/formats/FileBytes.h"
#include "core/formats/sds/DayFileRange.h"
#include "core/formats/sds/SdsArchive.h"
#include "core/formats/sds/SdsWindowRecords.h"
#include "core/loading/LoadingFrame.h"
#include "core/loading/LoadingPipeline.h"
#include "core/loading/SetUpFullInterface.h"
#include "core/model/TremvikState.h"

namespace tremvik {

namespace {

// Gathers the records of a time window from an archive's day files into one byte buffer and opens
// that buffer as a single MiniSEED recording. OpenArchiveWindow hands ReadArchiveWindow to
// StartLoadWith as the step that fills the slots. Day files inside the window are read first, and
// the day before is read only for streams whose first day does not cover the window's start.
// Patterns, window and warnings travel to the load through the shared state, and the warnings are
// cleared once it ends.
std::string StreamList(const std::vector<std::string>& streams) {
    std::string text;
    for (const std::string& s : streams) text += (text.empty() ? "" : ", ") + s;
    return text;
}

std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& s : lines) text += (text.empty() ? "" : "\n") + s;
    return text;
}

// Reads one day file and takes its records of the window; false when it cannot be read (a
// warning then says why).
bool TakeDayFile(const SdsDayFile& day, const TimeWindow& window, std::vector<std::uint8_t>& out,
                 std::vector<std::string>& warnings, SdsDayFileRecords& taken) {
    std::vector<std::uint8_t> file;
    std::string reason;
    if (!ReadDayFileRange(day.path, day.code, window, file, reason)) {
        warnings.push_back(day.path + ": " + reason + "; it is left out");
        return false;
    }
    taken = TakeWindowRecords(ByteView(file.data(), file.size()), day.path, day.code, window, out,
                              warnings);
    // A file without waveform records still counts as read, so the caller has to look at nTaken to
    // know whether anything was added.
    if (taken.nWaveform == 0)
        warnings.push_back(day.path + ": " + taken.strFault + "; it is left out");
    return true;
}

}  // namespace

std::string CannotOpenArchiveMessage(const std::string& root, const std::string& reason) {
    return PathMessage("Cannot open the archive", root, reason);
}

// The records collect in a local buffer, so a refusal leaves the slots, the file kind and the
// window as they were; only the old source warnings are already gone.
bool ReadArchiveWindow(TremvikState& state, ShellFrame& frame, const ArchiveWindow& archive) {
    state.sourceWarnings.clear();
    std::error_code ec;
    if (!std::filesystem::is_directory(archive.root, ec)) {
        frame.ShowMessage(
            CannotOpenArchiveMessage(archive.root, std::filesystem::exists(archive.root, ec)
                                                       ? "It is not a folder."
                                                       : "The folder does not exist."));
        return false;
    }
    const std::vector<SdsDayFile> days =
        SdsDayFilesOfWindow(archive.root, archive.streams, archive.window);
    std::vector<std::string> warnings;
    std::vector<std::uint8_t> bytes;
    // Per stream: whether its first day in the window starts late (or is missing), so that the
    // last record of the day before may reach into the window.
    std::map<std::string, bool> needsDayBefore;
    // Each stream with a day file in the window starts as needing the day before. A stream without
    // one gets no entry, and the second pass reads its day before as well.
    for (const SdsDayFile& d : days)
        if (!d.bDayBefore)
            needsDayBefore.emplace(d.code, true);
    bool bAny = false;
    // Rounding down keeps a negative start in its own day: -1 microsecond belongs to day -1, where
    // plain division would give day 0.
    const std::int64_t nFirstDay =
        FloorDiv(archive.window.start.nMicroseconds, kMicrosecondsPerDay);
    try {
        std::size_t nDone = 0;
        // The days of the window first, so that the day before is read only where needed.
        for (const bool bBefore : {false, true})
            for (const SdsDayFile& d : days) {
                if (d.bDayBefore != bBefore)
                    continue;
                // Counted before the skip below, so a day before that is not needed still advances
                // the progress: three files report 0, 1 and 2 of 3.
                ReportProgress(nDone++, days.size());
                if (bBefore) {
                    const auto it = needsDayBefore.find(d.code);
                    if (it != needsDayBefore.end() && !it->second)
                        continue;
                    std::vector<std::string> ignored;  // the day before is no part of the window
                    SdsDayFileRecords taken;
                    TakeDayFile(d, archive.window, bytes, ignored, taken);
                    bAny = bAny || taken.nTaken > 0;
                    continue;
                }
                SdsDayFileRecords taken;
                if (!TakeDayFile(d, archive.window, bytes, warnings, taken))
                    continue;
                bAny = bAny || taken.nTaken > 0;
                // For a window starting at 00:00:00, a first start of 00:00:00 clears the need,
                // while 00:00:03 leaves it set, since the previous day's last record may fill
                // those three seconds.
                if (taken.nWaveform > 0 && d.nDay == nFirstDay &&
                    taken.nFirstStartUs <= archive.window.start.nMicroseconds)
                    needsDayBefore[d.code] = false;
            }
        // The slot keeps its length in 32 bits, so a larger buffer would be cut short by the cast
        // further down.
        if (bytes.size() > UINT32_MAX) {
            frame.ShowMessage(NotEnoughMemoryText(bytes.size()));
            return false;
        }
    } catch (const std::bad_alloc&) {
        // The buffer is declared outside the try, so its size is still known here: with 100 MB
        // gathered, the message is given 200 MB.
        state.bLoadOutOfMemory = true;
        frame.ShowMessage(NotEnoughMemoryText(bytes.size() * 2));
        return false;
    }
    // True for an empty list too. Records from the day before alone do not save the load: without
    // a day file of the window itself it is refused.
    const bool bNoDayFile =
        std::all_of(days.begin(), days.end(), [](const SdsDayFile& d) { return d.bDayBefore; });
    if (bNoDayFile || !bAny) {
        const std::string when =
            IsoText(archive.window.start) + " to " + IsoText(archive.window.end);
        const std::string text = CannotOpenArchiveMessage(
            archive.root, bNoDayFile ? "It holds no day file of " + StreamList(archive.streams) +
                                           " from " + when + "."
                                     : "Its day files of " + StreamList(archive.streams) +
                                           " hold no records from " + when + ".");
        if (warnings.empty())
            frame.ShowMessage(text);
        else
            frame.ShowMessageWithReason(text, Lines(warnings));
        return false;
    }
    state.nFileKind = FileKind::MiniSeed;
    for (std::size_t k = 0; k < state.aSlot.size(); ++k) {
        state.aSlot[k].bNotChosen = k != 0;
        // Swapping with an empty vector gives the old buffer's memory back, which clear() would
        // not do.
        std::vector<std::uint8_t>().swap(state.aSlot[k].fileBytes);
    }
    RecordingInfo& slot = state.Recording();
    slot.path = archive.root;
    // The length is taken before the move, which hands the buffer's contents to the slot.
    slot.nFileLength = static_cast<std::uint32_t>(bytes.size());
    slot.fileBytes = std::move(bytes);
    state.channelPatterns = archive.streams;
    // Here one slot holds all the streams, so channels are picked by pattern and not by slot as in
    // the channel file import.
    state.bChannelsBySlot = false;
    state.window = archive.window;
    state.sourceWarnings = std::move(warnings);
    return true;
}

bool OpenArchiveWindow(TremvikState& state, LoadingFrame& frame, const ArchiveWindow& archive) {
    SetUpFullInterface(state, frame);
    const std::uint8_t nKindBefore = state.nFileKind;
    state.Recording().path = archive.root;  // "Reading ROOT" while it reads
    const bool bOk = StartLoadWith(
        state, frame, LoadMode::Open,
        [&archive](TremvikState& s, ShellFrame& f) { return ReadArchiveWindow(s, f, archive); });
    if (!bOk)
        state.nFileKind = nKindBefore;
    // These warnings belong to this load only; the next one must not show them again.
    state.sourceWarnings.clear();
    return bOk;
}

}  // namespace tremvik
