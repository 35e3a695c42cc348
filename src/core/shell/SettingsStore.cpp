// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/shell/SettingsStore.h"

namespace tremvik {

namespace {

// Holds the one store pointer that all settings calls go through, starting at a stand-by store
// that finds nothing and reports each write as failed.
class NoStore final : public SettingsStore {
public:
    std::optional<std::vector<std::uint8_t>> Query(std::string_view, std::string_view) override {
        return std::nullopt;
    }
    bool SetNumber(std::string_view, std::string_view, std::uint32_t) override { return false; }
    bool SetText(std::string_view, std::string_view, std::string_view) override { return false; }
};

NoStore g_noStore;
SettingsStore* g_pStore = &g_noStore;

}  // namespace

SettingsStore& ActiveSettingsStore() {
    return *g_pStore;
}

void InstallSettingsStore(SettingsStore* pStore) {
    // Null brings the stand-by store back, so g_pStore always points to something.
    g_pStore = pStore ? pStore : &g_noStore;
}

}  // namespace tremvik
