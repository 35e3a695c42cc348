// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/view/ImageFormat.h"

#include <algorithm>
#include <cctype>

namespace tremvik {

namespace {

// Chooses the image format from a path's ending. Only the path's characters are lowered, so
// suffixes must be passed in lower case.
bool EndsWithNoCase(std::string_view text, std::string_view suffix) {
    // The length test must come first: it keeps the start of the compared tail inside the text.
    return text.size() >= suffix.size() &&
           std::equal(suffix.begin(), suffix.end(), text.end() - suffix.size(), [](char s, char t) {
               return s == std::tolower(static_cast<unsigned char>(t));
           });
}

}  // namespace

std::optional<ImageFormat> ImageFormatOfPath(std::string_view path) {
    if (EndsWithNoCase(path, ".png"))
        return ImageFormat::Png;
    if (EndsWithNoCase(path, ".svg"))
        return ImageFormat::Svg;
    if (EndsWithNoCase(path, ".pdf"))
        return ImageFormat::Pdf;
    // The caller gets no default format.
    return std::nullopt;
}

std::string UnknownImageTypeMessage(std::string_view path) {
    return "Cannot write an image as " + std::string(path) +
           ": the name must end in .png, .svg or .pdf.";
}

}  // namespace tremvik
