// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <complex>
#include <cstddef>
#include <span>
#include <vector>

#include "core/base/LargePageAllocator.h"

namespace tremvik {

// A long real filter applied through transforms of L = 2 N points. Each trace rides as N
// complex points (its even samples the real parts, its odd ones the imaginary), and the N
// points are transformed in four steps as a matrix of rows × columns: transforms down the
// columns, then along each row (where the two halves of the real spectrum are separated,
// multiplied by the filter and joined again before the row goes back), then down the columns
// again. Every step works on pieces that fit in the cache, so a transform of millions of
// points costs a few passes over memory instead of one per stage.
struct FourStepLayout {
    std::size_t nPoints = 0;                            // N = rows × columns
    std::size_t nRows = 0;                              // the columns' transform length
    std::size_t nColumns = 0;                           // the rows' transform length
    std::size_t Length() const { return 2 * nPoints; }  // L, the real series' length
};

// The smallest layout of at least nMinPoints whose rows and columns are each 2^a times 1, 3,
// 5 or 7 (the lengths FFTW transforms fastest), with rows well below columns so that a tile of
// columns stays in the cache.
FourStepLayout FourStepLayoutAtLeast(std::size_t nMinPoints);

// The filter at the bins 0 to N of the real series (fs k / L), bin k = r + rows × c at element
// r × columns + c, and bin N last; the scale of the inverse transform (1 / L) is the
// spectrum's to carry.
struct FourStepSpectrum {
    FourStepLayout layout;
    // N + 1 values, as pairs of doubles (the layout std::complex guarantees): left unset until
    // written, where a vector of complex would first be zeroed on one thread.
    LargePageVector<double> parts;

    void Allocate() { parts.resize(2 * (layout.nPoints + 1)); }
    std::complex<double>* Values() { return reinterpret_cast<std::complex<double>*>(parts.data()); }
    const std::complex<double>* Values() const {
        return reinterpret_cast<const std::complex<double>*>(parts.data());
    }
};
inline std::size_t BinOfElement(const FourStepLayout& layout, std::size_t e) {
    return e == layout.nPoints ? e : e / layout.nColumns + layout.nRows * (e % layout.nColumns);
}

// One trace of the n samples filtered: (samples[j] − dOffset) × w[j], where w rises through
// adEdge over the first adEdge.size() samples, falls through it mirrored over the last, and
// is 1 between; the n results go to pOut.
struct FourStepTrace {
    std::span<const double> samples;
    double dOffset = 0.0;
    double* pOut = nullptr;
};

// Filters traces of the same length n (at most N), zero-padded to L, circularly with the
// spectrum, all on the cores at once. Throws std::bad_alloc, before any work, when memory
// runs short.
void FourStepFilterTraces(const FourStepSpectrum& spectrum, std::span<const double> adEdge,
                          std::span<const FourStepTrace> traces);

}  // namespace tremvik
