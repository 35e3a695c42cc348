// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/view/PictureFile.h"

#include <QBuffer>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSvgGenerator>

#include "core/view/ImageFormat.h"

namespace tremvik {

namespace {

// Renders a picture in memory as PNG, SVG or PDF and only then puts the finished bytes on disk.
// WritePictureFile picks one of three painters by format; each sets up its own paint device on a
// shared QBuffer and runs the caller's `paint` on it. The target path is not touched until
// painting has succeeded, so a failed painting leaves an existing file as it was.
bool PaintPng(QBuffer& buffer, QSize size, const std::function<void(QPainter&)>& paint) {
    QImage image(size, QImage::Format_RGB32);
    if (image.isNull())
        return false;  // no memory for its pixels
    // A new QImage has uninitialised pixels, so whatever `paint` leaves uncovered would otherwise
    // show garbage.
    image.fill(Qt::white);
    QPainter painter;
    if (!painter.begin(&image))
        return false;
    paint(painter);
    if (!painter.end())
        return false;
    return image.save(&buffer, "PNG");
}

bool PaintSvg(QBuffer& buffer, QSize size, const std::function<void(QPainter&)>& paint) {
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(size);
    // With the view box equal to the size, one unit of painter coordinates is one pixel of the
    // picture.
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setTitle(QStringLiteral("Tremvik"));
    QPainter painter;
    if (!painter.begin(&svg))
        return false;
    paint(painter);
    // The generator writes its document out when painting ends, so the buffer must still be open
    // here.
    return painter.end();
}

bool PaintPdf(QBuffer& buffer, QSize size, const std::function<void(QPainter&)>& paint) {
    QPdfWriter pdf(&buffer);
    // One point per pixel: the page is the picture's size, without margins.
    pdf.setResolution(72);
    pdf.setPageSize(QPageSize(QSizeF(size), QPageSize::Point));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    pdf.setCreator(QStringLiteral("Tremvik"));
    pdf.setTitle(QStringLiteral("Tremvik"));
    QPainter painter;
    if (!painter.begin(&pdf))
        return false;
    paint(painter);
    return painter.end();
}

}  // namespace

bool WritePictureFile(const QString& path, ImageFormat format, QSize size,
                      const std::function<void(QPainter&)>& paint, bool* pNoMemory) {
    if (pNoMemory)
        *pNoMemory = false;
    // A zero or negative width or height fails here with *pNoMemory still false, unlike a painting
    // failure below.
    if (size.isEmpty())
        return false;
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    bool bPainted = false;
    switch (format) {
        case ImageFormat::Png:
            bPainted = PaintPng(buffer, size, paint);
            break;
        case ImageFormat::Svg:
            bPainted = PaintSvg(buffer, size, paint);
            break;
        case ImageFormat::Pdf:
            bPainted = PaintPdf(buffer, size, paint);
            break;
    }
    buffer.close();
    if (!bPainted) {
        if (pNoMemory)
            *pNoMemory = true;
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Returning without commit() discards the temporary file QSaveFile writes to, so a short write
    // never replaces the old file.
    if (file.write(buffer.data()) != buffer.data().size())
        return false;
    return file.commit();
}

}  // namespace tremvik
