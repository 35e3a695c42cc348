// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tremvik {

// Pictures of the plot area and of whole windows, chosen by the file's extension.
enum class ImageFormat { Png, Svg, Pdf };

// The format of ".png", ".svg" or ".pdf" (in any case); none for any other name.
std::optional<ImageFormat> ImageFormatOfPath(std::string_view path);

// "Cannot write an image as %s: the name must end in .png, .svg or .pdf."
std::string UnknownImageTypeMessage(std::string_view path);

}  // namespace tremvik
