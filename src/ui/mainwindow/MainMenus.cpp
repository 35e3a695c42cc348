// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/mainwindow/MainMenus.h"

#include <QActionGroup>

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <string>
#include <vector>

#include "core/dsp/FilterPresets.h"
#include "core/dsp/FilterText.h"
#include "core/shell/CommandIds.h"
#include "ui/mainwindow/MainWindow.h"

namespace tremvik {

namespace {

// Creates the action as a child of its menu and registers it with the window, which connects it to
// the command and disables it if the id has no handler. The parent link is what
// ForgetCommandActions later follows. The action is returned so that callers can add a shortcut, a
// check mark or a disabled state.
QAction* Item(MainWindow& dlg, QMenu* pMenu, const char* text, int nId) {
    QAction* pAction = pMenu->addAction(QString::fromLatin1(text));
    pAction->setData(nId);
    dlg.AddCommandAction(nId, pAction);
    return pAction;
}

// An item that the menu resource itself disables, whatever handlers exist.
void Disabled(QAction* pAction) {
    // The action stays registered under its id, so a later EnableCommand for that id would enable
    // it again.
    pAction->setEnabled(false);
}

void Checkable(QAction* pAction) {
    // Qt flips the mark of a checkable action on a click before triggered runs the command, so the
    // command finds the mark already changed.
    pAction->setCheckable(true);
}

// Shows the key beside the item's text. The shortcut only acts while the menu itself has the
// focus, so the key goes on to the main window's key handling everywhere else.
void Keyed(QAction* pAction, QKeyCombination key) {
    pAction->setShortcut(QKeySequence(key));
    pAction->setShortcutContext(Qt::WidgetShortcut);
}

QMenu* Popup(QMenuBar* pBar, const char* text) {
    return pBar->addMenu(QString::fromLatin1(text));
}

QMenu* Popup(QMenu* pMenu, const char* text) {
    return pMenu->addMenu(QString::fromLatin1(text));
}

// Both the short and the full menu use this. The full menu builds its own copy, because the old
// Help menu is thrown away with the others.
void HelpMenu(MainWindow& dlg, QMenuBar* pBar) {
    QMenu* pHelp = Popup(pBar, "Help");
    Disabled(Item(dlg, pHelp, "Contents", Cmd::HelpContents));
    Item(dlg, pHelp, "Keys and Mouse", Cmd::KeysAndMouse);
    pHelp->addSeparator();
    Item(dlg, pHelp, "About", Cmd::About);
}

// Ctrl+1 .. Ctrl+9, each labelled with its preset as the store holds it when the menu opens.
void FilterPresetsMenu(MainWindow& dlg, QMenu* pMenu) {
    static constexpr Qt::Key kDigits[] = {Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_4, Qt::Key_5,
                                          Qt::Key_6, Qt::Key_7, Qt::Key_8, Qt::Key_9};
    std::vector<QAction*> actions;
    for (int k = 0; k < 9; ++k) {
        // This relies on the nine preset ids being consecutive: k = 0 gives FilterPreset1 with
        // Ctrl+1, and k = 8 gives FilterPreset1 + 8 with Ctrl+9. The text stays empty until label
        // fills it in.
        QAction* pAction = Item(dlg, pMenu, "", Cmd::FilterPreset1 + k);
        Keyed(pAction, Qt::CTRL | kDigits[k]);
        actions.push_back(pAction);
    }
    // The list of actions is captured by copy, because the lambda runs at each opening of the
    // menu, long after this function has returned. The pointers stay good as long as the menu
    // does, since the actions are its children.
    auto label = [actions] {
        std::vector<std::string> notes;  // told when a preset is chosen
        // The presets are read again on each call, so a changed preset shows its new description
        // the next time the menu opens. The result must hold at least nine entries, as the loop
        // reads 0 to 8.
        const FilterPresets presets = ReadFilterPresets(notes);
        for (std::size_t k = 0; k < actions.size(); ++k)
            actions[k]->setText(QString::fromStdString(DescribeFilter(presets[k])));
    };
    // Labels the items once now, so that they are not blank before the first opening.
    label();
    // With the menu itself as context, the connection ends when the menu is destroyed, and label
    // cannot run on deleted actions.
    QObject::connect(pMenu, &QMenu::aboutToShow, pMenu, label);
}

}  // namespace

// Builds the short menu. The bar is a child of the window but is not installed here; that is left
// to the caller. ReplaceWithFullMenu later fills the same kind of bar with the complete set.
QMenuBar* BuildInitialMenu(MainWindow& dlg) {
    auto* pBar = new QMenuBar(&dlg);

    QMenu* pFile = Popup(pBar, "File");
    Item(dlg, pFile, "Open...", Cmd::Open);
    Item(dlg, pFile, "Open Archive...", Cmd::OpenArchive);
    QMenu* pImport = Popup(pFile, "Import");
    // The import items are disabled whether or not their commands have handlers.
    Disabled(Item(dlg, pImport, "MiniSeed", Cmd::ImportMiniSeed));
    Disabled(Item(dlg, pImport, "EarthData", Cmd::ImportEarthData));
    Disabled(Item(dlg, pImport, "Ascii", Cmd::ImportAscii));
    // This disables the Import entry in the File menu itself, so the submenu cannot be opened at
    // all.
    Disabled(pImport->menuAction());
    Item(dlg, pFile, "Exit", Cmd::Exit);

    QMenu* pSettings = Popup(pBar, "Settings");
    Item(dlg, pSettings, "Colour...", Cmd::Colour);
    Item(dlg, pSettings, "User Text...", Cmd::UserText);

    HelpMenu(dlg, pBar);
    return pBar;
}

// Refills the given bar in place, so pointers to the bar stay valid while those to its old menus
// and actions do not. The old menus are forgotten first and the new ones built afterwards, so that
// an id never leads to an old and a new action at once.
void ReplaceWithFullMenu(MainWindow& dlg, QMenuBar& bar) {
    // This copy is taken before clear, which empties the bar's list but does not delete the menus;
    // without it they could not be reached through the bar any more.
    const QList<QAction*> shortMenu = bar.actions();
    bar.clear();
    for (QAction* pTop : shortMenu)
        if (QMenu* pMenu = pTop->menu()) {
            // The old actions live on until the event loop deletes them. Dropping them from the
            // window's table now keeps IsCommandChecked and EnableCommand from using them in the
            // meantime.
            dlg.ForgetCommandActions(*pMenu);
            // Deletion waits for the event loop, so a menu whose item is still being handled
            // further up the call stack is not destroyed under it.
            pMenu->deleteLater();
        }
    QMenuBar* pBar = &bar;

    QMenu* pFile = Popup(pBar, "File");
    Item(dlg, pFile, "Open...", Cmd::Open);
    Item(dlg, pFile, "Open Archive...", Cmd::OpenArchive);
    Item(dlg, pFile, "Append...", Cmd::Append);
    QMenu* pImport = Popup(pFile, "Import");
    Item(dlg, pImport, "MiniSeed", Cmd::ImportMiniSeed);
    Item(dlg, pImport, "EarthData", Cmd::ImportEarthData);
    Item(dlg, pFile, "Load Station Responses...", Cmd::LoadStationResponses);
    pFile->addSeparator();
    Item(dlg, pFile, "Load Picks...", Cmd::LoadPicks);
    // This shortcut is set directly and not through Keyed, so it keeps Qt's default window
    // context: it triggers the action itself from anywhere in the window.
    Item(dlg, pFile, "Save Picks...", Cmd::SavePicks)->setShortcut(QKeySequence::Save);
    Item(dlg, pFile, "Export Image...", Cmd::ExportImage);
    QMenu* pStyle = Popup(pFile, "Figure Style");
    Checkable(Item(dlg, pStyle, "Screen", Cmd::FigureStyleScreen));
    Checkable(Item(dlg, pStyle, "Print", Cmd::FigureStylePrint));
    pFile->addSeparator();
    Item(dlg, pFile, "Exit", Cmd::Exit);

    QMenu* pEdit = Popup(pBar, "Edit");
    Item(dlg, pEdit, "Undo", Cmd::Undo)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    // Both key combinations trigger the same action; the first one is shown beside the text.
    Item(dlg, pEdit, "Redo", Cmd::Redo)
        ->setShortcuts(
            {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    pEdit->addSeparator();
    Item(dlg, pEdit, "Select...", Cmd::Select);
    Item(dlg, pEdit, "DeSelect", Cmd::DeSelect);

    QMenu* pView = Popup(pBar, "View");
    Item(dlg, pView, "Header", Cmd::Header);
    QMenu* pTable = Popup(pView, "Data Table");
    Item(dlg, pTable, "HEX", Cmd::DataTableHex);
    Item(dlg, pTable, "DEC", Cmd::DataTableDec);
    pView->addSeparator();
    Item(dlg, pView, "X Zoom In               +", Cmd::TimeZoomOut);
    Item(dlg, pView, "X Zoom Out            -", Cmd::TimeZoomIn);
    // The key name is only part of the label here: the action gets no shortcut.
    Item(dlg, pView, "Y Zoom In            PgUp", Cmd::YZoomIn);
    Item(dlg, pView, "Y Zoom Out         PgDwn", Cmd::YZoomOut);
    pView->addSeparator();
    Item(dlg, pView, "Zoom Area", Cmd::ZoomArea);
    Item(dlg, pView, "Zoom All", Cmd::ZoomAll);
    Item(dlg, pView, "Zoom Normal", Cmd::ZoomNormal);
    pView->addSeparator();
    Item(dlg, pView, "Data Trace", Cmd::DataTrace);
    QMenu* pAmplitude = Popup(pView, "Amplitude");
    Item(dlg, pAmplitude, "Counts", Cmd::AmplitudeCounts);
    Item(dlg, pAmplitude, "Voltage", Cmd::AmplitudeVoltage);
    QMenu* pUnits = Popup(pView, "Units");
    // An action group is exclusive by default, so checking one unit clears the others, also when
    // CheckCommand does it. Its parent is the submenu, so the two are deleted together.
    auto* pUnitsGroup = new QActionGroup(pUnits);
    // The one entry that spells out std::pair gives the list its element type; the bare braces of
    // the others could not.
    for (const auto& [szText, nId] : {std::pair{"Counts", Cmd::UnitsCounts},
                                      {"Velocity", Cmd::UnitsVelocity},
                                      {"Displacement", Cmd::UnitsDisplacement},
                                      {"Acceleration", Cmd::UnitsAcceleration},
                                      {"Wood-Anderson", Cmd::UnitsWoodAnderson}}) {
        QAction* pAction = Item(dlg, pUnits, szText, nId);
        Checkable(pAction);
        pUnitsGroup->addAction(pAction);
    }
    pUnits->addSeparator();
    // This item stays outside the group, since it is no choice of unit and must not clear the
    // checked one.
    Item(dlg, pUnits, "Response Settings...", Cmd::ResponseSettings);
    pView->addSeparator();
    Checkable(Item(dlg, pView, "Time Axis", Cmd::TimeAxis));
    Checkable(Item(dlg, pView, "Scale Channels Separately", Cmd::SeparateScales));
    Checkable(Item(dlg, pView, "Spectrogram", Cmd::Spectrogram));
    Checkable(Item(dlg, pView, "Spectrogram Log Frequency", Cmd::SpectrogramLog));
    Item(dlg, pView, "Spectrogram Settings...", Cmd::SpectrogramSettings);
    pView->addSeparator();
    // The keys are listed beside the items; the window's key handling runs them.
    QMenu* pScroll = Popup(pView, "Scroll");
    Keyed(Item(dlg, pScroll, "Line Left", Cmd::ScrollLineLeft), Qt::Key_Left);
    Keyed(Item(dlg, pScroll, "Line Right", Cmd::ScrollLineRight), Qt::Key_Right);
    Keyed(Item(dlg, pScroll, "Page Left", Cmd::ScrollPageLeft), Qt::CTRL | Qt::Key_Left);
    Keyed(Item(dlg, pScroll, "Page Right", Cmd::ScrollPageRight), Qt::CTRL | Qt::Key_Right);
    Keyed(Item(dlg, pScroll, "To Start", Cmd::ScrollToStart), Qt::Key_Home);
    Keyed(Item(dlg, pScroll, "To End", Cmd::ScrollToEnd), Qt::Key_End);
    // Unlike the scroll items above, this one has a shortcut that works throughout the window,
    // without the window's key handling.
    Item(dlg, pView, "Go To Time...", Cmd::GoToTime)
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));

    QMenu* pTools = Popup(pBar, "Tools");
    // Single letters go through Keyed, so the menu does not claim them across the window and a P
    // typed into a text field stays text.
    Keyed(Item(dlg, pTools, "Insert P", Cmd::InsertP), Qt::Key_P);
    Keyed(Item(dlg, pTools, "Insert S", Cmd::InsertS), Qt::Key_S);
    Keyed(Item(dlg, pTools, "Insert Coda", Cmd::InsertCoda), Qt::Key_C);
    Checkable(Item(dlg, pTools, "Snap Picks to Onset", Cmd::SnapToOnset));
    pTools->addSeparator();
    Keyed(Item(dlg, pTools, "New Event", Cmd::NewEvent), Qt::Key_N);
    Item(dlg, pTools, "Delete Event", Cmd::DeleteEvent);
    Item(dlg, pTools, "Events...", Cmd::EventsList);
    Item(dlg, pTools, "Detect Events...", Cmd::DetectEvents);
    Keyed(Item(dlg, pTools, "Next Trigger", Cmd::NextTrigger), Qt::Key_BracketRight);
    Keyed(Item(dlg, pTools, "Previous Trigger", Cmd::PreviousTrigger), Qt::Key_BracketLeft);
    Item(dlg, pTools, "Accept Trigger", Cmd::AcceptTrigger);
    pTools->addSeparator();
    Item(dlg, pTools, "Remove P", Cmd::RemoveP);
    Item(dlg, pTools, "Remove S", Cmd::RemoveS);
    Item(dlg, pTools, "Remove Coda", Cmd::RemoveCoda);
    Item(dlg, pTools, "Remove All", Cmd::RemoveAll);
    pTools->addSeparator();
    Item(dlg, pTools, "Estimate...", Cmd::Estimate);
    pTools->addSeparator();
    Item(dlg, pTools, "Normal", Cmd::Normal);
    Item(dlg, pTools, "Filter", Cmd::Filter);
    // The submenu must exist before its items, as FilterPresetsMenu also hooks its aboutToShow
    // signal.
    FilterPresetsMenu(dlg, Popup(pTools, "Filter Presets"));
    Item(dlg, pTools, "Spectrum", Cmd::Spectrum);

    QMenu* pSettings = Popup(pBar, "Settings");
    Item(dlg, pSettings, "Colour...", Cmd::Colour);
    Item(dlg, pSettings, "User Text...", Cmd::UserText);
    Item(dlg, pSettings, "Filter...", Cmd::FilterSettings);
    Item(dlg, pSettings, "Channel Sensitivity...", Cmd::ChannelSensitivity);

    // Help is added last, which puts it at the end of the bar as in the short menu.
    HelpMenu(dlg, pBar);
}

}  // namespace tremvik
