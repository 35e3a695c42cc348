#pragma once

#include <cstdint>
#include <string>

// What CMiniSeed decodes from one MiniSEED channel file.
struct MiniSeedChannelInfo {
};
