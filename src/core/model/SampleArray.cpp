// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/model/SampleArray.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <new>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace tremvik {

namespace {

// Large sample arrays are touched whole right after they are made: huge pages where the
// system offers them cut the page faults of a 30-minute recording by a factor of 500.
void AdviseHugePages(void* p, std::size_t nBytes) {
#ifdef __linux__
    constexpr std::uintptr_t kHuge = 2u << 20;
    if (nBytes < 2 * kHuge)
        return;
    const auto begin = (reinterpret_cast<std::uintptr_t>(p) + kHuge - 1) & ~(kHuge - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(p) + nBytes) & ~(kHuge - 1);
    if (end > begin)
        ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
    (void)p;
    (void)nBytes;
#endif
}

// Blocks come from malloc so that a sole owner can grow one with realloc, which moves the
// pages of a large block instead of copying them. A block handed on by realloc is no longer
// this deleter's to free.
struct FreeBlock {
    bool bHandedOn = false;
    void operator()(std::int32_t* p) const {
        if (!bHandedOn)
            std::free(p);
    }
};

std::size_t BytesFor(std::size_t nEntries) {
    if (nEntries > std::numeric_limits<std::size_t>::max() / sizeof(std::int32_t))
        throw std::bad_alloc();
    return std::max<std::size_t>(nEntries, 1) * sizeof(std::int32_t);
}

}  // namespace

void SampleArray::Allocate(std::size_t nEntries) {
    Release();  // the old block goes first, so that the two are never held at once
    auto* p = static_cast<std::int32_t*>(std::malloc(BytesFor(nEntries)));
    if (!p)
        throw std::bad_alloc();
    m_p = std::shared_ptr<std::int32_t[]>(p, FreeBlock{});
    m_nSize = nEntries;
    AdviseHugePages(p, nEntries * sizeof(std::int32_t));
}

void SampleArray::AllocateZeroed(std::size_t nEntries) {
    Release();
    auto* p = static_cast<std::int32_t*>(
        std::calloc(std::max<std::size_t>(nEntries, 1), sizeof(std::int32_t)));
    if (!p)
        throw std::bad_alloc();
    m_p = std::shared_ptr<std::int32_t[]>(p, FreeBlock{});
    m_nSize = nEntries;
}

void SampleArray::ViewFrom(const SampleArray& other, std::size_t nFrom) {
    nFrom = std::min(nFrom, other.m_nSize);
    m_p = std::shared_ptr<std::int32_t[]>(other.m_p, other.m_p.get() + nFrom);
    m_nSize = other.m_nSize - nFrom;
}

void SampleArray::ShareWith(const SampleArray& other) {
    m_p = other.m_p;
    m_nSize = other.m_nSize;
}

void SampleArray::Release() {
    m_p.reset();
    m_nSize = 0;
}

void SampleArray::Grow(std::size_t nEntries, std::size_t nKeep) {
    if (nEntries <= m_nSize)
        return;
    FreeBlock* pDeleter = m_p ? std::get_deleter<FreeBlock>(m_p) : nullptr;
    if (pDeleter && m_p.use_count() == 1) {
        // Ours alone: grown in place or moved by the system, never held twice.
        void* p = std::realloc(m_p.get(), BytesFor(nEntries));
        if (!p)
            throw std::bad_alloc();  // the old block is untouched
        pDeleter->bHandedOn = true;
        m_p = std::shared_ptr<std::int32_t[]>(static_cast<std::int32_t*>(p), FreeBlock{});
        m_nSize = nEntries;
        AdviseHugePages(p, nEntries * sizeof(std::int32_t));
        return;
    }
    SampleArray grown;
    grown.Allocate(nEntries);
    std::copy_n(m_p.get(), std::min(nKeep, m_nSize), grown.data());
    *this = std::move(grown);
}

void SampleArray::Shrink(std::size_t nEntries) {
    if (nEntries >= m_nSize)
        return;
    FreeBlock* pDeleter = m_p ? std::get_deleter<FreeBlock>(m_p) : nullptr;
    if (!pDeleter || m_p.use_count() != 1)
        return;
    void* p = std::realloc(m_p.get(), BytesFor(nEntries));
    if (!p)
        return;  // the block stays as it was, and still ours
    pDeleter->bHandedOn = true;
    m_p = std::shared_ptr<std::int32_t[]>(static_cast<std::int32_t*>(p), FreeBlock{});
    m_nSize = nEntries;
}

}  // namespace tremvik
