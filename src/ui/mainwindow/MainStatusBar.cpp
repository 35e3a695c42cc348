#include "ui/mainwindow/MainStatusBar.h"

#include <QFontMetrics>
#include <QLabel>

#include "core/picking/Picks.h"

namespace tremvik {

namespace {

// The widest texts of the status panes that cut them otherwise: a pick time in status panes 5 and 6
// (110 pixels), a sample number of ten digits in status pane 4 (75 pixels) and the longest prompt
// in status pane 0.
constexpr const char* kWidestPickTime = " S = 23:59:59.999";
constexpr const char* kWidestSampleNumber = " x = 2147483647";

// Whether the text fits a framed, left-aligned label of the given width in that font
// (a framed label indents its text by half an x).
bool Fits(const QFont& font, const QLabel& label, int nWidth, const QString& text) {
    const QFontMetrics metrics(font);
    const int nIndent = metrics.horizontalAdvance(QLatin1Char('x')) / 2;
    return metrics.horizontalAdvance(text) <= nWidth - 2 * label.frameWidth() - nIndent;
}

// The font stepped down from `font` until the text fits status pane nPane whole (the pane edges are
// fixed, so a wide system font would cut digits off).
QFont StepDownToFit(QFont font, const QLabel& label, int nPane, const QString& text) {
    const int nWidth =
        MainStatusBar::kPaneRight[nPane] - (nPane == 0 ? 0 : MainStatusBar::kPaneRight[nPane - 1]);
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
    const QFont font = StepDownToFit(this->font(), *m_aPane[5], 5, WidestText(5));
    setFont(font);
    for (int nPane : {0, 4}) {
        const QFont own = StepDownToFit(font, *m_aPane[nPane], nPane, WidestText(nPane));
        if (own != font)
            m_aPane[nPane]->setFont(own);
    }
    PlaceParts();
}

void MainStatusBar::resizeEvent(QResizeEvent* pEvent) {
    QWidget::resizeEvent(pEvent);
    PlaceParts();
}

void MainStatusBar::PlaceParts() {
    int nLeft = 0;
    for (int i = 0; i < 8; ++i) {
        m_aPane[i]->setGeometry(nLeft, 2, kPaneRight[i] - nLeft, kHeight - 2);
        nLeft = kPaneRight[i];
    }
}

}  // namespace tremvik
