// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <limits>
#include <new>

#include "core/base/PathMessage.h"
#include "core/formats/RegularFile.h"
#include "core/loading/LoadingPipeline.h"

namespace tremvik {

namespace {

// Reads a file, whole or only its start, into a slot's bytes and length. Both readers open through
// OpenRegularFile, read into a local buffer and move it into the slot as the last step, so a
// failed read leaves the slot unchanged. Refusals go through Fail, which returns false and skips
// the text when the caller passed no reason string.
bool Fail(std::string* pReason, std::string_view reason) {
    if (pReason)
        *pReason = std::string(reason);
    return false;
}

}  // namespace

std::string CannotReadMessage(std::string_view path, std::string_view reason) {
    return PathMessage("Cannot read the file", path, reason);
}

bool ReadWholeFile(const std::string& path, RecordingInfo& slot, std::string* pReason) {
    if (path.empty())
        return Fail(pReason, "No file name was given.");
    if (path.size() > kMaxPathChars)
        return Fail(pReason, "The path is longer than 259 characters.");
    std::string reason;
    std::uint64_t nSize = 0;
    const ReadOnlyFile file = OpenRegularFile(path, &reason, &nSize);
    if (!file.IsOpen())
        return Fail(pReason, reason);
    // The slot's length has 32 bits: 4,294,967,295 bytes still pass, one more is refused.
    if (nSize > std::numeric_limits<std::uint32_t>::max())
        return Fail(pReason, "The file is larger than 4 GB.");

    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(nSize));
    const long long nRead = file.ReadUpTo(bytes.data(), bytes.size());
    if (nRead < 0)
        return Fail(pReason, std::strerror(errno));
    // The buffer was sized from the length at opening, so a shorter read would leave zeros at its
    // end that look like data.
    if (static_cast<std::uint64_t>(nRead) != bytes.size())
        return Fail(pReason, "The file became shorter while it was read.");

    slot.nFileLength = static_cast<std::uint32_t>(bytes.size());
    slot.fileBytes = std::move(bytes);
    return true;
}

bool ReadFirstBytes(const std::string& path, std::size_t nMax, RecordingInfo& slot,
                    std::string* pReason) {
    std::string reason;
    std::uint64_t nSize = 0;
    const ReadOnlyFile file = OpenRegularFile(path, &reason, &nSize);
    if (!file.IsOpen())
        return Fail(pReason, reason);
    // The smaller value is chosen in 64 bits before narrowing: with nMax 4096, a 10,000-byte file
    // gives 4096 bytes and a 300-byte file gives 300.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(std::min<std::uint64_t>(nSize, nMax)));
    const long long nRead = file.ReadUpTo(bytes.data(), bytes.size());
    if (nRead < 0)
        return Fail(pReason, std::strerror(errno));
    // Unlike the whole read, a short read is accepted here and the unused tail dropped.
    bytes.resize(static_cast<std::size_t>(nRead));
    // The length is held at the 32-bit maximum instead of wrapping, so a 5 GB file does not pass
    // for a 1 GB one.
    slot.nFileLength = static_cast<std::uint32_t>(std::min<std::uint64_t>(nSize, UINT32_MAX));
    slot.fileBytes = std::move(bytes);
    return true;
}

}  // namespace tremvik
