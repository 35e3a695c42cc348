// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/loading/OpenArchive.h"
#include "core/picking/PickingFrame.h"

namespace tremvik {

// What loading needs of the main window: the file dialogs, the MiniSEED dialogs and the full
// interface, beside what the view and the picks it resets need.
class LoadingFrame : public virtual PickingFrame {
public:
    // The open-file dialog with the filter of the file kind; true and the path when OK.
    virtual bool ChooseFileDialog(unsigned char nFileKind, std::string& path) = 0;
    // "Open Channels", modal: paths[k] receives channel k+1's chosen file (left empty when none
    // was chosen); true when the analyst left the dialog with Open.
    virtual bool RunMiniSeedDialog(std::array<std::string, 3>& paths) = 0;
    // The files hold more channels than three: the analyst picks at most three of the codes
    // (in `chosen`); false when cancelled, and always in a headless run.
    virtual bool ChooseChannels(const std::vector<std::string>& codes,
                                std::vector<std::string>& chosen) {
        (void)codes;
        (void)chosen;
        return false;
    }
    // File > "Load Station Responses...": StationXML files from `folder` on; true and the paths
    // when chosen (false in a headless run).
    virtual bool ChooseStationXmlFiles(const std::string& folder, std::vector<std::string>& paths) {
        (void)folder;
        (void)paths;
        return false;
    }
    // "Open Archive", modal: the archive's folder (given: the one remembered), the streams of
    // the chosen day and the window; true when the analyst left it with Open.
    virtual bool RunArchiveDialog(ArchiveWindow& archive) {
        (void)archive;
        return false;
    }
    // Makes the full menu, toolbar, status bar and scroll bar (SetUpFullInterface runs it once).
    virtual void BuildFullInterface() = 0;
};

}  // namespace tremvik
