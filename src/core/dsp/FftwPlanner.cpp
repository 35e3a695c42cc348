// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/dsp/FftwPlanner.h"

#include <fftw3.h>

namespace tremvik {

namespace {

std::mutex& PlannerMutex() {
    static std::mutex m;
    return m;
}

}  // namespace

FftwPlannerLock::FftwPlannerLock() : m_lock(PlannerMutex()) {
    static const bool bThreads = fftw_init_threads() != 0;
    m_bThreads = bThreads;
}

void FftwPlannerLock::PlanWithThreads(int nThreads) {
    if (m_bThreads)
        fftw_plan_with_nthreads(nThreads < 1 ? 1 : nThreads);
}

}  // namespace tremvik
