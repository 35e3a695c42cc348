#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/formats/KindReader.h"
#include "core/model/HeaderRecords.h"
#include "core/model/RecordingInfo.h"

namespace tremvik {

struct TremvikState;
class MainFrame;

// The open-file dialog for the current FileKind; true when a file was chosen, which is then
// in `szSelectedPath` and in `path` of slot 1.
bool ChooseFile(TremvikState& state, MainFrame& frame);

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
bool ReadSlotFiles(TremvikState& state, MainFrame& frame, LoadMode mode);

// After the files are read: the kind of the load from their content (the table of kinds).
// Opening takes the detected kind; appending refuses a file of another kind than the
// recording's. False when refused (the message has been shown).
bool TakeKindFromContent(TremvikState& state, MainFrame& frame, LoadMode mode);

// Open or Append from the chosen slot paths: removes the picks, reads, loads, and reports.
// True when the file became the recording (or was appended to it).
bool StartLoad(TremvikState& state, MainFrame& frame, LoadMode mode);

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
bool PreviewLoad(TremvikState& state, MainFrame& frame, LoadMode mode, LoadPreview& preview);

// Decodes the files already read into the slots and makes them the recording in memory.
// False when the file is refused; its message has been shown and the recording in memory,
// its description and the header records are as they were.
bool LoadRecording(TremvikState& state, MainFrame& frame, LoadMode mode);

// Sampling rate, date and time of a recording description; shows the message and returns
// false when one is out of range.
// A MiniSEED recording may have any whole rate from 1 to 1000 samples per second; the other
// kinds have the recorder's own rates.
bool CheckRecording(const RecordingInfo& info, int nHour, int nMinute, int nSecond,
                    MainFrame& frame, bool bAnyWholeRate = false);

inline constexpr std::string_view kInvalidFile = "Invalid file!";
// The refusal of a file whose arrays cannot be made: nBytes in megabytes, rounded up.
std::string NotEnoughMemoryText(std::uint64_t nBytes);
inline constexpr std::string_view kReadWithWarnings =
    "The file was read, but some of its data are doubtful or could not be decoded.";

}  // namespace tremvik
