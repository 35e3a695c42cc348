#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/ColourSettings.h"

#include "core/model/Geometry.h"

namespace tremvik {

class CompanionLink;
struct DataTable;
struct FilterSettings;
struct HeaderRow;
struct PhaseDescription;
struct PickPopupItems;
struct SpectrumStretch;
enum class ImageFormat;

enum class SaveAnswer { Save, Discard, Cancel };

// What the core needs of the main window. MainWindow implements it with Qt; tests record it.
// Each subsystem adds the few methods its algorithms need in its own section below.
class MainFrame {
public:
    virtual ~MainFrame() = default;

    // --- shell ---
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
    // Makes the full menu, toolbar, status bar and scroll bar (SetUpFullInterface runs it once).
    virtual void BuildFullInterface() = 0;
    // The colour dialog "Colours": may change the colours ("Set", "Default").
    virtual void RunColourDialog(ColourSettings& colours) = 0;
    // The user-text dialog "User Text": may change the three labels ("Set", "Default").
    virtual void RunUserTextDialog(std::array<std::string, 3>& labels) = 0;
    // "About Tremvik", modal (not shown in a headless run).
    virtual void RunAboutDialog() = 0;

    // --- recording ---
    // The open-file dialog with the filter of the file kind; true and the path when OK.
    virtual bool ChooseFileDialog(unsigned char nFileKind, std::string& path) = 0;

    // --- formats ---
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

    // --- view ---
    virtual void SetScrollRange(int nMin, int nMax) = 0;
    virtual void SetScrollPos(int nPos) = 0;
    virtual void InvalidatePlot() = 0;
    virtual void InvalidateRect(const Rect& rc) = 0;
    // The horizontal scroll bar as it stands: its range, position and (while the thumb is
    // being dragged) the tracking position.
    virtual void GetScrollRange(int& nMin, int& nMax) const = 0;
    virtual int GetScrollPos() const = 0;
    virtual int GetScrollTrackPos() const = 0;
    // Client rectangle of the main window and the heights of toolbar and status bar
    // (0 for a bar that does not exist yet), for LayoutStrips.
    virtual FrameGeometry GetFrameGeometry() const = 0;
    // "Export Image": the save dialog for a PNG, SVG or PDF file; true and the path when OK.
    virtual bool ChooseImageFileDialog(std::string& path) = 0;
    // Writes the plot area as the window draws it; false when the file cannot be written.
    virtual bool WritePlotImage(const std::string& path, ImageFormat format) = 0;
    // Help > "Keys and Mouse", modal (not shown in a headless run).
    virtual void RunKeysAndMouseDialog() = 0;

    // --- picking ---
    // The way to the companion program's window (delivers nothing when it is absent).
    virtual CompanionLink& Companion() = 0;
    // "Description" for description.nDescribedPhase, modal; it sets the three characters from
    // the radio buttons and returns true when closed with OK or Enter.
    virtual bool RunDescriptionDialog(PhaseDescription& description) = 0;
    // The pick pop-up menu at the pointer; the chosen command id, 0 when none was chosen.
    virtual int TrackPickPopupMenu(const PickPopupItems& items) = 0;
    // The save-file dialog of "Save Picks...", QuakeML (.xml) or HYPO71 phase lines (.txt),
    // starting from the suggested name; true and the path when saved.
    virtual bool ChooseSavePicksFile(const std::string& suggested, std::string& path) = 0;
    // "Save the picks?" with Save, Discard and Cancel (Discard in a headless run).
    virtual SaveAnswer AskSavePicks() = 0;
    // "Estimation", modal, on the two intervals in seconds.
    virtual void RunEstimationDialog(double dIntervalSP, double dIntervalPCoda) = 0;

    // --- dsp ---
    // "Filter Properties", modal: may change the band-pass values of this run and the store's.
    virtual void RunFilterPropertiesDialog(FilterSettings& settings) = 0;
    // The spectrum window of the stretch, maximised and modal (computed, but not shown, in a
    // headless run).
    virtual void ShowSpectrumWindow(const SpectrumStretch& stretch) = 0;
    // The filter in force ("BP 1–10 Hz, order 4, zero-phase"), empty while none is: status
    // pane 1's tool tip and a line under strip 1's amplitude text.
    virtual void SetFilterDescription(std::string_view text) { (void)text; }

    // --- inspect ---
    // The wait cursor over the program's windows while a long step runs.
    virtual void SetWaitCursor(bool bWait) = 0;
    // A further modeless "Header" window listing the rows; earlier ones stay as they are.
    virtual void OpenHeaderWindow(const std::vector<HeaderRow>& rows) = 0;
    // A further modeless "Data" window listing the table.
    virtual void OpenDataWindow(DataTable table) = 0;
};

}  // namespace tremvik
