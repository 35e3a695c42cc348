// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/formats/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "core/base/Progress.h"

namespace tremvik {

ReadOnlyFile& ReadOnlyFile::operator=(ReadOnlyFile&& other) noexcept {
    // Without this test a self-assignment would close the descriptor it is about to keep.
    if (this != &other) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = other.m_fd;
        // The source gives up the descriptor, so that just one object closes it.
        other.m_fd = -1;
    }
    return *this;
}

ReadOnlyFile::~ReadOnlyFile() {
    if (m_fd >= 0)
        ::close(m_fd);
}

long long ReadOnlyFile::ReadUpTo(std::uint8_t* pBuffer, std::size_t nBytes) const {
    std::size_t nDone = 0;
    while (nDone < nBytes) {
        // Pieces of 16 MB, so that a long read shows its progress and can be cancelled.
        constexpr std::size_t kPiece = std::size_t{1} << 24;
        const std::size_t nAsk = std::min<std::size_t>(nBytes - nDone, kPiece);
        const ssize_t n = ::read(m_fd, pBuffer + nDone, nAsk);
        // A read interrupted by a signal is repeated from the same place. Another error gives -1,
        // even if earlier pieces have already filled part of the buffer.
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return -1;
        }
        // End of file: the count returned is then less than nBytes, which is not an error.
        if (n == 0)
            break;
        nDone += static_cast<std::size_t>(n);
        if (nBytes > kPiece)
            ReportProgress(nDone, nBytes);
    }
    return static_cast<long long>(nDone);
}

// Takes the st_mode value that stat or fstat delivers.
std::string NotARegularFileReason(unsigned int nMode) {
    if (S_ISREG(nMode))
        return {};
    if (S_ISDIR(nMode))
        return "It is a folder, not a file.";
    if (S_ISFIFO(nMode))
        return "It is a pipe, not a file.";
    if (S_ISSOCK(nMode))
        return "It is a socket, not a file.";
    if (S_ISCHR(nMode) || S_ISBLK(nMode))
        return "It is a device, not a file.";
    return "It is not a file.";
}

namespace {

// Returns false so that a caller can store the reason and fail in one statement; a null pReason
// drops the text.
bool Fail(std::string* pReason, std::string reason) {
    if (pReason)
        *pReason = std::move(reason);
    return false;
}

}  // namespace

ReadOnlyFile OpenRegularFile(const std::string& path, std::string* pReason, std::uint64_t* pnSize) {
    struct stat st {};
    // stat follows symbolic links, so a link to a regular file is accepted.
    if (::stat(path.c_str(), &st) != 0) {
        Fail(pReason, std::strerror(errno));
        return {};
    }
    if (!S_ISREG(st.st_mode)) {
        Fail(pReason, NotARegularFileReason(st.st_mode));
        return {};
    }
    // Non-blocking, in case the path was replaced by a pipe since the check.
    ReadOnlyFile file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (!file.IsOpen()) {
        Fail(pReason, std::strerror(errno));
        return {};
    }
    // Asks the open descriptor and not the path, so the type and the size belong to the very file
    // that will be read. The early returns below close it through the destructor of file.
    if (::fstat(file.Descriptor(), &st) != 0) {
        Fail(pReason, std::strerror(errno));
        return {};
    }
    if (!S_ISREG(st.st_mode)) {
        Fail(pReason, NotARegularFileReason(st.st_mode));
        return {};
    }
    // Reads of a regular file never block; the flag only mattered for the open.
    const int nFlags = ::fcntl(file.Descriptor(), F_GETFL);
    if (nFlags >= 0)
        ::fcntl(file.Descriptor(), F_SETFL, nFlags & ~O_NONBLOCK);
    if (pnSize)
        *pnSize = static_cast<std::uint64_t>(st.st_size);
    return file;
}

bool IsRegularOrAbsent(const std::string& path, bool& bExists, std::string* pReason) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        bExists = false;
        // ENOTDIR means that a part of the path before the last is no folder, so nothing can exist
        // there either. Other errors, such as a folder without search permission, leave the
        // question open and are failures, with bExists false.
        if (errno == ENOENT || errno == ENOTDIR)
            return true;
        return Fail(pReason, std::strerror(errno));
    }
    bExists = true;
    if (!S_ISREG(st.st_mode))
        return Fail(pReason, NotARegularFileReason(st.st_mode));
    return true;
}

}  // namespace tremvik
