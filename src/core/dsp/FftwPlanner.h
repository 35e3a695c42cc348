// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <mutex>

namespace tremvik {

// FFTW's planner is not thread-safe: every plan of the program is made while one of these is
// held. Plans are single-threaded; long transforms share their pieces out on the program's
// own pool (FourStepFilter), executing plans on new arrays from any thread.
class FftwPlannerLock {
public:
    FftwPlannerLock();

private:
    std::unique_lock<std::mutex> m_lock;
};

}  // namespace tremvik
