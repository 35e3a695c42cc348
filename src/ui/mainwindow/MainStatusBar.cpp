#include "ui/mainwindow/MainStatusBar.h"

#include <QFontMetrics>
#include <QLabel>

namespace tremvik {

namespace {

// The widest text the narrowest time part carries (parts 5 and 6 are 110 pixels wide).
constexpr const char* kWidestPickTime = " S = 23:59:59.999";

// Whether the text fits a framed, left-aligned label of the given width in that font
// (a framed label indents its text by half an x).
bool Fits(const QFont& font, const QLabel& label, int nWidth, const QString& text) {
    const QFontMetrics metrics(font);
    const int nIndent = metrics.horizontalAdvance(QLatin1Char('x')) / 2;
    return metrics.horizontalAdvance(text) <= nWidth - 2 * label.frameWidth() - nIndent;
}

}  // namespace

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
        pLabel->setObjectName(QStringLiteral("StatusPart%1").arg(i));
        m_aPart[i] = pLabel;
    }
    // The parts keep their fixed edges, so a wide system font would cut the pick times'
    // milliseconds off: step the font down until a pick time fits whole.
    const QString widest = QLatin1String(kWidestPickTime);
    const int nPickWidth = kPartRight[5] - kPartRight[4];
    QFont font = this->font();
    while (!Fits(font, *m_aPart[5], nPickWidth, widest)) {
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
    setFont(font);
    PlaceParts();
}

void MainStatusBar::resizeEvent(QResizeEvent* pEvent) {
    QWidget::resizeEvent(pEvent);
    PlaceParts();
}

void MainStatusBar::PlaceParts() {
    int nLeft = 0;
    for (int i = 0; i < 8; ++i) {
        m_aPart[i]->setGeometry(nLeft, 2, kPartRight[i] - nLeft, kHeight - 2);
        nLeft = kPartRight[i];
    }
}

}  // namespace tremvik
