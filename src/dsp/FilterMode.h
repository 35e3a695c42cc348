/*
 * Selects whether the traces are shown plain or filtered.
 */
#pragma once

#include <cstdint>

enum class FilterMode : std::uint8_t { Normal = 0, Filter = 1 };
