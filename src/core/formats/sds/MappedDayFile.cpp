// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/formats/sds/MappedDayFile.h"

#include <sys/mman.h>

#include <cerrno>
#include <cstring>

#include "core/formats/RegularFile.h"

namespace tremvik {

// Holds a day file as a read-only memory mapping: Open makes it, View hands out its bytes and the
// destructor removes it. A view must therefore not outlive its object.
MappedDayFile::~MappedDayFile() {
    if (m_p)
        ::munmap(const_cast<std::uint8_t*>(m_p), m_n);
}

bool MappedDayFile::Open(const std::string& path, std::string& reason) {
    std::uint64_t nSize = 0;
    const ReadOnlyFile file = OpenRegularFile(path, &reason, &nSize);
    if (!file.IsOpen())
        return false;
    // mmap refuses a length of 0, so an empty file is left unmapped.
    if (nSize == 0)
        return true;  // an empty view: no records
    if (nSize > SIZE_MAX / 2) {
        reason = "The file is too large.";
        return false;
    }
    // The mapping stays valid after the descriptor is closed.
    void* p = ::mmap(nullptr, static_cast<std::size_t>(nSize), PROT_READ, MAP_PRIVATE,
                     file.Descriptor(), 0);
    if (p == MAP_FAILED) {
        reason = std::strerror(errno);
        return false;
    }
    m_p = static_cast<const std::uint8_t*>(p);
    m_n = static_cast<std::size_t>(nSize);
    return true;
}

}  // namespace tremvik
