// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <complex>
#include <cstddef>

namespace tremvik {

// FFTW's real-to-complex transform of n points (any n >= 1). The plan of each length is made
// once per run and shared; making plans is serialised (FFTW's planner is not thread-safe),
// transforms run on any thread at once.
class RealFft {
public:
    // Throws std::invalid_argument for 0 points, std::bad_alloc when FFTW cannot plan.
    explicit RealFft(std::size_t nPoints);

    std::size_t Points() const { return m_nPoints; }
    std::size_t Bins() const { return m_nPoints / 2 + 1; }

    // Bins 0 .. n/2 of the unnormalised transform of pIn[0 .. n) into pOut[0 .. n/2]; pIn is
    // left unchanged. The arrays must not overlap; they need no particular alignment.
    void Forward(const double* pIn, std::complex<double>* pOut) const;

private:
    std::size_t m_nPoints;
    void* m_pPlan;  // fftw_plan, owned by the shared cache
};

}  // namespace tremvik
