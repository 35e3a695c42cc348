/*
 * Exports the plot as an image whose format follows from the ending of the chosen name.
 * ExportImageCommand needs a loaded recording, asks for a path, lets ImageFormatOfPath turn the
 * ending into a format and hands both to the frame, which does the writing.
 */
#include "core/workflow/ExportImage.h"

#include <algorithm>
#include <cctype>

#include "core/model/TremvikState.h"
#include "core/shell/MainFrame.h"

namespace tremvik {

namespace {

// The suffix must be in lower case, since only text is lowered: "A.PNG" matches ".png". The size
// test keeps the start of the comparison inside text.
bool EndsWithNoCase(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() &&
           std::equal(suffix.begin(), suffix.end(), text.end() - suffix.size(), [](char s, char t) {
               // The cast is needed because std::tolower is undefined for negative values, which a
               // plain char may hold for non-ASCII bytes.
               return s == std::tolower(static_cast<unsigned char>(t));
           });
}

}  // namespace

std::optional<ImageFormat> ImageFormatOfPath(std::string_view path) {
    if (EndsWithNoCase(path, ".png"))
        return ImageFormat::Png;
    if (EndsWithNoCase(path, ".svg"))
        return ImageFormat::Svg;
    if (EndsWithNoCase(path, ".pdf"))
        return ImageFormat::Pdf;
    return std::nullopt;
}

std::string UnknownImageTypeMessage(std::string_view path) {
    return "Cannot write an image as " + std::string(path) +
           ": the name must end in .png, .svg or .pdf.";
}

void ExportImageCommand(TremvikState& state, MainFrame& frame) {
    if (!state.bRecordingLoaded) {
        frame.SetStatusText(0, "At first, a file must be opened...");
        return;
    }
    state.view.bCursorArmed = false;
    std::string path;
    if (!frame.ChooseImageFileDialog(path))
        return;
    const std::optional<ImageFormat> format = ImageFormatOfPath(path);
    if (!format) {
        frame.ShowMessage(UnknownImageTypeMessage(path));
        return;
    }
    frame.SetWaitCursor(true);
    const bool bWritten = frame.WritePlotImage(path, *format);
    frame.SetWaitCursor(false);
    if (!bWritten)
        frame.ShowMessage("Cannot write " + path);
    else
        frame.SetStatusText(0, "Ready");
}

}  // namespace tremvik
