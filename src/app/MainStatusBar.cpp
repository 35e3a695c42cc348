/*
 * Lays out a row of eight sunken text panels at fixed positions. The constructor creates the
 * labels and then places them, and each resize places them again.
 */
#include "app/MainStatusBar.h"

#include <QLabel>

MainStatusBar::MainStatusBar(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MainStatusBar"));
    setFixedHeight(kHeight);
    setAutoFillBackground(true);
    for (int i = 0; i < 8; ++i) {
        auto* pLabel = new QLabel(this);
        pLabel->setFrameShape(QFrame::Panel);
        pLabel->setFrameShadow(QFrame::Sunken);
        // Plain text keeps a "<" in a message from being read as markup.
        pLabel->setTextFormat(Qt::PlainText);
        pLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        pLabel->setObjectName(QStringLiteral("StatusPart%1").arg(i));
        m_aPart[i] = pLabel;
    }
    PlaceParts();
}

void MainStatusBar::resizeEvent(QResizeEvent* pEvent)
{
    QWidget::resizeEvent(pEvent);
    PlaceParts();
}

void MainStatusBar::PlaceParts()
{
    int nLeft = 0;
    for (int i = 0; i < 8; ++i) {
        // kPartRight holds right edges, not widths, so each part starts where the one before it
        // ended and the edges must ascend.
        m_aPart[i]->setGeometry(nLeft, 2, kPartRight[i] - nLeft, kHeight - 2);
        nLeft = kPartRight[i];
    }
}
