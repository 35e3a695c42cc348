// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <mutex>

namespace tremvik {

// FFTW's planner is not thread-safe and its thread count is global state: every plan of the
// program is made while one of these is held, with the thread count set for that plan.
class FftwPlannerLock {
public:
    FftwPlannerLock();
    // Whether FFTW's threads could be started (the plans then may share a transform's work).
    bool ThreadsAvailable() const { return m_bThreads; }
    // The threads the next plan made under this lock may use (1 when threads are unavailable).
    void PlanWithThreads(int nThreads);

private:
    std::unique_lock<std::mutex> m_lock;
    bool m_bThreads = false;
};

}  // namespace tremvik
