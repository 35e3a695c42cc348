/*
 * Owns a resizable buffer of 32-bit samples and its entry count.
 */
#include "recording/SampleArray.h"

#include <algorithm>

void SampleArray::Allocate(std::size_t nEntries)
{
    m_p = std::make_unique_for_overwrite<std::int32_t[]>(nEntries);
    m_nSize = nEntries;
}

void SampleArray::AllocateZeroed(std::size_t nEntries)
{
    m_p = std::make_unique<std::int32_t[]>(nEntries);
    m_nSize = nEntries;
}

void SampleArray::Release()
{
    m_p.reset();
    m_nSize = 0;
}

// Never shrinks, and leaves entries past the kept ones uninitialised. With 100 entries held,
// Grow(250, 400) copies only 100.
void SampleArray::Grow(std::size_t nEntries, std::size_t nKeep)
{
    if (nEntries <= m_nSize)
        return;
    auto p = std::make_unique_for_overwrite<std::int32_t[]>(nEntries);
    std::copy_n(m_p.get(), std::min(nKeep, m_nSize), p.get());
    m_p = std::move(p);
    m_nSize = nEntries;
}
