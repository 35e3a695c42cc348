// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tremvik {

// Registry access as the program's settings need it: each call opens the key, does one value
// and closes it again; nothing is cached. Goes to ActiveSettingsStore().
class SettingsPaths {
public:
    bool ReadNumber(std::string_view key, std::string_view name, std::uint32_t& nOut);
    bool ReadText(std::string_view key, std::string_view name, std::string& strOut);
    bool WriteNumber(std::string_view key, std::string_view name, std::uint32_t nValue);
    bool WriteText(std::string_view key, std::string_view name, std::string_view text);
};

// Shown when a dialog's settings could not be written (a full disk, a lock held elsewhere).
inline constexpr std::string_view kSettingsNotSaved = "The settings could not be saved.";

namespace RegKey {
inline constexpr std::string_view Colors = "Software\\Halvern\\Tremvik\\Colors";
inline constexpr std::string_view Labels = "Software\\Halvern\\Tremvik\\Labels";
inline constexpr std::string_view Filter = "Software\\Halvern\\Tremvik\\Filter";
inline constexpr std::string_view Spectrum = "Software\\Halvern\\Tremvik\\Spectrum";
inline constexpr std::string_view Picks = "Software\\Halvern\\Tremvik\\Picks";
inline constexpr std::string_view View = "Software\\Halvern\\Tremvik\\View";
inline constexpr std::string_view Archive = "Software\\Halvern\\Tremvik\\Archive";
inline constexpr std::string_view Triggers = "Software\\Halvern\\Tremvik\\Triggers";
inline constexpr std::string_view Parameters = "Software\\Tremvik\\Parameters";
inline constexpr std::string_view Magnitude = "Software\\Halvern\\Tremvik\\Magnitude";
inline constexpr std::string_view Units = "Software\\Halvern\\Tremvik\\Units";
inline constexpr std::string_view Sensitivity = "Software\\Halvern\\Tremvik\\Sensitivity";
}  // namespace RegKey

}  // namespace tremvik
