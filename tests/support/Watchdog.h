// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <unistd.h>

namespace tremvik {

// Ends the test process (SIGALRM) when a call that must return at once blocks instead, so
// that a hang is a failed test rather than a stuck run.
class Watchdog {
public:
    explicit Watchdog(unsigned nSeconds) { ::alarm(nSeconds); }
    ~Watchdog() { ::alarm(0); }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;
};

}  // namespace tremvik
