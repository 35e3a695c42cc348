// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/formats/KindReader.h"
#include "core/formats/ReadRefusal.h"
#include "core/model/HeaderRecords.h"
#include "core/model/MiniSeedLayout.h"
#include "core/model/RecordingInfo.h"

namespace tremvik {

class ShellFrame;
struct TremvikState;
class LoadingFrame;

// The open-file dialog for the current FileKind; true when a file was chosen, which is then
// in `path` of slot 1.
bool ChooseFile(TremvikState& state, LoadingFrame& frame);

// Reads the whole file into the slot. False, with the reason in `strReason`, when it cannot
// be read; the slot is then unchanged.
bool ReadWholeFile(const std::string& path, RecordingInfo& slot, std::string* pReason = nullptr);

// The file's first nMax bytes (fewer for a shorter file) into the slot; nFileLength is the
// whole file's length. False with the reason as ReadWholeFile gives it.
bool ReadFirstBytes(const std::string& path, std::size_t nMax, RecordingInfo& slot,
                    std::string* pReason = nullptr);
// The message for a file that cannot be read.
std::string CannotReadMessage(std::string_view path, std::string_view reason);

// Reads the file of every slot the load uses; false (message shown) when one cannot be read.
bool ReadSlotFiles(TremvikState& state, ShellFrame& frame, LoadMode mode);

// Reads `path` whole into slot 1 (also its path) for a load of the given mode, inside the
// memory guard of every open: false with a refusal of kind CannotRead and its reason when it
// cannot be read (no message shown); false with kind NotEnoughMemory when its bytes do not
// fit, the "Not enough memory..." refusal then shown.
bool ReadFileOfSlot(TremvikState& state, ShellFrame& frame, const std::string& path, LoadMode mode,
                    ReadRefusal& refusal);

// The bytes a load of the slots' files would hold at its peak (their bytes, the recording's
// arrays and the display arrays), worked out from the files' first bytes and sizes before
// they are read; the files' sizes alone when their first bytes do not tell.
std::uint64_t EstimatedLoadBytes(const TremvikState& state, LoadMode mode);

// After the files are read: the kind of the load from their content (the table of kinds).
// Opening takes the detected kind; appending refuses a file of another kind than the
// recording's. False when refused (the message has been shown).
bool TakeKindFromContent(TremvikState& state, ShellFrame& frame, LoadMode mode);

// Open or Append from the chosen slot paths: removes the picks, reads, loads, and reports.
// True when the file became the recording (or was appended to it).
bool StartLoad(TremvikState& state, LoadingFrame& frame, LoadMode mode);

// As StartLoad, the slots' files put in place by `read` (false: refused, its message shown).
using SlotFilesReader = std::function<bool(TremvikState&, ShellFrame&)>;
bool StartLoadWith(TremvikState& state, LoadingFrame& frame, LoadMode mode,
                   const SlotFilesReader& read);

// A load's files as their reader sees them, before any sample is decoded.
struct LoadPreview {
    const KindReader* pReader = nullptr;
    std::unique_ptr<HeaderRecords> pHeaders;
    RecordingDescription desc;
    ReadReport report;
};
// The first half of LoadRecording: reads the headers of the files already in the slots and
// checks them, touching nothing of the recording in memory. False when refused: the message
// has been shown and the slots' file bytes released.
bool PreviewLoad(TremvikState& state, LoadingFrame& frame, LoadMode mode, LoadPreview& preview);

// Decodes the files already read into the slots and makes them the recording in memory.
// False when the file is refused; its message has been shown and the recording in memory,
// its description and the header records are as they were.
bool LoadRecording(TremvikState& state, LoadingFrame& frame, LoadMode mode);

// Sampling rate, date and time of a recording description; shows the message and returns
// false when one is out of range.
// A MiniSEED recording may have any whole rate from 1 to 1000 samples per second; the other
// kinds have the recorder's own rates.
bool CheckRecording(const RecordingInfo& info, int nHour, int nMinute, int nSecond,
                    ShellFrame& frame, bool bAnyWholeRate = false);

inline constexpr std::string_view kInvalidFile = "Invalid file!";
// The refusal of a file whose arrays cannot be made: nBytes in megabytes, rounded up.
// What status part 0 says once after a MiniSEED load whose channels are not all on one grid:
// "Channel 3 is drawn 0.375 s late: its samples are not on channel 1's grid."; empty when
// they are.
std::string ShiftedChannelsText(const MiniSeedLayout& layout);

std::string NotEnoughMemoryText(std::uint64_t nBytes);
inline constexpr std::string_view kReadWithWarnings =
    "The file was read, but some of its data are doubtful or could not be decoded.";

}  // namespace tremvik
