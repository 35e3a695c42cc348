// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace tremvik {

// An owned array of 32-bit counts. Allocate() does not zero-fill: the large sample arrays
// are overwritten at once by the readers and copies, so filling them first only costs time.
// Two arrays may share one block (ShareWith): `working` shares `loaded` until the filter gives
// it samples of its own, so an unfiltered recording is held once. Whoever writes an array
// that may be shared makes it its own first (Allocate).
class SampleArray {
public:
    SampleArray() = default;
    SampleArray(SampleArray&&) noexcept = default;
    SampleArray& operator=(SampleArray&&) noexcept = default;

    void Allocate(std::size_t nEntries);  // fresh contents are unspecified
    void AllocateZeroed(std::size_t nEntries);
    void Release();
    // Makes this array the same block as `other`; writes through either change both.
    void ShareWith(const SampleArray& other);
    bool SharesWith(const SampleArray& other) const { return m_p && m_p == other.m_p; }
    // This array becomes entries nFrom.. of `other`'s block (a reader decoding into the end
    // of a recording); `other` keeps the block alive and may not grow meanwhile.
    void ViewFrom(const SampleArray& other, std::size_t nFrom);
    // Keeps the first nKeep entries and makes room for nEntries in all (never shrinks). An
    // array that shares its block with no other grows it in place. Throws std::bad_alloc and
    // keeps the array as it was when there is no room.
    void Grow(std::size_t nEntries, std::size_t nKeep);
    // Keeps the first nEntries entries and gives the rest of the block back to the system
    // (never grows): undoes a Grow whose use was refused. A block shared with another array
    // keeps its size.
    void Shrink(std::size_t nEntries);

    std::size_t size() const { return m_nSize; }
    bool empty() const { return m_nSize == 0; }
    std::int32_t* data() { return m_p.get(); }
    const std::int32_t* data() const { return m_p.get(); }
    std::int32_t& operator[](std::size_t i) { return m_p[i]; }
    std::int32_t operator[](std::size_t i) const { return m_p[i]; }
    std::int32_t* begin() { return m_p.get(); }
    std::int32_t* end() { return m_p.get() + m_nSize; }
    const std::int32_t* begin() const { return m_p.get(); }
    const std::int32_t* end() const { return m_p.get() + m_nSize; }

private:
    std::shared_ptr<std::int32_t[]> m_p;
    std::size_t m_nSize = 0;
};

}  // namespace tremvik
