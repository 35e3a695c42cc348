// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/shell/CommandTable.h"

#include <utility>

namespace tremvik {

// Keeps one handler per command id: adding an id again replaces its handler, and the lookups never
// insert, so asking changes nothing.
void CommandTable::Add(int nId, Handler handler) {
    m_handlers[nId] = std::move(handler);
}

bool CommandTable::Has(int nId) const {
    return m_handlers.count(nId) != 0;
}

bool CommandTable::Run(int nId) const {
    auto it = m_handlers.find(nId);
    if (it == m_handlers.end())
        return false;
    it->second();
    return true;
}

}  // namespace tremvik
