// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "core/picking/CompanionLink.h"

namespace tremvik {

// The companion's window "QuorsaDlgClass" as a local server in the user's private runtime
// folder. Each message is one frame on a fresh connection: dwData and cbData as 32-bit
// little-endian numbers, then the cbData bytes. Without the server nothing is delivered or
// reported, and no call waits longer than 200 ms.
class QtCompanionLink final : public CompanionLink {
public:
    static constexpr int kTimeoutMs = 200;

    void Send(std::uint32_t dwData, std::span<const std::uint8_t> data) override;

    // <runtime folder>/QuorsaDlgClass; empty when the runtime folder is unknown.
    static QString ServerPath();
    // <runtime folder>/<name>; empty when the runtime folder is unknown.
    static QString RuntimePath(const QString& name);
};

}  // namespace tremvik
