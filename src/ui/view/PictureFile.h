// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSize>
#include <QString>

#include <functional>

class QPainter;

namespace tremvik {

enum class ImageFormat;

// Writes a picture of the given size as PNG, SVG or PDF, painted by `paint` (the same code
// that paints the window), never taken from the screen. The file is replaced whole or not at
// all; false when it cannot be written, with *pNoMemory (when given) set when the picture
// itself could not be made (no memory for its pixels, its painter or its encoding).
bool WritePictureFile(const QString& path, ImageFormat format, QSize size,
                      const std::function<void(QPainter&)>& paint, bool* pNoMemory = nullptr);

}  // namespace tremvik
