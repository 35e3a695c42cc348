// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/commands/MainFrame.h"
#include "core/dsp/AmplitudeSpectrum.h"
#include "core/inspect/DataTable.h"
#include "core/inspect/HeaderRows.h"
#include "core/model/FilterSettings.h"
#include "core/model/PhasePick.h"
#include "core/model/TraceUnits.h"
#include "core/picking/CompanionLink.h"
#include "core/picking/Events.h"
#include "core/picking/PickPopup.h"
#include "core/view/ImageFormat.h"

namespace tremvik {

// Records what the core asks of the window, so tests can assert on what a user would see.
class FakeFrame : public MainFrame {
public:
    // --- shell ---
    std::array<std::string, 8> status;
    std::vector<std::string> messages;
    std::string caption;
    std::map<int, bool> enabled;
    std::map<int, bool> checked;
    int nCloseRequests = 0;
    bool bStatusBar = true;  // set false to model the time before the full interface

    void SetStatusText(int nPane, std::string_view text) override {
        if (bStatusBar && nPane >= 0 && nPane < 8)
            status[nPane] = std::string(text);
    }
    void ShowMessage(std::string_view text) override { messages.emplace_back(text); }
    // The reason of each message shown with one, in order.
    std::vector<std::string> reasons;
    void ShowMessageWithReason(std::string_view text, std::string_view reason) override {
        messages.emplace_back(text);
        reasons.emplace_back(reason);
    }
    // The analyst's answer when the files hold more than three channels; empty: cancelled.
    std::vector<std::string> channelChoice;
    std::vector<std::vector<std::string>> channelsOffered;
    bool ChooseChannels(const std::vector<std::string>& codes,
                        std::vector<std::string>& chosen) override {
        channelsOffered.push_back(codes);
        chosen = channelChoice;
        return !chosen.empty();
    }
    std::vector<std::string> headlessNotes;
    void NoteWhenHeadless(std::string_view text) override { headlessNotes.emplace_back(text); }
    void SetCaption(std::string_view text) override { caption = std::string(text); }
    bool bUnsavedMark = false;
    void SetUnsavedMark(bool bUnsaved) override { bUnsavedMark = bUnsaved; }
    void EnableCommand(int nId, bool bEnable) override { enabled[nId] = bEnable; }
    void CheckCommand(int nId, bool bCheck) override { checked[nId] = bCheck; }
    bool IsCommandChecked(int nId) const override {
        auto it = checked.find(nId);
        return it != checked.end() && it->second;
    }
    void PostClose() override { ++nCloseRequests; }
    // What the analyst does in the settings dialogs; nothing is "Cancel".
    std::function<void(ColourSettings&)> colourDialog;
    std::function<void(std::array<std::string, 3>&)> userTextDialog;
    int nColourDialogs = 0, nUserTextDialogs = 0;
    void RunColourDialog(ColourSettings& colours) override {
        ++nColourDialogs;
        if (colourDialog)
            colourDialog(colours);
    }
    void RunUserTextDialog(std::array<std::string, 3>& labels) override {
        ++nUserTextDialogs;
        if (userTextDialog)
            userTextDialog(labels);
    }
    int nAboutDialogs = 0;
    void RunAboutDialog() override { ++nAboutDialogs; }
    int nFullInterfaceBuilds = 0;
    void BuildFullInterface() override {
        ++nFullInterfaceBuilds;
        bStatusBar = true;
    }

    // --- recording ---
    std::vector<std::string> chosenFiles;  // answers of the file dialog, in order; empty: cancel
    std::vector<unsigned char> fileDialogKinds;
    bool ChooseFileDialog(unsigned char nFileKind, std::string& path) override {
        fileDialogKinds.push_back(nFileKind);
        if (chosenFiles.empty())
            return false;
        path = chosenFiles.front();
        chosenFiles.erase(chosenFiles.begin());
        return true;
    }

    // File > "Load Station Responses...": the folder each dialog opened at and the files the
    // analyst chooses; empty: cancel.
    std::vector<std::string> stationXmlFolders;
    std::vector<std::string> stationXmlChoice;
    bool ChooseStationXmlFiles(const std::string& folder,
                               std::vector<std::string>& paths) override {
        stationXmlFolders.push_back(folder);
        paths = stationXmlChoice;
        return !paths.empty();
    }

    // --- formats ---
    // The "Open Channels" dialog: the files the analyst chooses and how the dialog is left.
    std::array<std::string, 3> miniSeedChoice;
    bool bMiniSeedOpen = false;
    int nMiniSeedDialogs = 0;
    bool RunMiniSeedDialog(std::array<std::string, 3>& paths) override {
        ++nMiniSeedDialogs;
        paths = miniSeedChoice;
        return bMiniSeedOpen;
    }

    // "Open Archive": what the analyst fills in, and whether the dialog is left with Open.
    ArchiveWindow archiveChoice;
    bool bArchiveOpen = false;
    std::vector<std::string> archiveFoldersOffered;
    bool RunArchiveDialog(ArchiveWindow& archive) override {
        archiveFoldersOffered.push_back(archive.root);
        if (bArchiveOpen)
            archive = archiveChoice;
        return bArchiveOpen;
    }

    // --- view ---
    int nScrollMin = 0, nScrollMax = 0, nScrollPos = 0;
    int nPlotInvalidations = 0;
    std::vector<Rect> invalidatedRects;
    // Like the real bar, the position stays inside the range.
    void SetScrollRange(int nMin, int nMax) override {
        nScrollMin = nMin;
        nScrollMax = nMax;
        nScrollPos = nScrollPos < nMin ? nMin : nScrollPos > nMax ? nMax : nScrollPos;
    }
    void SetScrollPos(int nPos) override {
        nScrollPos = nPos < nScrollMin ? nScrollMin : nPos > nScrollMax ? nScrollMax : nPos;
    }
    void InvalidatePlot() override { ++nPlotInvalidations; }
    void InvalidateRect(const Rect& rc) override { invalidatedRects.push_back(rc); }
    int nScrollTrackPos = 0;
    void GetScrollRange(int& nMin, int& nMax) const override {
        nMin = nScrollMin;
        nMax = nScrollMax;
    }
    int GetScrollPos() const override { return nScrollPos; }
    int GetScrollTrackPos() const override { return nScrollTrackPos; }
    // A 1280 x 1024 screen with the full interface: toolbar 42, status bar 30.
    FrameGeometry geometry{{0, 0, 1280, 1004}, 42, 30};
    FrameGeometry GetFrameGeometry() const override { return geometry; }

    // --- view: figures and help ---
    std::string imagePath;  // what the analyst names in the save dialog; empty: cancelled
    std::vector<std::pair<std::string, ImageFormat>> writtenImages;
    bool bImageWriteFails = false;
    int nKeysDialogs = 0;
    bool ChooseImageFileDialog(std::string& path) override {
        if (imagePath.empty())
            return false;
        path = imagePath;
        return true;
    }
    bool WritePlotImage(const std::string& path, ImageFormat format) override {
        if (bImageWriteFails)
            return false;
        writtenImages.emplace_back(path, format);
        return true;
    }
    void RunKeysAndMouseDialog() override { ++nKeysDialogs; }
    // "Go To Time": the text typed; nothing: cancelled.
    std::optional<std::string> goToTimeText;
    bool AskGoToTime(std::string& text) override {
        if (!goToTimeText)
            return false;
        text = *goToTimeText;
        return true;
    }
    // "Spectrogram Settings": the placement and length answered; nothing: cancelled. What the
    // dialog was offered is kept.
    std::optional<std::pair<bool, std::string>> spectrogramAnswer;
    std::optional<std::pair<bool, std::string>> spectrogramOffered;
    bool AskSpectrogramSettings(bool& bUnder, std::string& segment) override {
        spectrogramOffered = {bUnder, segment};
        if (!spectrogramAnswer)
            return false;
        bUnder = spectrogramAnswer->first;
        segment = spectrogramAnswer->second;
        return true;
    }

    // --- picking ---
    // Every frame handed to the companion link, in order.
    struct FakeCompanionLink : CompanionLink {
        struct Frame {
            std::uint32_t dwData;
            std::vector<std::uint8_t> bytes;
        };
        std::vector<Frame> sent;
        void Send(std::uint32_t dwData, std::span<const std::uint8_t> data) override {
            sent.push_back({dwData, {data.begin(), data.end()}});
        }
    } companion;
    CompanionLink& Companion() override { return companion; }

    // The description dialog: what the analyst does in it (nullptr: closes it with OK as is).
    std::function<bool(PhaseDescription&)> describe;
    std::vector<PhaseDescription> descriptionsShown;  // the state each opening started from
    bool RunDescriptionDialog(PhaseDescription& description) override {
        descriptionsShown.push_back(description);
        return describe ? describe(description) : true;
    }

    // Tools > Events...: the rows shown, and the row the analyst chooses (-1: Close).
    std::vector<std::vector<EventRow>> eventListsShown;
    int nEventChoice = -1;
    int RunEventsDialog(const std::vector<EventRow>& rows) override {
        eventListsShown.push_back(rows);
        return nEventChoice;
    }

    int nPopupChoice = 0;  // the id the analyst picks from the pop-up menu
    std::vector<PickPopupItems> popupsShown;
    int TrackPickPopupMenu(const PickPopupItems& items) override {
        popupsShown.push_back(items);
        return nPopupChoice;
    }

    std::vector<std::string> savePicksChoices;  // answers of the save dialog; empty: cancel
    std::vector<std::string> savePicksSuggested;
    bool ChooseSavePicksFile(const std::string& suggested, std::string& path) override {
        savePicksSuggested.push_back(suggested);
        if (savePicksChoices.empty())
            return false;
        path = savePicksChoices.front();
        savePicksChoices.erase(savePicksChoices.begin());
        return true;
    }
    std::vector<std::string> loadPicksChoices;  // answers of the open dialog; empty: cancel
    std::vector<std::string> loadPicksSuggested;
    bool ChooseLoadPicksFile(const std::string& suggested, std::string& path) override {
        loadPicksSuggested.push_back(suggested);
        if (loadPicksChoices.empty())
            return false;
        path = loadPicksChoices.front();
        loadPicksChoices.erase(loadPicksChoices.begin());
        return true;
    }
    bool bLoadBeside = false;  // the answer to the picks file beside a recording
    std::vector<std::string> besideQuestions;
    bool AskLoadPicksBeside(std::string_view question) override {
        besideQuestions.emplace_back(question);
        return bLoadBeside;
    }
    SaveAnswer saveAnswer = SaveAnswer::Discard;
    int nSaveQuestions = 0;
    SaveAnswer AskSavePicks() override {
        ++nSaveQuestions;
        return saveAnswer;
    }

    std::vector<std::pair<double, double>> estimationsShown;
    void RunEstimationDialog(double dIntervalSP, double dIntervalPCoda) override {
        estimationsShown.emplace_back(dIntervalSP, dIntervalPCoda);
    }

    // --- dsp ---
    // What the analyst does in "Filter Properties"; nothing is "Cancel".
    std::function<void(FilterSettings&)> filterDialog;
    int nFilterDialogs = 0;
    void RunFilterPropertiesDialog(FilterSettings& settings) override {
        ++nFilterDialogs;
        if (filterDialog)
            filterDialog(settings);
    }
    // What the analyst does in "Response Settings" and "Channel Sensitivity": true is OK;
    // nothing is "Cancel".
    std::function<bool(ResponseSettings&)> responseSettingsDialog;
    std::function<bool(std::array<double, 3>&)> sensitivityDialog;
    bool RunResponseSettingsDialog(ResponseSettings& settings) override {
        return responseSettingsDialog && responseSettingsDialog(settings);
    }
    bool RunChannelSensitivityDialog(std::array<double, 3>& adSensitivity) override {
        return sensitivityDialog && sensitivityDialog(adSensitivity);
    }
    std::vector<SpectrumStretch> spectrumWindows;  // the stretch of each window shown
    void ShowSpectrumWindow(const SpectrumStretch& stretch) override {
        spectrumWindows.push_back(stretch);
    }

    // --- inspect ---
    std::vector<bool> waitCursor;  // every change of the wait cursor, in order
    void SetWaitCursor(bool bWait) override { waitCursor.push_back(bWait); }
    std::vector<std::vector<HeaderRow>> headerWindows;  // rows of each window opened
    void OpenHeaderWindow(const std::vector<HeaderRow>& rows) override {
        headerWindows.push_back(rows);
        statusWhenWindowOpened.push_back(status[0]);
    }
    std::vector<DataTable> dataWindows;
    void OpenDataWindow(DataTable table) override {
        dataWindows.push_back(std::move(table));
        statusWhenWindowOpened.push_back(status[0]);
    }
    std::vector<std::string> statusWhenWindowOpened;  // status pane 0 while each filled
};

}  // namespace tremvik
