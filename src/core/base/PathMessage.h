// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace tremvik {

// "<lead> \"<path>\":\r\n<reason>", the form of the messages that name a file that failed.
inline std::string PathMessage(std::string_view lead, std::string_view path,
                               std::string_view reason) {
    std::string text(lead);
    text += " \"";
    text += path;
    text += "\":\r\n";
    text += reason;
    return text;
}

}  // namespace tremvik
