#pragma once

#include <cstdint>
#include <string>

// What the ASCII reader takes from an ASCII file's name and text. Filled in by CAscii.
struct AsciiHeader {
};
