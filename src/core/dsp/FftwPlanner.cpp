// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/dsp/FftwPlanner.h"

namespace tremvik {

namespace {

// Each FftwPlannerLock holds this one mutex, created on first use, until it is destroyed.
std::mutex& PlannerMutex() {
    static std::mutex m;
    return m;
}

}  // namespace

FftwPlannerLock::FftwPlannerLock() : m_lock(PlannerMutex()) {}

}  // namespace tremvik
