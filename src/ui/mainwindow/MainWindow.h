// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMainWindow>
#include <QPointer>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "core/commands/MainFrame.h"
#include "core/inspect/DataTable.h"
#include "core/inspect/HeaderRows.h"
#include "core/model/TremvikState.h"
#include "core/picking/CompanionLink.h"
#include "core/shell/CommandTable.h"
#include "ui/shell/Headless.h"
#include "ui/shell/ProgressDialog.h"

class QAction;
class QLabel;
class QScrollBar;
class QToolBar;

namespace tremvik {

class MiniSeedOpenDialog;
class OpenArchiveDialog;
class SpectrogramSettingsDialog;

struct CommandLineOptions;
class CompanionServer;
class MainStatusBar;
class PlotWidget;

// The main window: owns the program's state and implements the core's window interface.
// Its handlers only route to the core.
class MainWindow : public QMainWindow, public MainFrame {
    Q_OBJECT
public:
    // bHeadless: the run's decision (message boxes on standard error, no waiting dialogs).
    explicit MainWindow(bool bHeadless = IsHeadlessRun(), QWidget* parent = nullptr);
    ~MainWindow() override;

    TremvikState& State() { return m_state; }
    const TremvikState& State() const { return m_state; }

    // Every action that carries this command id (a menu item, a toolbar button or both).
    std::vector<QAction*> ActionsFor(int nId) const;
    // Registers an action under its command id and connects it to the command table.
    void AddCommandAction(int nId, QAction* pAction);
    // Drops the actions that owner holds (directly or deeper) from the command ids.
    void ForgetCommandActions(const QObject& owner);
    void RunCommand(int nId);

    // The set-up of the window for a run: screen check, placement, settings, command line.
    // Returns the exit code when the program must end at once (a screen it cannot use).
    std::optional<int> StartUp(const CommandLineOptions& options);
    // A message box with the caption "Error" and the error icon (standard error when headless).
    void ShowErrorBox(std::string_view text);

    // --- ShellFrame ---
    void SetStatusText(int nPane, std::string_view text) override;
    void ShowMessage(std::string_view text) override;
    void NoteWhenHeadless(std::string_view text) override;
    void ShowMessageWithReason(std::string_view text, std::string_view reason) override;
    void SetCaption(std::string_view text) override;
    void SetUnsavedMark(bool bUnsaved) override;
    void EnableCommand(int nId, bool bEnable) override;
    void CheckCommand(int nId, bool bCheck) override;
    bool IsCommandChecked(int nId) const override;
    void PostClose() override;
    void RunColourDialog(ColourSettings& colours) override;
    void RunUserTextDialog(std::array<std::string, 3>& labels) override;
    void RunAboutDialog() override;
    void SetWaitCursor(bool bWait) override;  // MainWindowInspect.cpp
    // --- LoadingFrame ---
    bool ChooseFileDialog(unsigned char nFileKind, std::string& path) override;
    // the MiniSEED dialogs (MainWindowFormats.cpp)
    bool RunMiniSeedDialog(std::array<std::string, 3>& paths) override;
    bool ChooseChannels(const std::vector<std::string>& codes,
                        std::vector<std::string>& chosen) override;
    bool RunArchiveDialog(ArchiveWindow& archive) override;
    void BuildFullInterface() override;
    // the station responses' file dialog (MainWindowUnits.cpp)
    bool ChooseStationXmlFiles(const std::string& folder, std::vector<std::string>& paths) override;
    // --- ViewFrame ---
    void SetScrollRange(int nMin, int nMax) override;
    void SetScrollPos(int nPos) override;
    void InvalidatePlot() override;
    void InvalidateRect(const Rect& rc) override;
    void GetScrollRange(int& nMin, int& nMax) const override;
    int GetScrollPos() const override;
    int GetScrollTrackPos() const override;
    FrameGeometry GetFrameGeometry() const override;
    // the figures and help (MainWindowFigures.cpp)
    bool ChooseImageFileDialog(std::string& path) override;
    bool WritePlotImage(const std::string& path, ImageFormat format) override;
    void RunKeysAndMouseDialog() override;
    void SetFilterDescription(std::string_view text) override;  // MainWindowDsp.cpp
    bool AskGoToTime(std::string& text) override;
    bool AskSpectrogramSettings(bool& bUnder, std::string& segment) override;
    // --- PickingFrame ---
    CompanionLink& Companion() override;
    bool RunDescriptionDialog(PhaseDescription& description) override;
    int TrackPickPopupMenu(const PickPopupItems& items) override;
    void RunEstimationDialog(double dIntervalSP, double dIntervalPCoda) override;
    int RunEventsDialog(const std::vector<EventRow>& rows) override;
    bool RunDetectEventsDialog(TriggerParameters& params) override;
    bool ChooseSavePicksFile(const std::string& suggested, std::string& path) override;
    bool ChooseLoadPicksFile(const std::string& suggested, std::string& path) override;
    bool AskLoadPicksBeside(std::string_view question) override;
    SaveAnswer AskSavePicks() override;
    // Replaces the link to the companion (tests record what would be sent).
    void SetCompanionLink(std::unique_ptr<CompanionLink> pLink);
    // Listens for the companion's messages ("ProjectClose") on the viewer's local server.
    void StartCompanionServer();
    // The plot's mouse messages to the mouse handling; the pointer shape after each.
    void HookPlotMouse();
    // --- DspFrame (MainWindowDsp.cpp) ---
    void RunFilterPropertiesDialog(FilterSettings& settings) override;
    void ShowSpectrumWindow(const SpectrumStretch& stretch) override;
    // the units' dialogs (MainWindowUnits.cpp)
    bool RunResponseSettingsDialog(ResponseSettings& settings) override;
    bool RunChannelSensitivityDialog(std::array<double, 3>& adSensitivity) override;
    // --- InspectFrame (MainWindowInspect.cpp) ---
    void OpenHeaderWindow(const std::vector<HeaderRow>& rows) override;
    void OpenDataWindow(DataTable table) override;

    // The progress of the long steps (none in a headless run, whose shell reports them).
    WindowProgress* Progress() const { return m_pProgress.get(); }

    // --- view: the frame's widgets (MainWindowFrame.cpp) ---
    PlotWidget* Plot() const { return m_pPlot; }
    QScrollBar* ScrollBar() const { return m_pScrollBar; }
    // Lays the strips out again for the plot widget's place (and rescales a shown recording).
    void RelayoutPlot();

protected:
    // Exit, Esc and the close box: unsaved picks are offered for saving first.
    void closeEvent(QCloseEvent* pEvent) override;

    bool m_bHeadless;
    TremvikState m_state;
    CommandTable m_commands;
    std::multimap<int, QPointer<QAction>> m_actions;  // null once the menu holding it is gone
    std::array<std::string, 8> m_statusTexts;
    std::array<QLabel*, 8> m_statusPanes{};
    std::string m_filterDescription;  // status pane 1's tool tip while a filter is in force
    PlotWidget* m_pPlot = nullptr;
    QScrollBar* m_pScrollBar = nullptr;
    // --- picking ---
    std::unique_ptr<CompanionLink> m_pCompanionLink;
    CompanionServer* m_pCompanionServer = nullptr;
    QToolBar* m_pToolBar = nullptr;
    MainStatusBar* m_pStatusBar = nullptr;
    std::unique_ptr<WindowProgress> m_pProgress;
    ProgressListener* m_pOtherListener = nullptr;  // the thread's listener before this window

private:
    // What the tests reach: they stand in for the person at the dialogs, leave headless mode
    // and read the bars and the caption as shown (tests/support/MainWindowTestAccess.h).
    friend struct MainWindowTestAccess;
    // In place of the open-file dialog (the path, empty: cancelled) and of running "Open
    // Channels"; empty outside the tests.
    std::function<QString()> m_chooseFileStandIn;
    std::function<void(MiniSeedOpenDialog&)> m_miniSeedDialogStandIn;
    // Tests answer "Go To Time" and "Open Archive" in place of a person.
    std::function<bool(std::string&)> m_goToTimeStandIn;
    QString m_lastGoToTime;  // offered again the next time
    std::function<bool(OpenArchiveDialog&)> m_archiveDialogStandIn;
    std::function<bool(SpectrogramSettingsDialog&)> m_spectrogramDialogStandIn;

    void SetUpFrame();  // plot widget, hidden bars, initial menu, keys and drops
    // A message box text: the core's messages break lines with CR LF.
    static QString MessageText(std::string_view text);
};

}  // namespace tremvik
