// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>

#include "ui/mainwindow/MainToolBar.h"

using namespace tremvik;

namespace {

// Pixels that are not fully transparent.
int InkedPixels(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += qAlpha(image.pixel(x, y)) > 0;
    return n;
}

// Every button shows its drawing: a missing file or a missing SVG plugin leaves it blank.
TEST(ToolBarIcons, EveryButtonHasADrawnIcon) {
    for (const ToolButtonEntry& button : MainToolBarButtons()) {
        if (button.nId == 0)
            continue;
        const QIcon icon = ToolIcon(button.nId);
        ASSERT_FALSE(icon.isNull()) << button.tip.toStdString();
        const QImage image = icon.pixmap(32, 32).toImage();
        ASSERT_EQ(image.size(), QSize(32, 32)) << button.tip.toStdString();
        EXPECT_GT(InkedPixels(image), 40) << button.tip.toStdString();
    }
}

}  // namespace
