// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's frame: plot widget, menus, toolbar, status bar and scroll bar.
#include <QLabel>
#include <QMenuBar>
#include <QScrollBar>
#include <QToolBar>
#include <QVBoxLayout>

#include "core/shell/CommandIds.h"
#include "core/view/Rescale.h"
#include "core/view/ViewOperations.h"
#include "ui/mainwindow/MainMenus.h"
#include "ui/mainwindow/MainStatusBar.h"
#include "ui/mainwindow/MainToolBar.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/mainwindow/MainWindowEvents.h"
#include "ui/view/PlotWidget.h"

namespace tremvik {

namespace {

// The toolbar's own rows; the row below it is the plot's grey border line, so the plot area
// starts 42 rows down.
constexpr int kToolBarHeight = 41;

ScrollCode ScrollCodeOf(int nAction) {
    switch (nAction) {
        case QAbstractSlider::SliderSingleStepSub:
            return ScrollCode::LineLeft;
        case QAbstractSlider::SliderSingleStepAdd:
            return ScrollCode::LineRight;
        case QAbstractSlider::SliderPageStepSub:
            return ScrollCode::PageLeft;
        case QAbstractSlider::SliderPageStepAdd:
            return ScrollCode::PageRight;
        case QAbstractSlider::SliderMove:
            return ScrollCode::ThumbTrack;
        default:
            return ScrollCode::Other;
    }
}

}  // namespace

void MainWindow::SetUpFrame() {
    auto* pCentral = new QWidget(this);
    auto* pLayout = new QVBoxLayout(pCentral);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->setSpacing(0);

    m_pPlot = new PlotWidget(m_state, pCentral);
    m_pPlot->onGeometryChanged = [this] { RelayoutPlot(); };
    m_pPlot->onWheel = [this](int nNotchesY, int nNotchesX, Qt::KeyboardModifiers modifiers,
                              int x) {
        MainWindowEvents::HandleWheel(*this, nNotchesY, nNotchesX, modifiers, x);
    };
    pLayout->addWidget(m_pPlot, 1);

    m_pStatusBar = new MainStatusBar(pCentral);
    m_pStatusBar->SetScreenWidth(m_state.nScreenWidth);
    m_pStatusBar->hide();
    pLayout->addWidget(m_pStatusBar);

    // The window's scroll bar lies below the client area, under the status bar.
    m_pScrollBar = new QScrollBar(Qt::Horizontal, pCentral);
    m_pScrollBar->setObjectName(QStringLiteral("HorizontalScrollBar"));
    m_pScrollBar->setFocusPolicy(Qt::NoFocus);
    m_pScrollBar->setRange(0, 0);
    m_pScrollBar->setSingleStep(10);
    m_pScrollBar->setToolTip(
        QStringLiteral("Left, Right: scroll by a line\nCtrl+Left, Ctrl+Right: by a page\n"
                       "Home, End: to the start or the end\nShift+Wheel over the traces: scroll"));
    m_pScrollBar->hide();
    pLayout->addWidget(m_pScrollBar);
    // Qt has already moved the slider by its own step; ScrollHorizontal sets the position
    // the program's rules give, before the new value is taken over.
    connect(m_pScrollBar, &QAbstractSlider::actionTriggered, this,
            [this](int nAction) { ScrollHorizontal(m_state, *this, ScrollCodeOf(nAction)); });

    setCentralWidget(pCentral);
    setMenuBar(BuildInitialMenu(*this));
    new MainWindowEvents(*this);
    setAcceptDrops(true);
}

void MainWindow::BuildFullInterface() {
    m_pScrollBar->show();
    m_pScrollBar->setPageStep(std::max(m_state.nScreenWidth, 1));

    ReplaceWithFullMenu(*this, *menuBar());

    m_pToolBar = BuildMainToolBar(*this);
    m_pToolBar->setFixedHeight(kToolBarHeight);
    addToolBar(Qt::TopToolBarArea, m_pToolBar);

    m_pStatusBar->show();
    for (int i = 0; i < 8; ++i) m_statusPanes[i] = m_pStatusBar->Pane(i);
    m_statusPanes[1]->setToolTip(QString::fromStdString(m_filterDescription));

    CheckCommand(Cmd::DataTrace, false);

    // Place the new bars now, so that the strips are laid out between them.
    centralWidget()->layout()->activate();
    layout()->activate();
}

FrameGeometry MainWindow::GetFrameGeometry() const {
    const bool bToolBar = m_pToolBar && !m_pToolBar->isHidden();
    const bool bStatusBar = m_pStatusBar && !m_pStatusBar->isHidden();
    const int nPlotTop = m_pPlot->mapTo(this, QPoint(0, 0)).y();
    const int nOrigin = bToolBar ? m_pToolBar->mapTo(this, QPoint(0, 0)).y() : nPlotTop;
    const int nPlotTopClient = nPlotTop - nOrigin;
    const int nPlotBottomClient = nPlotTopClient + m_pPlot->height();
    const int nClientBottom =
        bStatusBar ? m_pStatusBar->mapTo(this, QPoint(0, m_pStatusBar->height())).y() - nOrigin
                   : nPlotBottomClient;
    m_pPlot->SetClientTop(nPlotTopClient);

    FrameGeometry geometry;
    geometry.rcClient = {0, 0, centralWidget()->width(), nClientBottom};
    // The plot widget's first row carries the border line above the plot area.
    geometry.nToolBarHeight = bToolBar ? nPlotTopClient + 1 : 0;
    geometry.nStatusBarHeight = nClientBottom - nPlotBottomClient;
    return geometry;
}

void MainWindow::RelayoutPlot() {
    const int nHeightBefore = m_state.view.aStrip[0].nHeight;
    LayoutStrips(m_state, *this);
    // The common scale depends on the strip height.
    if (m_state.bRecordingLoaded && m_state.view.aStrip[0].nHeight != nHeightBefore)
        Rescale(m_state);
    m_pPlot->update();
}

void MainWindow::GetScrollRange(int& nMin, int& nMax) const {
    nMin = m_pScrollBar->minimum();
    nMax = m_pScrollBar->maximum();
}

int MainWindow::GetScrollPos() const {
    return m_pScrollBar->value();
}

int MainWindow::GetScrollTrackPos() const {
    return m_pScrollBar->sliderPosition();
}

}  // namespace tremvik
