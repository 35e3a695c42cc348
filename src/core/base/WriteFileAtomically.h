#pragma once

#include <string>
#include <string_view>

namespace tremvik {

// Writes the bytes to a temporary file beside `path`, then renames it over `path`: a write
// that cannot complete leaves any earlier file as it was. On failure `reason` says why.
bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string& reason);

}  // namespace tremvik
