#include "core/base/WriteFileAtomically.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <system_error>

namespace tremvik {

bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string& reason) {
    if (path.empty()) {
        reason = "No file name was given.";
        return false;
    }
    std::random_device random;
    std::string temporary;
    std::FILE* pFile = nullptr;
    // "x": never opens a file that exists, so a name someone else holds is not overwritten.
    for (int nTry = 0; nTry < 16 && !pFile; ++nTry) {
        char szSuffix[32];
        std::snprintf(szSuffix, sizeof szSuffix, ".%08x.part", static_cast<unsigned>(random()));
        temporary = path + szSuffix;
        errno = 0;
        pFile = std::fopen(temporary.c_str(), "wbx");
        if (!pFile && errno != EEXIST)
            break;
    }
    if (!pFile) {
        reason = std::strerror(errno ? errno : EEXIST);
        return false;
    }
    errno = 0;
    const bool bWritten = std::fwrite(bytes.data(), 1, bytes.size(), pFile) == bytes.size() &&
                          std::fflush(pFile) == 0;
    const int nWriteError = errno;
    const bool bClosed = std::fclose(pFile) == 0;
    if (!bWritten || !bClosed) {
        reason = std::strerror(nWriteError ? nWriteError : errno ? errno : EIO);
        std::remove(temporary.c_str());
        return false;
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        reason = ec.message();
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace tremvik
