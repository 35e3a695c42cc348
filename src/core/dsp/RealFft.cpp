// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/dsp/RealFft.h"

#include <fftw3.h>

#include <map>
#include <new>
#include <stdexcept>

#include "core/dsp/FftwPlanner.h"

namespace tremvik {

namespace {

// The plans of the run, one per length, never destroyed: RealFft objects hand them out.
fftw_plan PlanFor(std::size_t nPoints) {
    FftwPlannerLock planner;
    // Reachable to the end, so that no thread's transform outlives its plan.
    static auto& plans = *new std::map<std::size_t, fftw_plan>;
    if (auto it = plans.find(nPoints); it != plans.end())
        return it->second;
    double* pIn = fftw_alloc_real(nPoints);
    fftw_complex* pOut = fftw_alloc_complex(nPoints / 2 + 1);
    // ESTIMATE keeps planning fast and the results the same from run to run; UNALIGNED lets
    // Forward take any arrays.
    // Its transforms run one to a thread of the pool already.
    fftw_plan plan = pIn && pOut ? fftw_plan_dft_r2c_1d(static_cast<int>(nPoints), pIn, pOut,
                                                        FFTW_ESTIMATE | FFTW_UNALIGNED)
                                 : nullptr;
    fftw_free(pIn);
    fftw_free(pOut);
    if (!plan)
        throw std::bad_alloc();
    plans.emplace(nPoints, plan);
    return plan;
}

}  // namespace

RealFft::RealFft(std::size_t nPoints)
    : m_nPoints(nPoints),
      m_pPlan(nPoints > 0 ? PlanFor(nPoints) : throw std::invalid_argument("RealFft of 0 points")) {
}

void RealFft::Forward(const double* pIn, std::complex<double>* pOut) const {
    // r2c transforms leave their input alone unless told otherwise.
    fftw_execute_dft_r2c(static_cast<fftw_plan>(m_pPlan), const_cast<double*>(pIn),
                         reinterpret_cast<fftw_complex*>(pOut));
}

}  // namespace tremvik
