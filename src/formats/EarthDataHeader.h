#pragma once

#include <cstdint>
#include <string>

// The decoded header of an EarthData PR2 file. Filled in by CEarthData.
struct EarthDataHeader {
};
