/*
 * Reads a whole file into a slot and words the reason when it cannot. ReadWholeFile checks the
 * path, measures the file by seeking to its end and reads that many bytes. The slot is written
 * only after the full read, so a failure leaves its earlier contents in place.
 */
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <new>

#include "core/workflow/LoadingPipeline.h"

namespace tremvik {

namespace {

bool Fail(std::string* pReason, std::string_view reason) {
    if (pReason)
        *pReason = std::string(reason);
    return false;
}

}  // namespace

std::string CannotReadMessage(std::string_view path, std::string_view reason) {
    std::string text = "Cannot read the file \"";
    text += path;
    text += "\":\r\n";
    text += reason;
    return text;
}

bool ReadWholeFile(const std::string& path, RecordingInfo& slot, std::string* pReason) {
    if (path.empty())
        return Fail(pReason, "No file name was given.");
    if (path.size() > kMaxPathChars)
        return Fail(pReason, "The path is longer than 259 characters.");
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec))
        return Fail(pReason, "It is a folder, not a file.");

    // Cleared so that an error left by an earlier call is not reported as the reason fopen failed.
    errno = 0;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!f)
        return Fail(pReason, errno ? std::strerror(errno) : "It cannot be opened.");
    if (std::fseek(f.get(), 0, SEEK_END) != 0)
        return Fail(pReason, std::strerror(errno));
    const long nEnd = std::ftell(f.get());
    if (nEnd < 0)
        return Fail(pReason, std::strerror(errno));
    // The slot keeps the length in 32 bits, so 4294967295 bytes is the longest file accepted.
    if (static_cast<unsigned long long>(nEnd) > std::numeric_limits<std::uint32_t>::max())
        return Fail(pReason, "The file is larger than 4 GB.");
    std::rewind(f.get());

    // An empty file passes: 0 bytes are asked for, 0 are read, and the slot gets length 0.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(nEnd));
    const std::size_t nRead = std::fread(bytes.data(), 1, bytes.size(), f.get());
    if (nRead != bytes.size())
        return Fail(pReason, std::ferror(f.get()) ? std::strerror(errno)
                                                  : "The file became shorter while it was read.");

    // The length is taken before the move below, which hands the buffer over to the slot.
    slot.nFileLength = static_cast<std::uint32_t>(bytes.size());
    slot.pFileBytes = std::move(bytes);
    slot.bFileRead = 1;
    return true;
}

}  // namespace tremvik
