// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

namespace tremvik {

// A file descriptor opened for reading that is closed with the object.
class ReadOnlyFile {
public:
    ReadOnlyFile() = default;
    explicit ReadOnlyFile(int fd) : m_fd(fd) {}
    ReadOnlyFile(ReadOnlyFile&& other) noexcept : m_fd(other.m_fd) { other.m_fd = -1; }
    ReadOnlyFile& operator=(ReadOnlyFile&& other) noexcept;
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;
    ~ReadOnlyFile();

    bool IsOpen() const { return m_fd >= 0; }
    int Descriptor() const { return m_fd; }
    // Reads up to nBytes, retrying short reads; the count read, or -1 with errno set.
    long long ReadUpTo(std::uint8_t* pBuffer, std::size_t nBytes) const;

private:
    int m_fd = -1;
};

// Why a path that exists is not a regular file ("It is a pipe, not a file."), or empty when
// it is one.
std::string NotARegularFileReason(unsigned int nMode);

// Opens the path for reading only when it is a regular file. A pipe, device or socket would
// block in open or read, so the path is checked before it is opened, opened without blocking,
// and what was opened is checked again. On failure the descriptor is closed and *pReason
// says why. *pnSize receives the file's size.
ReadOnlyFile OpenRegularFile(const std::string& path, std::string* pReason,
                             std::uint64_t* pnSize = nullptr);

// The path's state for a file that may be missing: true with bExists = false when there is
// nothing at the path, true with bExists = true for a regular file, false with the reason for
// anything else (a folder, a pipe, ...).
bool IsRegularOrAbsent(const std::string& path, bool& bExists, std::string* pReason = nullptr);

}  // namespace tremvik
