// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/mainwindow/MainStatusBar.h"

#include <QFontMetrics>
#include <QLabel>

#include <algorithm>
#include <cmath>

#include "core/picking/Picks.h"

namespace tremvik {

namespace {

// The widest texts of the status panes that cut them otherwise: a pick time in status panes 5 and 6
// (110 pixels), a sample number of ten digits in status pane 4 (its part is made that wide at the
// bar's font) and the longest prompt in status pane 0.
constexpr const char* kWidestPickTime = " S = 23:59:59.999";
constexpr const char* kWidestSampleNumber = " x = 2147483647";

// Whether the text fits a framed, left-aligned label of the given width in that font
// (a framed label indents its text by half an x).
bool Fits(const QFont& font, const QLabel& label, int nWidth, const QString& text) {
    const QFontMetrics metrics(font);
    const int nIndent = metrics.horizontalAdvance(QLatin1Char('x')) / 2;
    return metrics.horizontalAdvance(text) <= nWidth - 2 * label.frameWidth() - nIndent;
}

// The font stepped down from `font` until the text fits nWidth pixels of the label whole (the
// part edges are set by the bar's width, so a wide system font would cut digits off).
QFont StepDownToFit(QFont font, const QLabel& label, int nWidth, const QString& text) {
    while (!Fits(font, label, nWidth, text)) {
        if (font.pixelSize() > 0) {
            if (font.pixelSize() <= 8)
                break;
            font.setPixelSize(font.pixelSize() - 1);
        } else {
            if (font.pointSizeF() <= 6.0)
                break;
            font.setPointSizeF(font.pointSizeF() - 0.5);
        }
    }
    return font;
}

}  // namespace

QString MainStatusBar::WidestText(int nPane) {
    switch (nPane) {
        case 0:
            return QString::fromLatin1(PickText::PromptP.data(),
                                       static_cast<qsizetype>(PickText::PromptP.size()));
        case 4:
            return QLatin1String(kWidestSampleNumber);
        case 5:
        case 6:
            return QLatin1String(kWidestPickTime);
        default:
            return {};
    }
}

MainStatusBar::MainStatusBar(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("MainStatusBar"));
    setFixedHeight(kHeight);
    setAutoFillBackground(true);
    for (int i = 0; i < 8; ++i) {
        auto* pLabel = new QLabel(this);
        pLabel->setFrameShape(QFrame::Panel);
        pLabel->setFrameShadow(QFrame::Sunken);
        pLabel->setTextFormat(Qt::PlainText);
        pLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        pLabel->setObjectName(QStringLiteral("StatusPane%1").arg(i));
        m_aPane[i] = pLabel;
    }
    // The bar's font is the one in which a pick time fits; the prompt and the sample number
    // step further down in their own parts only.
    const QFont font =
        StepDownToFit(this->font(), *m_aPane[5], kPaneRight[5] - kPaneRight[4], WidestText(5));
    setFont(font);
    PlaceParts();
}

std::array<int, 8> MainStatusBar::PartRights(int nBarWidth, int nReadoutWidth) {
    std::array<int, 8> aWidth{};
    const double dScale = nBarWidth > 0 ? nBarWidth / 1280.0 : 1.0;
    for (int i = 0; i < 8; ++i) {
        const int nBase = kPaneRight[i] - (i == 0 ? 0 : kPaneRight[i - 1]);
        aWidth[i] = static_cast<int>(std::lround(nBase * dScale));
    }
    aWidth[4] = std::max(aWidth[4], nReadoutWidth);
    // A bar too narrow for all of them takes the room from the prompt's part.
    int nSum = 0;
    for (int w : aWidth) nSum += w;
    if (nBarWidth > 0 && nSum > nBarWidth)
        aWidth[0] = std::max(aWidth[0] - (nSum - nBarWidth), 100);
    std::array<int, 8> aRight{};
    int nRight = 0;
    for (int i = 0; i < 8; ++i) aRight[i] = nRight += aWidth[i];
    aRight[7] = std::max(aRight[7], nBarWidth);
    return aRight;
}

int MainStatusBar::NeededWidth(int nPane, const QString& text) const {
    const QFontMetrics metrics(font());
    const int nIndent = metrics.horizontalAdvance(QLatin1Char('x')) / 2;
    return metrics.horizontalAdvance(text) + 2 * m_aPane[nPane]->frameWidth() + nIndent + 1;
}

void MainStatusBar::resizeEvent(QResizeEvent* pEvent) {
    QWidget::resizeEvent(pEvent);
    PlaceParts();
}

void MainStatusBar::SetScreenWidth(int nWidth) {
    m_nScreenWidth = nWidth > 0 ? nWidth : 1280;
    PlaceParts();
}

void MainStatusBar::PlaceParts() {
    std::array<int, 8> aRight =
        PartRights(m_nScreenWidth, NeededWidth(4, QLatin1String(kWidestSampleNumber)));
    aRight[7] = std::max(aRight[7], width());
    int nLeft = 0;
    for (int i = 0; i < 8; ++i) {
        m_aPane[i]->setGeometry(nLeft, 2, aRight[i] - nLeft, kHeight - 2);
        nLeft = aRight[i];
    }
    // The prompt and the largest sample numbers step down in their own parts only.
    for (int nPane : {0, 4}) {
        const QFont own =
            StepDownToFit(font(), *m_aPane[nPane], m_aPane[nPane]->width(), WidestText(nPane));
        m_aPane[nPane]->setFont(own);
    }
}

}  // namespace tremvik
