// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/model/RecordingInfo.h"

namespace tremvik {

// A read-only window on a file in memory. Every accessor checks its range: a read that would
// reach past the end yields 0 (or an empty text), so a damaged file can never be read beyond.
class ByteView {
public:
    ByteView() = default;
    ByteView(const std::uint8_t* p, std::size_t n) : m_p(p), m_n(p ? n : 0) {}

    // The slot's file: never more than the bytes actually held, whatever nFileLength says.
    static ByteView OfFile(const RecordingInfo& info) {
        return ByteView(info.fileBytes.data(),
                        std::min<std::size_t>(info.nFileLength, info.fileBytes.size()));
    }

    std::size_t size() const { return m_n; }
    const std::uint8_t* data() const { return m_p; }
    bool Has(std::size_t nOffset, std::size_t nCount) const {
        return nOffset <= m_n && nCount <= m_n - nOffset;
    }

    std::uint8_t U8(std::size_t nOffset) const { return Has(nOffset, 1) ? m_p[nOffset] : 0; }
    std::uint16_t U16Le(std::size_t nOffset) const {
        if (!Has(nOffset, 2))
            return 0;
        return static_cast<std::uint16_t>(m_p[nOffset] | (m_p[nOffset + 1] << 8));
    }
    std::uint32_t U32Le(std::size_t nOffset) const {
        if (!Has(nOffset, 4))
            return 0;
        return LoadU32Le(m_p + nOffset);
    }
    std::int32_t I32Le(std::size_t nOffset) const {
        return static_cast<std::int32_t>(U32Le(nOffset));
    }

    // Bytes from nOffset up to (not including) the first NUL, at most nMax of them.
    std::string TextUpToNul(std::size_t nOffset, std::size_t nMax) const {
        std::string text;
        for (std::size_t i = 0; i < nMax && Has(nOffset + i, 1); ++i) {
            const std::uint8_t b = m_p[nOffset + i];
            if (b == 0)
                break;
            text.push_back(static_cast<char>(b));
        }
        return text;
    }
    // Exactly nCount bytes (fewer at the end of the file), NULs included.
    std::string Bytes(std::size_t nOffset, std::size_t nCount) const {
        if (nOffset >= m_n)
            return {};
        nCount = std::min(nCount, m_n - nOffset);
        return std::string(reinterpret_cast<const char*>(m_p + nOffset), nCount);
    }

    // Unchecked: the caller has checked the range.
    static std::uint32_t LoadU32Le(const std::uint8_t* p) {
        return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
               (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
    }

private:
    const std::uint8_t* m_p = nullptr;
    std::size_t m_n = 0;
};

}  // namespace tremvik
