// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/mainwindow/MainToolBar.h"

#include <QAction>
#include <QToolBar>
#include <QToolButton>

#include "core/shell/CommandIds.h"
#include "ui/mainwindow/MainWindow.h"

// The icons live in the resources of a static library, which are linked only when named.
static void InitToolBarIcons() {
    // Q_INIT_RESOURCE declares an external function, so it has to be used outside any namespace.
    // That is why this helper stands before the namespace opens; moved inside, it would look for a
    // symbol that does not exist and fail to link.
    Q_INIT_RESOURCE(tremvik);
}

namespace tremvik {

// The order here is the order on the bar, and an entry with id 0 and an empty tip becomes a
// separator. The list is built on the first call and kept for the whole run, so callers may hold
// the reference.
const std::vector<ToolButtonEntry>& MainToolBarButtons() {
    static const std::vector<ToolButtonEntry> buttons = {
        {Cmd::OpenTool, QStringLiteral("Open")},
        {Cmd::AppendTool, QStringLiteral("Append")},
        {0, {}},
        {Cmd::HeaderTool, QStringLiteral("Header")},
        {0, {}},
        {Cmd::TimeZoomInTool, QStringLiteral("X Zoom Out ")},
        {Cmd::TimeZoomOutTool, QString(QChar(0x03A7)) + QStringLiteral(" Zoom In ")},
        {Cmd::YZoomInTool, QStringLiteral("Y Zoom In ")},
        {Cmd::YZoomOutTool, QStringLiteral("Y Zoom Out")},
        {0, {}},
        {Cmd::ZoomAreaTool, QStringLiteral("Zoom Area")},
        {Cmd::ZoomAllTool, QStringLiteral("Zoom All")},
        {Cmd::ZoomNormalTool, QStringLiteral("Zoom Normal")},
        {Cmd::InsertPTool, QStringLiteral("Insert P")},
        {Cmd::InsertSTool, QStringLiteral("Insert S")},
        {Cmd::InsertCodaTool, QStringLiteral("Insert Coda")},
        {Cmd::RemoveAllTool, QStringLiteral("Remove All")},
        {Cmd::EstimateTool, QStringLiteral("Estimate")},
        {0, {}},
        {Cmd::FilterTool, QStringLiteral("Filter On")},
        {Cmd::NormalTool, QStringLiteral("Filter Off")},
        {0, {}},
        {Cmd::SelectTool, QStringLiteral("Select")},
        {Cmd::DeSelectTool, QStringLiteral("DeSelect")},
        {Cmd::SpectrumTool, QStringLiteral("Spectrum")},
    };
    return buttons;
}

namespace {

// The icon's file in the resources, without folder and extension.
const char* IconName(int nId) {
    switch (nId) {
        case Cmd::OpenTool:
            return "open";
        case Cmd::AppendTool:
            return "append";
        case Cmd::HeaderTool:
            return "header";
        // The two time zoom ids carry files named the other way round, matching their tips in
        // MainToolBarButtons, so tip and icon have to be changed together.
        case Cmd::TimeZoomInTool:
            return "x-zoom-out";
        case Cmd::TimeZoomOutTool:
            return "x-zoom-in";
        case Cmd::YZoomInTool:
            return "y-zoom-in";
        case Cmd::YZoomOutTool:
            return "y-zoom-out";
        case Cmd::ZoomAreaTool:
            return "zoom-area";
        case Cmd::ZoomAllTool:
            return "zoom-all";
        case Cmd::ZoomNormalTool:
            return "zoom-normal";
        case Cmd::InsertPTool:
            return "insert-p";
        case Cmd::InsertSTool:
            return "insert-s";
        case Cmd::InsertCodaTool:
            return "insert-coda";
        case Cmd::RemoveAllTool:
            return "remove-all";
        case Cmd::EstimateTool:
            return "estimate";
        case Cmd::FilterTool:
            return "filter";
        case Cmd::NormalTool:
            return "normal";
        case Cmd::SelectTool:
            return "select";
        case Cmd::DeSelectTool:
            return "de-select";
        case Cmd::SpectrumTool:
            return "amplitude-spectrum";
        default:
            // Tells ToolIcon that the id has no picture; id 0 ends here too.
            return nullptr;
    }
}

}  // namespace

QIcon ToolIcon(int nId) {
    // The static's initialiser runs the registration exactly once, before the first icon path is
    // looked up. The comma expression only gives the static a value to hold.
    static const bool bResources = (InitToolBarIcons(), true);
    (void)bResources;
    const char* szName = IconName(nId);
    if (!szName)
        return {};
    // For Cmd::OpenTool this gives ":/icons/open.svg".
    return QIcon(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(szName)));
}

// The bar is a child of the window and goes with it, but it is only created here; placing it is
// left to the caller. Handlers must be in the command table before this runs, because
// AddCommandAction greys a button whose id has none at that moment.
QToolBar* BuildMainToolBar(MainWindow& dlg) {
    auto* pBar = new QToolBar(QStringLiteral("Toolbar"), &dlg);
    pBar->setObjectName(QStringLiteral("MainToolBar"));
    pBar->setMovable(false);
    pBar->setFloatable(false);
    pBar->setIconSize(QSize(32, 32));
    pBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // Keeps a right click in the bar itself. Passed on to the main window, it would bring up Qt's
    // own menu for hiding toolbars.
    pBar->setContextMenuPolicy(Qt::PreventContextMenu);
    for (const ToolButtonEntry& button : MainToolBarButtons()) {
        if (button.nId == 0) {
            pBar->addSeparator();
            continue;
        }
        QAction* pAction = pBar->addAction(ToolIcon(button.nId), button.tip);
        pAction->setToolTip(button.tip);
        pAction->setData(button.nId);
        dlg.AddCommandAction(button.nId, pAction);
        // A click then leaves the keyboard focus where it was. The cast skips an action that is
        // not shown by a QToolButton.
        if (auto* pButton = qobject_cast<QToolButton*>(pBar->widgetForAction(pAction)))
            pButton->setFocusPolicy(Qt::NoFocus);
    }
    return pBar;
}

}  // namespace tremvik
