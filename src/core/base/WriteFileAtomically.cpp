// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/base/WriteFileAtomically.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace tremvik {

namespace {

// Symbolic links followed at most, as the kernel does (ELOOP beyond).
constexpr int kMaxLinks = 40;

// While it lives, a write beyond the file size limit fails with EFBIG instead of ending the
// process by SIGXFSZ.
class IgnoreFileSizeSignal {
public:
    IgnoreFileSizeSignal() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        m_bSet = ::sigaction(SIGXFSZ, &ignore, &m_previous) == 0;
    }
    ~IgnoreFileSizeSignal() {
        if (m_bSet)
            ::sigaction(SIGXFSZ, &m_previous, nullptr);
    }
    IgnoreFileSizeSignal(const IgnoreFileSizeSignal&) = delete;
    IgnoreFileSizeSignal& operator=(const IgnoreFileSizeSignal&) = delete;

private:
    struct sigaction m_previous {};
    bool m_bSet = false;
};

bool Fail(std::string& reason, int nError) {
    reason = std::strerror(nError ? nError : EIO);
    return false;
}

// The file a chain of symbolic links ends at (which need not exist yet).
bool FinalTarget(const std::string& path, std::string& target, int& nError) {
    std::filesystem::path at = path;
    for (int nHops = 0; nHops <= kMaxLinks; ++nHops) {
        struct stat st {};
        if (::lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            target = at.string();
            return true;
        }
        char szLink[4096];
        const ssize_t n = ::readlink(at.c_str(), szLink, sizeof szLink - 1);
        if (n < 0) {
            nError = errno;
            return false;
        }
        const std::filesystem::path link(std::string(szLink, static_cast<std::size_t>(n)));
        at = link.is_absolute() ? link : at.parent_path() / link;
    }
    nError = ELOOP;
    return false;
}

bool WriteAll(int fd, std::string_view bytes, int& nError) {
    std::size_t nDone = 0;
    while (nDone < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + nDone, bytes.size() - nDone);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            nError = n < 0 ? errno : ENOSPC;
            return false;
        }
        nDone += static_cast<std::size_t>(n);
    }
    return true;
}

// The folder's entry for the renamed file on disk too; not every file system can do this.
void SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// A file with other hard links: renaming would split them, so the content goes into the file
// itself, and only once its size is known to be allowed and its blocks to be there.
bool WriteInPlace(const std::string& target, std::string_view bytes, std::string& reason) {
    rlimit limit{};
    if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
        bytes.size() > limit.rlim_cur)
        return Fail(reason, EFBIG);
    const int fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return Fail(reason, errno);
    int nError = 0;
    if (!bytes.empty() && ::fallocate(fd, 0, 0, static_cast<off_t>(bytes.size())) != 0 &&
        errno != EOPNOTSUPP && errno != ENOSYS && errno != EINVAL)
        nError = errno;
    if (!nError)
        WriteAll(fd, bytes, nError);
    if (!nError && ::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0)
        nError = errno;
    if (!nError && ::fsync(fd) != 0 && errno != EINVAL)
        nError = errno;
    if (::close(fd) != 0 && !nError)
        nError = errno;
    return nError ? Fail(reason, nError) : true;
}

}  // namespace

bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string& reason) {
    if (path.empty()) {
        reason = "No file name was given.";
        return false;
    }
    const IgnoreFileSizeSignal ignoreSignal;
    std::string target;
    int nError = 0;
    if (!FinalTarget(path, target, nError))
        return Fail(reason, nError);
    struct stat st {};
    const bool bExists = ::stat(target.c_str(), &st) == 0;
    if (bExists && S_ISDIR(st.st_mode))
        return Fail(reason, EISDIR);
    if (bExists && !S_ISREG(st.st_mode)) {
        reason = "It is not a regular file.";
        return false;
    }
    if (bExists && st.st_nlink > 1)
        return WriteInPlace(target, bytes, reason);

    // A short name, so that a name near the file system's limit still leaves room for it.
    std::string folder = std::filesystem::path(target).parent_path().string();
    if (folder.empty())
        folder = ".";
    std::string temporary = folder + "/.tvk-XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return Fail(reason, errno);
    if (bExists) {
        // Owner first: a change of owner clears the set-id bits that the mode then restores;
        // an owner or group the process may not give keeps them off.
        mode_t mode = st.st_mode & 07777;
        if (::fchown(fd, st.st_uid, st.st_gid) != 0) {
            mode &= ~S_ISUID;
            if (::fchown(fd, static_cast<uid_t>(-1), st.st_gid) != 0)
                mode &= ~S_ISGID;
        }
        ::fchmod(fd, mode);
    } else {
        // As a newly created file would be: readable and writable as the umask allows.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd, 0666 & ~mask);
    }
    if (WriteAll(fd, bytes, nError) && ::fsync(fd) != 0 && errno != EINVAL)
        nError = errno;
    if (::close(fd) != 0 && !nError)
        nError = errno;
    if (nError || ::rename(temporary.c_str(), target.c_str()) != 0) {
        if (!nError)
            nError = errno;
        ::unlink(temporary.c_str());
        return Fail(reason, nError);
    }
    SyncFolder(folder);
    return true;
}

}  // namespace tremvik
