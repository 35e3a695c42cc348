#pragma once

#include "core/view/ImageFormat.h"

namespace tremvik {

struct TremvikState;
class MainFrame;

// File > "Export Image...": the plot area as drawn, written to the file the analyst names.
void ExportImageCommand(TremvikState& state, MainFrame& frame);

}  // namespace tremvik
