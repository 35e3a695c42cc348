// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>

namespace tremvik {

// The way to the companion program's window. Absent companion: Send delivers nothing.
class CompanionLink {
public:
    virtual ~CompanionLink() = default;
    virtual void Send(std::uint32_t dwData, std::span<const std::uint8_t> data) = 0;
};

}  // namespace tremvik
