#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "app/MainFrame.h"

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

    void SetStatusText(int nPart, std::string_view text) override
    {
        if (bStatusBar && nPart >= 0 && nPart < 8)
            status[nPart] = std::string(text);
    }
    void ShowMessage(std::string_view text) override { messages.emplace_back(text); }
    void SetCaption(std::string_view text) override { caption = std::string(text); }
    void EnableCommand(int nId, bool bEnable) override { enabled[nId] = bEnable; }
    void CheckCommand(int nId, bool bCheck) override { checked[nId] = bCheck; }
    bool IsCommandChecked(int nId) const override
    {
        auto it = checked.find(nId);
        return it != checked.end() && it->second;
    }
    void PostClose() override { ++nCloseRequests; }
    int nFullInterfaceBuilds = 0;
    void BuildFullInterface() override
    {
        ++nFullInterfaceBuilds;
        bStatusBar = true;
    }

    // --- recording ---
    std::vector<std::string> chosenFiles;  // answers of the file dialog, in order; empty: cancel
    std::vector<unsigned char> fileDialogKinds;
    bool ChooseFileDialog(unsigned char nFileKind, std::string& path) override
    {
        fileDialogKinds.push_back(nFileKind);
        if (chosenFiles.empty())
            return false;
        path = chosenFiles.front();
        chosenFiles.erase(chosenFiles.begin());
        return true;
    }

    // --- view ---
    int nScrollMin = 0, nScrollMax = 0, nScrollPos = 0;
    int nPlotInvalidations = 0;
    std::vector<Rect> invalidatedRects;
    void SetScrollRange(int nMin, int nMax) override
    {
        nScrollMin = nMin;
        nScrollMax = nMax;
    }
    void SetScrollPos(int nPos) override { nScrollPos = nPos; }
    void InvalidatePlot() override { ++nPlotInvalidations; }
    void InvalidateRect(const Rect& rc) override { invalidatedRects.push_back(rc); }

    // --- picking ---

    // --- dsp ---

    // --- inspect ---
};
