// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/model/ColourSettings.h"

namespace tremvik {

// What every subsystem needs of the main window: the status bar, message boxes, the caption,
// the command states and the settings dialogs. The subsystems' frames extend it.
class ShellFrame {
public:
    virtual ~ShellFrame() = default;

    // Writes are skipped while the status bar does not exist.
    virtual void SetStatusText(int nPane, std::string_view text) = 0;
    // An OK box with the application name as caption (standard error when headless).
    virtual void ShowMessage(std::string_view text) = 0;
    // The same box with the reason as its detailed text (headless: the reason on the line
    // after the text).
    virtual void ShowMessageWithReason(std::string_view text, std::string_view reason) {
        (void)reason;
        ShowMessage(text);
    }
    // A line on standard error in a headless run, for what the window shows without a box.
    virtual void NoteWhenHeadless(std::string_view text) = 0;
    virtual void SetCaption(std::string_view text) = 0;
    // Marks the caption with a "*" while the picks have changes not yet saved.
    virtual void SetUnsavedMark(bool bUnsaved) = 0;
    virtual void EnableCommand(int nId, bool bEnable) = 0;
    virtual void CheckCommand(int nId, bool bCheck) = 0;
    virtual bool IsCommandChecked(int nId) const = 0;
    // Ends the run as File > Exit does (posted, so the current handler finishes first).
    virtual void PostClose() = 0;
    // The wait cursor over the program's windows while a long step runs.
    virtual void SetWaitCursor(bool bWait) = 0;
    // The colour dialog "Colours": may change the colours ("Set", "Default").
    virtual void RunColourDialog(ColourSettings& colours) = 0;
    // The user-text dialog "User Text": may change the three labels ("Set", "Default").
    virtual void RunUserTextDialog(std::array<std::string, 3>& labels) = 0;
    // "About Tremvik", modal (not shown in a headless run).
    virtual void RunAboutDialog() = 0;
};

}  // namespace tremvik
