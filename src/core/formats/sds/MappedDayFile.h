// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/formats/ByteView.h"

namespace tremvik {

// A day file mapped into memory read-only: only the pages a window's records lie on are read
// from the disk.
class MappedDayFile {
public:
    MappedDayFile() = default;
    MappedDayFile(const MappedDayFile&) = delete;
    MappedDayFile& operator=(const MappedDayFile&) = delete;
    ~MappedDayFile();

    // False, with the reason, when the path is no regular file that can be read.
    bool Open(const std::string& path, std::string& reason);
    ByteView View() const { return ByteView(m_p, m_n); }

private:
    const std::uint8_t* m_p = nullptr;
    std::size_t m_n = 0;
};

}  // namespace tremvik
