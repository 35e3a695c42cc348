// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace tremvik {

// Writes the bytes to a temporary file beside `path`, flushes it to disk, then renames it over
// `path`: a write that cannot complete leaves any earlier file as it was. An earlier file keeps
// its mode and, where the process may set them, its owner and group; a symbolic link is written
// through to the file it names and stays a link. A file with more than one hard link is written
// in place once the new content is known to fit, so that every link sees the new content. On
// failure `reason` says why and no temporary file is left.
bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string& reason);

}  // namespace tremvik
