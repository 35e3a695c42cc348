// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <map>

namespace tremvik {

// Command id -> handler. Menu items and toolbar buttons whose id has no handler stay greyed.
class CommandTable {
public:
    using Handler = std::function<void()>;
    void Add(int nId, Handler handler);
    bool Has(int nId) const;
    bool Run(int nId) const;  // false when the id has no handler

private:
    std::map<int, Handler> m_handlers;
};

}  // namespace tremvik
