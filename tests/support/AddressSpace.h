// SPDX-License-Identifier: GPL-3.0-or-later
// What the tests under an address-space limit (RLIMIT_AS) need to know of the process.
#pragma once

#include "support/ProcessStatus.h"

namespace tremvik {

// AddressSanitizer reserves terabytes of shadow space, so a limit on the address space
// cannot be tested in its build.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kSanitizerBuild = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kSanitizerBuild = true;
#else
inline constexpr bool kSanitizerBuild = false;
#endif
#else
inline constexpr bool kSanitizerBuild = false;
#endif

// The process's address space now (VmSize of /proc/self/status), 0 when it cannot be read.
inline long VmSizeKiB() {
    return StatusKiB("VmSize");
}

}  // namespace tremvik
